#pragma once
// The game as a page sees it: its console for the page's script and tests
// (window.parking.console), and the tab being hidden. Nothing on the desktop.
#include <functional>

namespace engine {
class Engine;
}

namespace app {

class Console;

/// In a page: makes the console (with the commands addCommands adds) answer
/// the page's script, and pauses the game when the tab is hidden, running
/// one more turn (turnNow) so the pause shows. Elsewhere it does nothing.
void attachPage(engine::Engine& engine, const std::function<void(Console&)>& addCommands,
                const std::function<void()>& turnNow);

} // namespace app
