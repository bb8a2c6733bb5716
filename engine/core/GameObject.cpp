/*
 * Keeps an object's components and its active state in step with the behaviour hooks run by
 * Engine. Activity flows down the hierarchy: an object is active when its own flag is set and its
 * parent, if any, is active, and a change enables or disables its behaviours. Removing a component
 * or destroying an object runs the hooks at once but leaves the memory to Engine::endOfFrame.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Transform& Component::transform() const { return m_gameObject->transform(); }
Engine& Component::engine() const { return m_gameObject->engine(); }

namespace {
std::uint64_t nextCreationOrder() {
  static std::uint64_t counter = 0; // objects are made on the main thread only
  return ++counter;
}
} // namespace

GameObject::GameObject(Engine& engine, std::string name)
    : m_engine(&engine), m_creationOrder(nextCreationOrder()), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() {
  // Components go in reverse order of addition, like stack unwinding.
  while (!m_components.empty()) m_components.pop_back();
}

void GameObject::attach(std::unique_ptr<Component> c) {
  // Set before awake runs below, so the hook can already reach its object and engine.
  c->m_gameObject = this;
  Component* raw = c.get();
  m_components.push_back(std::move(c));
  auto* b = dynamic_cast<Behaviour*>(raw);
  // On an object still being built, registration and awake are left to buildScene.
  if (!b || !m_live || m_destroyed) return;
  m_engine->registerBehaviour(*b);
  if (m_activeInHierarchy) {
    b->m_awoken = true;
    b->awake();
    if (b->m_enabled && !b->m_destroyed && m_activeInHierarchy) m_engine->enableBehaviour(*b);
  }
}

void GameObject::removeComponent(Component& component) {
  auto it = std::find_if(m_components.begin(), m_components.end(),
                         [&](const auto& c) { return c.get() == &component; });
  if (it == m_components.end()) return;
  if (auto* b = dynamic_cast<Behaviour*>(&component)) m_engine->destroyBehaviour(*b);
  // Parked rather than freed, because the component may be the one making this call.
  m_removed.push_back(std::move(*it));
  m_components.erase(it);
  m_engine->m_haveDestroyed = true;
}

void GameObject::releaseRemovedComponents() { m_removed.clear(); }

void GameObject::setActive(bool active) {
  if (m_destroyed || active == m_activeSelf) {
    m_activeSelf = m_destroyed ? m_activeSelf : active;
    return;
  }
  m_activeSelf = active;
  refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
  const Transform* p = m_transform.parent();
  // Uses the parent's stored flag, so a parent must be refreshed before its children; the
  // recursion below keeps that order.
  const bool now = !m_destroyed && m_activeSelf && (!p || p->gameObject().m_activeInHierarchy);
  if (now != m_activeInHierarchy) {
    m_activeInHierarchy = now;
    if (m_live) applyActivity(now);
  }
  // Walks a copy, as hooks run by the refresh may change the child list.
  for (Transform* c : std::vector<Transform*>(m_transform.children())) c->gameObject().refreshActiveInHierarchy();
}

void GameObject::applyActivity(bool nowActive) {
  // Index loop: a step may add components to this object.
  for (size_t i = 0; i < m_components.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(m_components[i].get());
    if (!b || b->m_destroyed) continue;
    if (nowActive) {
      if (!m_activeInHierarchy) return; // a step deactivated us again
      if (!b->m_awoken) {
        b->m_awoken = true;
        b->awake();
      }
      if (b->m_enabled && !b->m_destroyed && m_activeInHierarchy) m_engine->enableBehaviour(*b);
    } else {
      m_engine->disableBehaviour(*b);
      // Deactivation ends the sequences for good; becoming active again does not resume them.
      m_engine->stopAllSequences(*b);
    }
  }
}

void GameObject::markDestroyed() {
  if (m_destroyed) return;
  // Children go first, so their hooks run before the parent's.
  for (Transform* c : std::vector<Transform*>(m_transform.children())) c->gameObject().markDestroyed();
  const bool wasActive = m_activeInHierarchy;
  // Set before the hooks, so destroying the object again from one of them returns at once.
  m_destroyed = true;
  m_activeInHierarchy = false;
  for (size_t i = 0; i < m_components.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(m_components[i].get());
    if (!b) continue;
    if (wasActive && m_live) m_engine->disableBehaviour(*b);
    m_engine->destroyBehaviour(*b);
  }
  m_engine->m_haveDestroyed = true;
}

} // namespace engine
