#pragma once
// Start-up work handed to another core so the window opens meanwhile. A page
// has one thread: there the work is deferred, and runs where its result is
// first asked for (every such job is also started by its user on demand).
#include <future>
#include <utility>

namespace engine {

template <class F>
auto runAhead(F&& work) {
#ifdef __EMSCRIPTEN__
  return std::async(std::launch::deferred, std::forward<F>(work));
#else
  return std::async(std::launch::async, std::forward<F>(work));
#endif
}

} // namespace engine
