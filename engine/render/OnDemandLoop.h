#pragma once
// Draw on demand for windowed play. A frame that would look the same as the
// one on screen is neither drawn nor presented, and while nothing changes the
// loop sleeps until an input or window event, or until the next scheduled
// change (a timed sequence waking, a network result, a clip playing), instead
// of redrawing sixty times a second. Anything that moves keeps the steady
// 60 frames a second. Headless and fixed-frame runs do not use it.
namespace engine {

class Engine;
class RenderSystem;

/// What the loop needs of the device: the window, or a stand-in in tests.
class FrameDevice {
public:
  virtual ~FrameDevice() = default;
  /// Real time in seconds, from any start.
  virtual double now() = 0;
  /// Shows the frame drawn last.
  virtual void present() = 0;
  /// Sleeps until an event is pending or `seconds` have passed; true when an event is pending.
  virtual bool waitForEvent(double seconds) = 0;
  /// Sleeps `seconds`, events or not (the pace of a moving picture).
  virtual void sleep(double seconds) = 0;
};

class OnDemandLoop {
public:
  /// Longest sleep without a frame (s): a safety net for changes nothing announces.
  static constexpr double kMaxSleep = 1.0;
  static constexpr double kFrameTime = 1.0 / 60.0;

  OnDemandLoop(Engine& engine, RenderSystem& renderer, FrameDevice& device);

  /// One turn: a frame (presented when it changed or follows an event), then
  /// the rest of the frame's time, or, when nothing changed, a sleep until
  /// something may.
  void turn();

  long long framesRun() const { return m_frames; }
  long long framesPresented() const { return m_presented; }
  /// The last turn ended in a sleep because nothing changed.
  bool idle() const { return m_slept; }

private:
  Engine& m_engine;
  RenderSystem& m_renderer;
  FrameDevice& m_device;
  double m_last;
  bool m_slept = false;
  int m_unchanged = 0; // frames in a row that looked like the one on screen
  long long m_frames = 0;
  long long m_presented = 0;
};

} // namespace engine
