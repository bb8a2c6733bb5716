/*
 * Lays dark strips on the ground behind sliding wheels. update() follows each wheel's contact
 * point and slip, opens a strip when a slide has lasted long enough, and adds points as the wheel
 * travels; addPoint() then rebuilds that strip's mesh. Strips come from a limited pool shared by
 * the wheels, and a wheel's mark holds just an index into it, with -1 meaning that it is laying
 * nothing.
 */
#include "vehicle/SkidMarks.h"

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSettings.h"


#include <algorithm>
#include <memory>

namespace vehicle {
namespace {
// Just above the road, so the strip neither flickers into it nor floats.
constexpr float kLift = 0.012f;
} // namespace

void SkidMarks::start() { m_car = gameObject().getComponent<VehicleController>(); }

int SkidMarks::visibleCount() const {
  return static_cast<int>(
      std::count_if(m_strips.begin(), m_strips.end(), [](const Strip& s) { return s.object->activeSelf(); }));
}

int SkidMarks::pointCount() const {
  int n = 0;
  for (const Strip& s : m_strips)
    if (s.object->activeSelf()) n += static_cast<int>(s.points.size());
  return n;
}

// Strips stay in the pool for reuse. Resetting the wheel marks as well keeps a slide from carrying
// on into a strip that was just hidden.
void SkidMarks::hideAll() {
  for (Strip& s : m_strips)
    if (s.object->activeSelf()) s.object->setActive(false);
  for (WheelMark& w : m_wheels) w = {};
}

void SkidMarks::onDestroy() {
  // The strips stay on the road the car leaves; the scene ends them.
  m_strips.clear();
}

// Returns a pool index, or -1 when settings.strips allows none. The pool grows one strip at a time
// up to that limit, then m_next walks round it, so reuse follows the order of creation.
int SkidMarks::takeStrip() {
  if (settings.strips <= 0) return -1;
  if (m_strips.size() < static_cast<size_t>(settings.strips)) {
    if (!m_rubber) m_rubber = engine::Material::create("Unlit/Transparent", glm::vec4(0.04f, 0.04f, 0.05f, 0.55f));
    Strip s;
    s.object = &engine().createObject("SkidMark");
    s.mesh = std::make_shared<engine::Mesh>();
    s.renderer = &s.object->addComponent<engine::MeshRenderer>();
    s.renderer->setSharedMaterial(m_rubber);
    s.renderer->setCastShadows(false);
    m_strips.push_back(std::move(s));
    return static_cast<int>(m_strips.size()) - 1;
  }
  // The oldest strip goes; a wheel still laying it starts afresh next time.
  const int i = static_cast<int>(m_next);
  m_next = (m_next + 1) % m_strips.size();
  for (WheelMark& w : m_wheels)
    if (w.strip == i) w.strip = -1;
  return i;
}

// The strip stays hidden after this call: one point has no length to draw, and addPoint() shows it
// from the second point on. If no strip is available the mark stays at -1 and update() tries again
// next frame.
void SkidMarks::startStrip(WheelMark& mark, glm::vec3 point, glm::vec3 normal) {
  mark.strip = takeStrip();
  if (mark.strip < 0) return;
  Strip& s = m_strips[static_cast<size_t>(mark.strip)];
  s.points.clear();
  s.normals.clear();
  if (s.object->activeSelf()) s.object->setActive(false);
  addPoint(s, point, normal);
}

// Rebuilds the whole mesh from the stored points, two vertices per point and two triangles per
// gap. Three points give 6 vertices and 12 indices.
void SkidMarks::rebuild(Strip& s) {
  engine::Mesh& m = *s.mesh;
  m.vertices.clear();
  m.indices.clear();
  const size_t n = s.points.size();
  for (size_t i = 0; i < n; ++i) {
    // Across the path at each point, half the width either side.
    const glm::vec3 along = s.points[std::min(i + 1, n - 1)] - s.points[i > 0 ? i - 1 : 0];
    const glm::vec3 up = s.normals[i];
    glm::vec3 across = glm::cross(up, along);
    // Points that coincide, or a path running along the normal, give no sideways direction; the
    // strip narrows to nothing there instead of normalizing a zero vector.
    across = glm::length(across) > 1e-5f ? glm::normalize(across) * (settings.width * 0.5f) : glm::vec3(0.0f);
    const glm::vec3 p = s.points[i] + up * kLift;
    const float v = static_cast<float>(i) * settings.pointSpacing;
    m.vertices.push_back({p - across, up, glm::vec4(1.0f), {0.0f, v}});
    m.vertices.push_back({p + across, up, glm::vec4(1.0f), {1.0f, v}});
    if (i == 0) continue;
    // First vertex of the previous pair: for i = 2 it is 2, and the quad uses vertices 2 to 5.
    const auto a = static_cast<uint32_t>(2 * (i - 1));
    // Faces up whichever way the wheel went (drawn from both sides would also do, but costs).
    const glm::vec3 face = glm::cross(m.vertices[a + 1].position - m.vertices[a].position,
                                      m.vertices[a + 2].position - m.vertices[a].position);
    if (glm::dot(face, up) >= 0.0f)
      m.indices.insert(m.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    else
      m.indices.insert(m.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  m.markChanged();
  s.renderer->setMesh(s.mesh);
}

void SkidMarks::addPoint(Strip& s, glm::vec3 point, glm::vec3 normal) {
  s.points.push_back(point);
  s.normals.push_back(glm::length(normal) > 1e-5f ? glm::normalize(normal) : glm::vec3(0, 1, 0));
  if (s.points.size() >= 2) {
    rebuild(s);
    if (!s.object->activeSelf()) s.object->setActive(true);
  }
}

void SkidMarks::update() {
  if (!m_car) m_car = gameObject().getComponent<VehicleController>();
  if (!VehicleSettings::global().skidMarks) {
    if (!m_strips.empty()) hideAll();
    return;
  }
  if (!m_car) return;
  const float dt = engine().time().deltaTime();
  const engine::RigidBody* body = m_car->body();
  const bool moving = body && !body->isKinematic() && m_car->speedKmh() >= settings.minSpeedKmh;
  const auto& wheels = m_car->wheels();
  for (size_t i = 0; i < wheels.size(); ++i) {
    engine::WheelCollider* w = wheels[i];
    WheelMark& mark = m_wheels[i];
    engine::WheelHit hit;
    const float slip = w ? w->slip() : 0.0f;
    const bool grounded = w && w->getGroundHit(hit);
    // A slide must be held a moment to count; once marking, it goes on until the tyre grips.
    mark.slipFor = slip >= settings.startSlip ? mark.slipFor + dt : 0.0f;
    const bool sliding = mark.strip >= 0 ? slip >= settings.endSlip : mark.slipFor >= settings.startSeconds;
    if (!moving || !grounded || !sliding) {
      // Letting go of the index ends the mark but leaves it visible on the road until its strip is
      // reused.
      mark.strip = -1;
      continue;
    }
    if (mark.strip < 0) {
      startStrip(mark, hit.point, hit.normal);
      continue;
    }
    Strip& s = m_strips[static_cast<size_t>(mark.strip)];
    const glm::vec3 along = hit.point - s.points.back();
    // Distance is measured along the surface, with the part along the normal removed, so a contact
    // point moving up or down adds no points.
    if (glm::length(along - hit.normal * glm::dot(along, hit.normal)) < settings.pointSpacing) continue;
    addPoint(s, hit.point, hit.normal);
    // The floor of 2 also stops a negative setting from becoming a huge size_t limit.
    if (s.points.size() >= static_cast<size_t>(std::max(settings.pointsPerStrip, 2))) {
      // Full: the slide goes on seamlessly in a fresh strip from this point.
      const glm::vec3 p = s.points.back(), n = s.normals.back();
      // The end point and normal are passed as copies because takeStrip() may hand back this same
      // strip, as it does with a pool of one, and startStrip() clears its points before adding the
      // new one.
      startStrip(mark, p, n);
    }
  }
}

} // namespace vehicle
