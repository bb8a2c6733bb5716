#pragma once
// The draw-on-demand loop's device on a simulated clock: time passes only in
// its sleeps, and input arrives at set times, so a test can run minutes of
// play in milliseconds and say exactly when each frame went up.
#include "engine/render/OnDemandLoop.h"
#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

/// A backend that draws nothing but counts the frames it was handed.
struct CountingBackend : engine::RenderBackend {
  int* frames;
  explicit CountingBackend(int* f) : frames(f) {}
  bool drawing() const override { return true; }
  void endFrame() override { ++*frames; }
};

struct SimulatedFrameDevice : engine::FrameDevice {
  double t = 0.0;
  std::vector<double> presents;

  /// At `when`, `what` happens (an input is injected) and the device reports an event.
  void at(double when, std::function<void()> what) {
    auto it = std::upper_bound(m_events.begin(), m_events.end(), when,
                               [](double w, const Event& e) { return w < e.first; });
    m_events.insert(it, {when, std::move(what)});
  }

  double now() override { return t; }
  void present() override { presents.push_back(t); }
  bool waitForEvent(double seconds) override {
    if (!m_events.empty() && m_events.front().first <= t + seconds) {
      t = std::max(t, m_events.front().first);
      fire();
      return true;
    }
    t += seconds;
    return false;
  }
  void sleep(double seconds) override {
    t += seconds;
    while (!m_events.empty() && m_events.front().first <= t) fire();
  }

  int presentedBetween(double a, double b) const {
    return static_cast<int>(std::count_if(presents.begin(), presents.end(), [&](double p) { return p >= a && p < b; }));
  }
  /// The time of the first frame presented at or after `a`, or a negative number.
  double firstPresentFrom(double a) const {
    for (double p : presents)
      if (p >= a) return p;
    return -1.0;
  }
  void runUntil(engine::OnDemandLoop& loop, double end) {
    while (t < end) loop.turn();
  }

private:
  using Event = std::pair<double, std::function<void()>>;
  void fire() {
    Event e = std::move(m_events.front());
    m_events.pop_front();
    if (e.second) e.second();
  }
  std::deque<Event> m_events;
};

} // namespace testsupport
