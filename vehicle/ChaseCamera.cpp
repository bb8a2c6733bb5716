#include "vehicle/ChaseCamera.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vehicle {
namespace {

std::vector<ChaseCamera*>& live() {
  static std::vector<ChaseCamera*> all;
  return all;
}

// Clears the target of every chase camera whose car goes away, so none is left
// pointing at freed memory (cameras are disabled while in-car views show).
class ChaseCameraTargets : public engine::System {
public:
  void objectDestroyed(engine::Engine& engine, engine::GameObject& object) override {
    for (ChaseCamera* c : live())
      if (&c->engine() == &engine) c->forget(object);
  }
};

float headingDegrees(const engine::Transform& t) {
  const glm::vec3 f = t.forward();
  if (std::abs(f.x) + std::abs(f.z) < 1e-5f) return t.eulerAngles().y; // nose straight up or down
  return glm::degrees(std::atan2(f.x, f.z));
}

} // namespace

ChaseCamera::~ChaseCamera() { std::erase(live(), this); }

void ChaseCamera::awake() {
  live().push_back(this);
  if (!engine().system<ChaseCameraTargets>()) engine().addSystem(std::make_unique<ChaseCameraTargets>());
  camera();
}

engine::Camera* ChaseCamera::camera() {
  for (engine::Transform* d : transform().descendants())
    if (auto* c = d->gameObject().getComponent<engine::Camera>()) return c;
  if (gameObject().isDestroyed()) return nullptr;
  return &engine().createObject(kViewName, &transform()).addComponent<engine::Camera>();
}

void ChaseCamera::setTarget(engine::Transform* target) {
  m_target = target;
  useCarConfiguration();
  m_rig.snap();
}

void ChaseCamera::useCarConfiguration() {
  if (!m_target) return;
  if (const auto* car = m_target->gameObject().getComponent<VehicleController>()) {
    m_view.distance = car->cameraConfig.distance;
    m_view.height = car->cameraConfig.height;
  }
}

void ChaseCamera::forget(const engine::GameObject& dying) {
  if (m_target && (&m_target->gameObject() == &dying || m_target->isChildOf(dying.transform()))) m_target = nullptr;
}

std::optional<float> ChaseCamera::physicsProbe(glm::vec3 from, glm::vec3 to) const {
  const glm::vec3 line = to - from;
  const float length = glm::length(line);
  if (length < 1e-4f) return std::nullopt;
  const auto hits = engine::PhysicsSystem::of(engine()).raycastAll(from, line / length, length, engine::kAllLayers,
                                                                   engine::QueryTriggers::Ignore);
  for (const engine::RaycastHit& h : hits) {
    // Only the course's fixed build blocks the view: the car itself never
    // does, and a traffic car passing behind is left to the see-through fader
    // rather than making the camera jump in and out.
    if (!h.gameObject || h.rigidBody) continue;
    if (m_target && (&h.gameObject->transform() == m_target || h.gameObject->transform().isChildOf(*m_target)))
      continue;
    return h.distance;
  }
  return std::nullopt;
}

void ChaseCamera::lateUpdate() {
  if (!m_target || m_target->gameObject().isDestroyed()) return;
  const float dt = engine().time().deltaTime();
  const SightProbe probe =
      m_probe ? m_probe : SightProbe([this](glm::vec3 a, glm::vec3 b) { return physicsProbe(a, b); });
  const CameraPose pose = m_rig.update(m_target->position(), headingDegrees(*m_target), m_view, dt, probe);
  transform().setPosition(pose.position);
  transform().setRotation(pose.rotation);
}

} // namespace vehicle
