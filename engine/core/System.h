#pragma once
// A subsystem plugged into the frame loop (physics, renderer, audio, input, network).
#include <limits>
#include <string_view>

namespace engine {

class Engine;
class GameObject;

class System {
public:
  virtual ~System() = default;
  /// Before anything else in a frame (input polling, network results).
  virtual void beginFrame(Engine&) {}
  /// Once per fixed step, after the behaviours' fixed steps (physics).
  virtual void fixedStep(Engine&, double /*dt*/) {}
  /// After the behaviours' late steps (transforms final for the frame).
  virtual void lateUpdate(Engine&) {}
  /// Draw the frame.
  virtual void render(Engine&) {}
  /// An object is about to be freed; drop every pointer to it.
  virtual void objectDestroyed(Engine&, GameObject&) {}
  /// The app was sent away (true) or came back (false).
  virtual void applicationPaused(Engine&, bool /*paused*/) {}
  /// Seconds of real time the app may go without a frame before this system
  /// needs one (drawing on demand): 0 every frame, infinity when only input matters.
  virtual double secondsUntilNeeded(const Engine&) const { return std::numeric_limits<double>::infinity(); }
};

} // namespace engine
