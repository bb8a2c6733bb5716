#pragma once
// A component with a lifecycle: creation (awake), start, per-frame steps,
// enable/disable, destroy, contact events and named timed sequences.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct ContactInfo;

class Behaviour : public Component {
public:
  Behaviour() { m_isBehaviour = true; }
  ~Behaviour() override;

  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Lifecycle, overridden by game code.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The default per-frame and contact steps do nothing and say so: the engine
  // stops calling a step a behaviour does not override (an override that calls
  // the base version is taken as not overriding it).
  virtual void fixedUpdate() { m_emptyHooks |= kFixedUpdate; }
  virtual void update() { m_emptyHooks |= kUpdate; }
  virtual void lateUpdate() { m_emptyHooks |= kLateUpdate; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  /// The application was paused (true) or resumed (false).
  virtual void onApplicationPause(bool /*paused*/) {}

  // Contacts, delivered on the main thread in the frame in which they happen.
  virtual void onTriggerEnter(const ContactInfo& /*other*/) { m_emptyHooks |= kTriggerEnter; }
  virtual void onTriggerStay(const ContactInfo& /*other*/) { m_emptyHooks |= kTriggerStay; }
  virtual void onTriggerExit(const ContactInfo& /*other*/) { m_emptyHooks |= kTriggerExit; }
  virtual void onCollisionEnter(const ContactInfo& /*other*/) { m_emptyHooks |= kCollisionEnter; }
  virtual void onCollisionStay(const ContactInfo& /*other*/) { m_emptyHooks |= kCollisionStay; }
  virtual void onCollisionExit(const ContactInfo& /*other*/) { m_emptyHooks |= kCollisionExit; }

  /// Starts a timed sequence under a name; its first step runs at once.
  void startSequence(std::string name, Sequence sequence);
  /// Stops every running sequence of that name on this behaviour.
  void stopSequence(std::string_view name);
  void stopAllSequences();
  bool isSequenceRunning(std::string_view name) const;
  /// Calls fn once, seconds of game time from now, under a name.
  void invoke(const std::string& name, float seconds, std::function<void()> fn);
  void cancelInvoke(std::string_view name);
  bool isInvoking(std::string_view name) const;

  bool started() const { return m_started; }

  /// Steps found empty, as bits below: callers skip them.
  enum Hook : std::uint16_t {
    kFixedUpdate = 1 << 0,
    kUpdate = 1 << 1,
    kLateUpdate = 1 << 2,
    kTriggerEnter = 1 << 3,
    kTriggerStay = 1 << 4,
    kTriggerExit = 1 << 5,
    kCollisionEnter = 1 << 6,
    kCollisionStay = 1 << 7,
    kCollisionExit = 1 << 8,
  };
  /// True once the step has been called and found to be the empty default.
  bool hookIsEmpty(Hook hook) const { return (m_emptyHooks & hook) != 0; }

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
  std::uint16_t m_emptyHooks = 0;
};

} // namespace engine
