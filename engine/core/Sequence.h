#pragma once
// Timed sequences: C++20 coroutines that wait in game time.
//
//   engine::Sequence Blink() {
//     co_await engine::Wait{0.5f};   // half a second of game time
//     co_await engine::NextFrame{};  // one frame
//   }
//   startSequence("Blink", Blink());
#include "engine/core/Coroutine.h"

#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// What a suspended sequence is waiting for.
struct WaitState {
  enum class Kind { None, GameTime, RealTime, Frame, Until };
  Kind kind = Kind::None;
  double seconds = 0.0;           // requested wait, for GameTime/RealTime
  double wakeAt = 0.0;            // clock value at which it resumes
  std::function<bool()> until;    // for Until
};

class Sequence {
public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    Sequence get_return_object() { return Sequence{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : m_handle(h) {}
  Sequence(Sequence&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(m_handle); }
  Handle release() { return std::exchange(m_handle, {}); }

private:
  void reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  Handle m_handle;
};

namespace detail {
template <typename Fill> struct WaitAwaiter {
  Fill fill;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) { fill(h.promise().wait); }
  void await_resume() const noexcept {}
};
// Spelled out: clang before 17 deduces no template arguments for aggregates.
template <typename Fill> WaitAwaiter(Fill) -> WaitAwaiter<Fill>;
} // namespace detail

/// Waits a number of seconds of game time (scaled; a time scale of 0 holds it).
struct Wait {
  float seconds;
  auto operator co_await() const {
    double s = seconds;
    return detail::WaitAwaiter{[s](WaitState& w) {
      w = {};
      w.kind = WaitState::Kind::GameTime;
      w.seconds = s;
    }};
  }
};

/// Waits a number of seconds of unscaled time.
struct WaitRealtime {
  float seconds;
  auto operator co_await() const {
    double s = seconds;
    return detail::WaitAwaiter{[s](WaitState& w) {
      w = {};
      w.kind = WaitState::Kind::RealTime;
      w.seconds = s;
    }};
  }
};

/// Waits until the next frame.
struct NextFrame {
  auto operator co_await() const {
    return detail::WaitAwaiter{[](WaitState& w) {
      w = {};
      w.kind = WaitState::Kind::Frame;
    }};
  }
};

/// Waits until a condition holds (checked once a frame).
struct WaitUntil {
  std::function<bool()> condition;
  auto operator co_await() const {
    auto c = condition;
    return detail::WaitAwaiter{[c](WaitState& w) {
      w = {};
      w.kind = WaitState::Kind::Until;
      w.until = c;
    }};
  }
};

} // namespace engine
