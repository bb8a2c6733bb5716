#include "vehicle/ChaseCamera.h"

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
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

// A body slower than this (m/s) counts as parked.
constexpr float kParkedSpeed = 0.3f;
// A crash shake: how long it lasts (s) and how far it moves the camera at its strongest (m),
// well inside the margin the camera keeps from walls.
constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeMetres = 0.12f;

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
    if (!h.gameObject) continue;
    // The car itself never blocks the view.
    if (m_target && (&h.gameObject->transform() == m_target || h.gameObject->transform().isChildOf(*m_target)))
      continue;
    // Traffic, and anything else on the move, is left to the see-through
    // fader rather than making the camera jump in and out; a parked car is
    // as solid as a wall.
    if (h.rigidBody) {
      if (!trafficTag.empty() && h.gameObject->tag() == trafficTag) continue;
      if (!h.rigidBody->isSleeping() && glm::length(h.rigidBody->velocity()) > kParkedSpeed) continue;
    }
    return h.distance;
  }
  return std::nullopt;
}

void ChaseCamera::setReducedMotion(bool on) {
  m_reducedMotion = on;
  ChaseFollowSettings s = m_rig.settings();
  s.easing = on ? kReducedEasing : 1.0f;
  m_rig.setSettings(s);
  if (on) {
    m_shakeLeft = 0.0f;
    m_shakeOffset = glm::vec3(0.0f);
  }
}

void ChaseCamera::shake(float strength) {
  if (m_reducedMotion || !std::isfinite(strength) || strength <= 0.0f) return;
  m_shakeStrength = std::max(m_shakeLeft > 0.0f ? m_shakeStrength : 0.0f, std::min(strength, 1.0f));
  m_shakeLeft = kShakeSeconds;
}

void ChaseCamera::lateUpdate() {
  if (!m_target || m_target->gameObject().isDestroyed()) return;
  const float dt = engine().time().deltaTime();
  if (const auto* car = m_target->gameObject().getComponent<VehicleController>()) {
    // The rig keeps out of the car and over its roof: it needs the car's size.
    ChaseFollowSettings s = m_rig.settings();
    const CarSettings& c = car->settings();
    const float scale = m_target->lossyScale().y;
    s.carLength = c.bodySize.z * m_target->lossyScale().z;
    s.carHeight = (c.bodyCenter.y + c.bodySize.y * 0.5f) * scale;
    s.carWidth = c.bodySize.x * m_target->lossyScale().x;
    m_rig.setSettings(s);
  }
  const SightProbe probe =
      m_probe ? m_probe : SightProbe([this](glm::vec3 a, glm::vec3 b) { return physicsProbe(a, b); });
  const CameraPose pose = m_rig.update(m_target->position(), headingDegrees(*m_target), m_view, dt, probe);
  // A wait inside the rig counts frames' time: drawing on demand must not sleep through it.
  if (dt > 0.0f && m_rig.waiting()) engine().requestFrame();

  // The shake: a few centimetres of quick, uneven wobble that dies away. No
  // game time passing (a paused game) means no shake at all.
  m_shakeOffset = glm::vec3(0.0f);
  if (m_shakeLeft > 0.0f && dt > 0.0f) {
    m_shakeLeft = std::max(m_shakeLeft - dt, 0.0f);
    m_shakeTime += dt;
    const float fade = m_shakeLeft / kShakeSeconds;
    const float amplitude = kShakeMetres * m_shakeStrength * fade * fade;
    const float t = m_shakeTime;
    m_shakeOffset = amplitude * glm::vec3(std::sin(t * 71.0f), std::sin(t * 89.0f + 1.3f) * 0.7f, std::sin(t * 53.0f + 2.1f));
  }
  transform().setPosition(pose.position + pose.rotation * m_shakeOffset);
  transform().setRotation(pose.rotation);
  // A top view held down by a ceiling sees wider instead, and so does a view pulled in too close
  // for the whole car to show (up to 110 degrees).
  if (engine::Camera* own = camera()) {
    own->cutHeight = pose.cutHeight;
    if (m_lensDegrees <= 0.0f) m_lensDegrees = own->fieldOfView;
    const float lens = std::tan(glm::radians(m_lensDegrees * 0.5f));
    const float aspect = static_cast<float>(std::max(engine::Screen::width(), 1)) /
                         static_cast<float>(std::max(engine::Screen::height(), 1));
    const float widen = std::max({pose.widen, pose.fitCar.y / lens, pose.fitCar.x / (lens * aspect)});
    const float half = std::atan(lens * widen);
    own->fieldOfView = std::min(glm::degrees(half) * 2.0f, 110.0f);
  }
}

} // namespace vehicle
