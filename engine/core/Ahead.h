#pragma once
// Start-up work handed to another core so the window opens meanwhile. A page
// has one thread: there the work is deferred, and runs where its result is
// first asked for (every such job is also started by its user on demand).
//
// Never std::async(std::launch::async) directly in code a page runs: where
// no thread can start, libc++'s future waits for the thread that never
// began, and the page hangs (no exception reaches the caller).
#include <future>
#include <system_error>
#include <type_traits>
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

/// Work whose result is polled (wait_for(0)) rather than waited for: on
/// another core, or done here and now where no thread can start (a page),
/// so the future is ready at once instead of deferred forever.
template <class F>
auto runBeside(F&& work) -> std::future<std::invoke_result_t<F>> {
  using R = std::invoke_result_t<F>;
  const auto now = [&work] {
    std::promise<R> done;
    if constexpr (std::is_void_v<R>) {
      work();
      done.set_value();
    } else {
      done.set_value(work());
    }
    return done.get_future();
  };
#ifdef __EMSCRIPTEN__
  return now();
#else
  try {
    return std::async(std::launch::async, work);
  } catch (const std::system_error&) {
    return now(); // out of threads
  }
#endif
}

} // namespace engine
