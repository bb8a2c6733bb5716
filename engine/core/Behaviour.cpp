/*
 * Passes a behaviour's enable switch, named sequences and delayed calls on to the engine, which
 * runs the hooks and keeps the schedule; a delayed call is itself a sequence that waits once and
 * then calls its function.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Keeps delayed calls apart from sequences of the same name: stopSequence("x") leaves invoke("x")
// pending, while stopAllSequences ends both.
constexpr std::string_view kInvokePrefix = "\x01invoke:";

std::string invokeName(std::string_view name) { return std::string(kInvokePrefix) + std::string(name); }

// Both parameters are taken by value so the coroutine frame holds its own copies after invoke has
// returned.
Sequence invokeLater(float seconds, std::function<void()> fn) {
  co_await Wait{seconds};
  fn();
}

} // namespace

Behaviour::~Behaviour() = default;

void Behaviour::setEnabled(bool enabled) {
  if (enabled == m_enabled || m_destroyed) return;
  m_enabled = enabled;
  GameObject& o = gameObject();
  // Before the object is live, or while it is inactive, just the flag changes; activation reads it
  // later.
  if (!o.m_live || !o.activeInHierarchy()) return;
  if (enabled)
    engine().enableBehaviour(*this);
  else
    engine().disableBehaviour(*this);
}

bool Behaviour::isActiveAndEnabled() const {
  return m_enabled && !m_destroyed && gameObject().activeInHierarchy();
}

void Behaviour::startSequence(std::string name, Sequence sequence) {
  engine().startSequence(*this, std::move(name), std::move(sequence));
}
void Behaviour::stopSequence(std::string_view name) { engine().stopSequences(*this, name); }
void Behaviour::stopAllSequences() { engine().stopAllSequences(*this); }
bool Behaviour::isSequenceRunning(std::string_view name) const { return engine().isSequenceRunning(*this, name); }

void Behaviour::invoke(const std::string& name, float seconds, std::function<void()> fn) {
  engine().startSequence(*this, invokeName(name), invokeLater(seconds, std::move(fn)));
}
void Behaviour::cancelInvoke(std::string_view name) { engine().stopSequences(*this, invokeName(name)); }
bool Behaviour::isInvoking(std::string_view name) const {
  return engine().isSequenceRunning(*this, invokeName(name));
}

} // namespace engine
