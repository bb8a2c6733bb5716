#pragma once
// A scene object: name, tag, active flag, transform and owned components.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Behaviour;

class GameObject {
public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }
  const std::string& tag() const { return m_tag; }
  void setTag(std::string tag) { m_tag = std::move(tag); }
  bool compareTag(std::string_view tag) const { return m_tag == tag; }
  int layer() const { return m_layer; }
  void setLayer(int layer) { m_layer = layer; }

  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }
  Engine& engine() const { return *m_engine; }
  /// Grows with every object made (in this process): orders objects as they were created.
  std::uint64_t creationOrder() const { return m_creationOrder; }

  bool activeSelf() const { return m_activeSelf; }
  /// Active itself and every ancestor active; destroyed objects are never active.
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  /// Activating an object for the first time runs its behaviours' creation and start steps.
  void setActive(bool active);

  bool isDestroyed() const { return m_destroyed; }
  bool persistent() const { return m_persistent; }

  template <typename T, typename... Args> T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <typename T> T* getComponent() const {
    for (const auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T> std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// This object first, then descendants in hierarchy order; inactive ones only when asked.
  template <typename T> T* getComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || m_activeInHierarchy)
      if (T* t = getComponent<T>()) return t;
    for (Transform* d : m_transform.descendants()) {
      GameObject& o = d->gameObject();
      if (!includeInactive && !o.activeInHierarchy()) continue;
      if (T* t = o.getComponent<T>()) return t;
    }
    return nullptr;
  }
  template <typename T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    if (includeInactive || m_activeInHierarchy)
      for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* d : m_transform.descendants()) {
      GameObject& o = d->gameObject();
      if (!includeInactive && !o.activeInHierarchy()) continue;
      for (T* t : o.getComponents<T>()) out.push_back(t);
    }
    return out;
  }
  template <typename T> T* getComponentInParent() const {
    for (const Transform* t = &m_transform; t; t = t->parent())
      if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  /// Removes a component: its destroy step runs now, the memory goes at the end of the frame.
  void removeComponent(Component& component);
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
  friend class Engine;
  friend class Transform;
  friend class Behaviour;
  void attach(std::unique_ptr<Component> c);
  void refreshActiveInHierarchy();
  void applyActivity(bool nowActive);
  void markDestroyed();
  void releaseRemovedComponents();

  Engine* m_engine;
  std::uint64_t m_creationOrder;
  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = false; // becomes true when the engine awakens the object
  bool m_live = false;              // part of the running world (awakened)
  bool m_destroyed = false;
  bool m_persistent = false;
  Transform m_transform;
  std::vector<std::unique_ptr<Component>> m_components;
  std::vector<std::unique_ptr<Component>> m_removed;
};

} // namespace engine
