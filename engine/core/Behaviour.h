#pragma once
// A component with a lifecycle: creation (awake), start, per-frame steps,
// enable/disable, destroy, contact events and named timed sequences.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct ContactInfo;

class Behaviour : public Component {
public:
  ~Behaviour() override;

  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Lifecycle, overridden by game code.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  /// The application was paused (true) or resumed (false).
  virtual void onApplicationPause(bool /*paused*/) {}

  // Contacts, delivered on the main thread in the frame in which they happen.
  virtual void onTriggerEnter(const ContactInfo& /*other*/) {}
  virtual void onTriggerStay(const ContactInfo& /*other*/) {}
  virtual void onTriggerExit(const ContactInfo& /*other*/) {}
  virtual void onCollisionEnter(const ContactInfo& /*other*/) {}
  virtual void onCollisionStay(const ContactInfo& /*other*/) {}
  virtual void onCollisionExit(const ContactInfo& /*other*/) {}

  /// Starts a timed sequence under a name; its first step runs at once.
  void startSequence(std::string name, Sequence sequence);
  /// Stops every running sequence of that name on this behaviour.
  void stopSequence(std::string_view name);
  void stopAllSequences();
  bool isSequenceRunning(std::string_view name) const;
  /// Calls fn once, seconds of game time from now, under a name.
  void invoke(std::string name, float seconds, std::function<void()> fn);
  void cancelInvoke(std::string_view name);
  bool isInvoking(std::string_view name) const;

  bool started() const { return m_started; }

private:
  friend class Engine;
  friend class GameObject;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_startQueued = false;
  bool m_destroyed = false;
  bool m_onEnableCalled = false;
  int m_index = -1; // slot in the engine's behaviour list
};

} // namespace engine
