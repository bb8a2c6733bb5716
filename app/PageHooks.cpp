#include "app/PageHooks.h"

namespace app {

// A desktop window has no page around it.
void attachPage(engine::Engine&, const std::function<void(Console&)>&, const std::function<void()>&) {}

} // namespace app
