/*
 * Computes world poses on demand by walking up the parent chain; only local position, rotation and
 * scale are stored. World setters convert into the parent's frame before storing, and changes are
 * stamped so that callers can detect them. Re-parenting keeps both sides of the link in step and
 * then has the owning object recompute its active state.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::quat Transform::quatFromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Applied Z first, then X, then Y.
  return glm::normalize(qy * qx * qz);
}

// Reads the angles back from the matrix of Y * X * Z, where element (1, 2) is minus the sine of
// the pitch.
glm::vec3 Transform::eulerFromQuat(glm::quat q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  // Rounding can push the value slightly past 1, where asin would return NaN.
  const float s = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(s);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(s) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Near 90 degrees of pitch, yaw and roll turn about the same axis, so roll is fixed at 0 and
    // yaw takes up both: (90, 30, 10) reads back as (90, 20, 0).
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  auto wrap = [](float radians) {
    float d = glm::degrees(radians);
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::mat4_cast(m_localRotation);
  // Scaling the columns applies scale before rotation; the translation column stays unscaled.
  m[0] *= m_localScale.x;
  m[1] *= m_localScale.y;
  m[2] *= m_localScale.z;
  m[3] = glm::vec4(m_localPosition, 1.0f);
  return m;
}

glm::mat4 Transform::localToWorldMatrix() const {
  return m_parent ? m_parent->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
  return m_parent ? glm::vec3(m_parent->localToWorldMatrix() * glm::vec4(m_localPosition, 1.0f)) : m_localPosition;
}

void Transform::setPosition(glm::vec3 p) {
  m_localPosition = m_parent ? glm::vec3(m_parent->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
  touch();
}

glm::quat Transform::rotation() const {
  return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::setRotation(glm::quat q) {
  m_localRotation = glm::normalize(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
  touch();
}

glm::vec3 Transform::lossyScale() const {
  return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

// Setting a parent does not stamp its children, so the newest stamp along the chain is what
// counts.
std::uint64_t Transform::worldChangeStamp() const {
  std::uint64_t s = m_stamp;
  for (const Transform* t = m_parent; t; t = t->m_parent) s = std::max(s, t->m_stamp);
  return s;
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
  const glm::vec3 dir = target - position();
  // A target at this position gives no direction, so the rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 r = glm::cross(worldUp, f);
  // Looking straight along worldUp makes the cross product vanish; world X then serves as the
  // right axis.
  if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent || parent == this) return;
  if (parent && parent->isChildOf(*this)) return; // would make a cycle
  // The world pose must be read before m_parent changes, since these getters walk the current
  // chain.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  if (m_parent) m_parent->detachChild(this);
  m_parent = parent;
  touch();
  if (m_parent) m_parent->m_children.push_back(this);
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    // Divides out the new parent's scale: world 6 under a parent of 2 stores 3. An axis where the
    // parent's scale is 0 stores 0 instead of dividing by it.
    const glm::vec3 ps = m_parent ? m_parent->lossyScale() : glm::vec3(1.0f);
    m_localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                             ps.z != 0 ? worldScale.z / ps.z : 0);
  }
  // The new ancestors may differ in activity, so the cached flag has to be recomputed.
  m_owner->refreshActiveInHierarchy();
}

// Removes the list entry only and keeps sibling order; the child's own parent pointer is the
// caller's to update.
void Transform::detachChild(Transform* child) {
  m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return m_children[static_cast<size_t>(index)];
}

Transform* Transform::find(std::string_view name) const {
  for (Transform* c : m_children)
    if (c->gameObject().name() == name) return c;
  return nullptr;
}

// Returns a snapshot of pointers, each parent ahead of its own children: A with child B, then
// sibling C, gives A, B, C.
std::vector<Transform*> Transform::descendants() const {
  std::vector<Transform*> out;
  // Depth-first walk that keeps hierarchy order.
  auto visit = [&](auto&& self, const Transform* t) -> void {
    for (Transform* c : t->m_children) {
      out.push_back(c);
      self(self, c);
    }
  };
  visit(visit, this);
  return out;
}

// Counts a transform as its own child, since the walk starts at this one.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == &other) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->m_parent) t = t->m_parent;
  return *t;
}

} // namespace engine
