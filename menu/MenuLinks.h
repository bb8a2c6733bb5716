#pragma once
// Where the menu's store links go: addresses are built here and handed to
// the platform's link opener.
#include <string>

namespace engine {
class Engine;
}

namespace menu {

/// The store's scheme and host: the services' "storeHost" setting, or else
/// the host of this game's own store page (the hub's applink); "" without either.
std::string storeAddress(engine::Engine& engine);
/// The app-details page of another app on the store; "" when the store's
/// address is unknown or the id is empty.
std::string appDetailsLink(engine::Engine& engine, const std::string& bundleId);
/// Hands an address to the link opener; an empty address, or a run without
/// an opener, is skipped with a log line.
void openLink(engine::Engine& engine, const std::string& address);

} // namespace menu
