#pragma once

namespace engine {

class GameObject;
class Transform;
class Engine;

/// Anything attached to a scene object. The object owns its components.
class Component {
public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *m_gameObject; }
  /// On an object (components are made first, then attached).
  bool attached() const { return m_gameObject != nullptr; }
  Transform& transform() const;
  Engine& engine() const;
  /// A Behaviour (lets per-frame code find them without a dynamic_cast).
  bool isBehaviour() const { return m_isBehaviour; }

protected:
  bool m_isBehaviour = false;

private:
  friend class GameObject;
  GameObject* m_gameObject = nullptr;
};

} // namespace engine
