#include "vehicle/SkidMarks.h"

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSettings.h"

#include <glm/gtc/quaternion.hpp>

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
      std::count_if(m_pieces.begin(), m_pieces.end(), [](const engine::GameObject* p) { return p->activeSelf(); }));
}

void SkidMarks::hideAll() {
  for (engine::GameObject* p : m_pieces)
    if (p->activeSelf()) p->setActive(false);
  m_marking.fill(false);
}

void SkidMarks::onDestroy() {
  // The strips stay on the road the car leaves; the scene ends them.
  m_pieces.clear();
}

void SkidMarks::lay(glm::vec3 from, glm::vec3 to, glm::vec3 normal) {
  if (settings.pieces <= 0) return;
  if (m_pieces.size() < static_cast<size_t>(settings.pieces)) {
    if (!m_strip) {
      m_strip = std::make_shared<const engine::Mesh>(engine::Mesh::plane(1.0f, 1.0f));
      m_rubber = engine::Material::create("Unlit/Transparent", glm::vec4(0.04f, 0.04f, 0.05f, 0.55f));
    }
    engine::GameObject& o = engine().createObject("SkidMark");
    auto& r = o.addComponent<engine::MeshRenderer>();
    r.setMesh(m_strip);
    r.setSharedMaterial(m_rubber);
    r.setCastShadows(false);
    m_pieces.push_back(&o);
    m_next = m_pieces.size() - 1;
  }
  engine::GameObject& piece = *m_pieces[m_next];
  m_next = (m_next + 1) % static_cast<size_t>(settings.pieces);
  const glm::vec3 along = to - from;
  const float length = glm::length(along);
  // The strip's depth runs along the path, its face up along the ground's normal.
  const glm::vec3 up = glm::normalize(normal);
  const glm::vec3 fwd = glm::normalize(along - up * glm::dot(along, up));
  const glm::vec3 right = glm::cross(up, fwd);
  piece.transform().setPosition((from + to) * 0.5f + up * kLift);
  piece.transform().setRotation(glm::quat_cast(glm::mat3(right, up, fwd)));
  // A little longer than the gap, so a curved trail shows no cracks between its strips.
  piece.transform().setLocalScale({settings.width, 1.0f, length + 0.04f});
  if (!piece.activeSelf()) piece.setActive(true);
}

void SkidMarks::update() {
  if (!m_car) m_car = gameObject().getComponent<VehicleController>();
  if (!VehicleSettings::global().skidMarks) {
    if (!m_pieces.empty()) hideAll();
    return;
  }
  if (!m_car) return;
  const engine::RigidBody* body = m_car->body();
  const bool moving = body && !body->isKinematic() && m_car->speedKmh() >= settings.minSpeedKmh;
  const auto& wheels = m_car->wheels();
  for (size_t i = 0; i < wheels.size(); ++i) {
    engine::WheelCollider* w = wheels[i];
    engine::WheelHit hit;
    if (!moving || !w || w->slip() < settings.minSlip || !w->getGroundHit(hit)) {
      m_marking[i] = false;
      continue;
    }
    if (!m_marking[i]) {
      m_marking[i] = true;
      m_last[i] = hit.point;
      continue;
    }
    const glm::vec3 along = hit.point - m_last[i];
    const float travelled = glm::length(along - hit.normal * glm::dot(along, hit.normal));
    if (travelled < settings.pieceLength) continue;
    lay(m_last[i], hit.point, hit.normal);
    m_last[i] = hit.point;
  }
}

} // namespace vehicle
