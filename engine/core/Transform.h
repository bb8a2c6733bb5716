#pragma once
// Position, rotation and scale of a scene object within its parent.
// Axes: +X right, +Y up, +Z forward; a positive yaw turns right.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
  explicit Transform(GameObject& owner) : m_owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *m_owner; }

  // Local frame.
  glm::vec3 localPosition() const { return m_localPosition; }
  void setLocalPosition(glm::vec3 p) {
    m_localPosition = p;
    touch();
  }
  glm::quat localRotation() const { return m_localRotation; }
  void setLocalRotation(glm::quat q) {
    m_localRotation = glm::normalize(q);
    touch();
  }
  glm::vec3 localScale() const { return m_localScale; }
  void setLocalScale(glm::vec3 s) {
    m_localScale = s;
    touch();
  }
  /// Local Euler angles in degrees, each in [0, 360).
  glm::vec3 localEulerAngles() const { return eulerFromQuat(m_localRotation); }
  void setLocalEulerAngles(glm::vec3 degrees) {
    m_localRotation = quatFromEuler(degrees);
    touch();
  }

  // World frame.
  glm::vec3 position() const;
  void setPosition(glm::vec3 p);
  glm::quat rotation() const;
  void setRotation(glm::quat q);
  /// World Euler angles in degrees, each in [0, 360).
  glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(glm::vec3 degrees) { setRotation(quatFromEuler(degrees)); }
  /// Scale including every parent's (exact only without rotated, non-uniform parents).
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  /// A point in this object's frame, expressed in the world.
  glm::vec3 transformPoint(glm::vec3 p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }
  /// A world point, expressed in this object's frame.
  glm::vec3 inverseTransformPoint(glm::vec3 p) const { return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1)); }
  /// A direction rotated into the world (scale is ignored).
  glm::vec3 transformDirection(glm::vec3 d) const { return rotation() * d; }
  glm::vec3 inverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }

  void translate(glm::vec3 worldDelta) { setPosition(position() + worldDelta); }
  /// Rotates about this object's own axes by Euler degrees.
  void rotate(glm::vec3 degrees) { setLocalRotation(m_localRotation * quatFromEuler(degrees)); }
  void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

  /// When this transform's world pose or scale may last have changed: the latest
  /// change stamp of it and its parents. Stamps only grow (per thread), so a
  /// value above one seen before means something along the chain was set since
  /// (set, not necessarily changed). Lets systems skip objects that stayed put.
  std::uint64_t worldChangeStamp() const;

  // Hierarchy.
  Transform* parent() const { return m_parent; }
  /// Re-parents; with worldPositionStays the world pose is kept.
  void setParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return m_children; }
  int childCount() const { return static_cast<int>(m_children.size()); }
  Transform* child(int index) const;
  /// Direct child by object name, or null.
  Transform* find(std::string_view name) const;
  /// Every descendant, depth first, in hierarchy order (this transform excluded).
  std::vector<Transform*> descendants() const;
  bool isChildOf(const Transform& other) const;
  Transform& root();

  static glm::quat quatFromEuler(glm::vec3 degrees);
  static glm::vec3 eulerFromQuat(glm::quat q);

private:
  friend class GameObject;
  friend class Engine;
  void detachChild(Transform* child);
  void touch() { m_stamp = ++s_clock; }

  static inline thread_local std::uint64_t s_clock = 0;

  GameObject* m_owner;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  glm::vec3 m_localPosition{0.0f};
  glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 m_localScale{1.0f};
  std::uint64_t m_stamp = ++s_clock; // last local change or re-parenting
};

} // namespace engine
