/*
 * Sets the chosen car up once at the start and then serves the view buttons. awake scales the
 * models; start deactivates the others, points the chase camera and PlayArea at the chosen one,
 * and places it using the start table corrected by a downward ray. The engine follows in a timed
 * sequence. Later steps read what earlier ones stored, above all the car member and PlayArea's
 * CarSounds. View changes switch between the in-car camera and the chase camera, which also
 * provides the top view.
 */
#include "world/CarCamera.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "playarea/PlayArea.h"
#include "playarea/TimeKeeper.h"
#include "state/GameConstants.h"
#include "state/PrefKeys.h"
#include "ui/BGSound.h"
#include "vehicle/CarSound.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/VehicleController.h"
#include "world/StartSpots.h"

#include <algorithm>

namespace {

const glm::vec4 kChosenTint{104.0f / 255.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kPlainTint{1.0f};

// Takes the first camera found among the car's descendants; a null car gives null, which
// enableCamera accepts.
engine::Camera* inCarCamera(engine::Transform* car) {
  if (!car) return nullptr;
  for (engine::Transform* d : car->descendants())
    if (auto* c = d->gameObject().getComponent<engine::Camera>()) return c;
  return nullptr;
}

void enableCamera(engine::Camera* camera, bool on) {
  if (camera) camera->setEnabled(on);
}

} // namespace

// Scaling happens before start, because restHeight reads the car's scale when the car is placed.
void CarCamera::awake() {
  if (attempt.carScale == 1.0f) return;
  for (engine::Transform* c : ALL_Cars)
    if (c) c->setLocalScale(glm::vec3(attempt.carScale));
}

// An index outside the list or at an empty slot falls through to the first non-null model: with
// five cars, a stored 7 picks the first one present. Null is returned only when the list holds no
// car, so callers check for it.
engine::Transform* CarCamera::chosenCar() const {
  const int index = attempt.car;
  if (index >= 0 && index < static_cast<int>(ALL_Cars.size()) && ALL_Cars[static_cast<std::size_t>(index)])
    return ALL_Cars[static_cast<std::size_t>(index)];
  // A stored car the course does not hold drives the first model rather than none.
  for (engine::Transform* c : ALL_Cars)
    if (c) return c;
  return nullptr;
}

void CarCamera::start() {
  engine::Transform* chosen = chosenCar();
  // The chosen car is left as it is (switching it off and on would end its contacts and reset its recorder).
  for (engine::Transform* c : ALL_Cars)
    if (c && c != chosen) c->gameObject().setActive(false);
  if (chosen) chosen->gameObject().setActive(true);

  if (vehicle::ChaseCamera* ch = chase()) {
    ch->setTarget(chosen);
    ch->setPitchAngle(kChasePitch);
    ch->snap();
  }
  PlayArea* pa = PlayArea::instance;
  engine::Transform* sounds = nullptr;
  if (chosen)
    for (engine::Transform* d : chosen->descendants())
      if (d->gameObject().name() == vehicle::CarSound::kContainerName) {
        sounds = d;
        break;
      }
  // The car's own sound container comes first; the search by name across the scene is the
  // fallback. This has to be set before CheckSound, which mutes through it.
  if (pa) pa->CarSounds = sounds ? &sounds->gameObject() : engine().find(vehicle::CarSound::kContainerName);

  startSequence("StartEngine", StartEngine());

  // SetPosition, floorUnder, restHeight and the in-car camera lookup work on this member, so it is
  // assigned before they run.
  car = chosen;
  if (car) {
    auto* controller = car->gameObject().getComponent<vehicle::VehicleController>();
    if (pa) pa->PlayerController = controller;
    if (controller) controller->setSemiAutomaticGear(true);
  }
  SetPosition();
  ChangeCameraColor(kStartButton);
  CheckSound();
  enableCamera(inCarCamera(car), false);
}

// The car is looked up again after the wait rather than kept across it. Recording is switched on
// even when no car or controller is found.
engine::Sequence CarCamera::StartEngine() {
  co_await engine::Wait{0.2f};
  if (engine::Transform* c = chosenCar())
    if (auto* controller = c->gameObject().getComponent<vehicle::VehicleController>()) controller->startStopEngine();
  TimeKeeper::isRecording = true;
  stopSequence("StartEngine");
}

// Without a car, or for a mode and level outside the table, the car stays where it is. With no
// floor found, the table's height is used unchanged.
void CarCamera::SetPosition() {
  if (!car) return;
  const auto spot = startSpot(attempt.mode, attempt.level);
  if (!spot) return;
  glm::vec3 at = spot->position;
  // The table's height may sit a little above or inside the floor: rest the car on the floor under the spot.
  if (const auto floor = floorUnder(at)) at.y = *floor + restHeight();
  car->setPosition(at);
  car->setRotation(engine::Transform::quatFromEuler({0.0f, spot->yaw, 0.0f}));
  if (auto* body = car->gameObject().getComponent<engine::RigidBody>()) {
    // Clears motion the body may already have, so the car does not carry it into the new spot.
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
  }
  // start snapped the camera to the car's earlier place; the move needs a second snap.
  if (vehicle::ChaseCamera* ch = chase()) ch->snap();
}

std::optional<float> CarCamera::floorUnder(glm::vec3 spot) const {
  auto& physics = engine::PhysicsSystem::of(engine());
  // Brings the physics scene up to date with transforms set by code before the ray is cast.
  physics.syncTransforms();
  constexpr float kReach = 1.0f;
  // The ray starts 1 m above the spot and runs 2 m down: for a spot at height 3 it covers 4 down
  // to 2.
  const auto hits = physics.raycastAll(spot + glm::vec3(0.0f, kReach, 0.0f), {0.0f, -1.0f, 0.0f}, 2.0f * kReach,
                                       engine::kAllLayers, engine::QueryTriggers::Ignore);
  for (const engine::RaycastHit& h : hits) {
    if (h.isTrigger || !h.gameObject) continue;
    // The car may already stand at the spot, and its own colliders must not pass for the floor.
    if (car && (&h.gameObject->transform() == car || h.gameObject->transform().isChildOf(*car))) continue;
    // Only fixed ground counts: a parked traffic car under the spot is not the floor.
    if (h.rigidBody && !h.rigidBody->isKinematic()) continue;
    return h.point.y;
  }
  return std::nullopt;
}

// Without a controller the origin is put right on the floor. For example, a lowest wheel at 0.1,
// suspension distance 0.2, target 0.5 and radius 0.35 give a bottom of 0.1 - 0.1 - 0.35 = -0.35,
// so the result is 0.35 at scale 1 and 0.175 at scale 0.5.
float CarCamera::restHeight() const {
  const auto* controller = car ? car->gameObject().getComponent<vehicle::VehicleController>() : nullptr;
  if (!controller) return 0.0f;
  const vehicle::CarSettings& s = controller->settings();
  float lowest = s.wheelPositions[0].y;
  for (const glm::vec3& w : s.wheelPositions) lowest = std::min(lowest, w.y);
  const float scale = car->localScale().y;
  // The wheel's lowest point at the suspension's rest, measured from the car's origin.
  const float bottom = lowest - s.suspensionDistance * (1.0f - s.suspensionTarget) - s.wheelRadius;
  return -bottom * scale;
}

// All images are reset first, so at most one stays tinted; a number outside the list leaves every
// button plain.
void CarCamera::ChangeCameraColor(int No) {
  for (engine::Image* img : CameraImg)
    if (img) img->color = kPlainTint;
  if (No >= 0 && No < static_cast<int>(CameraImg.size()) && CameraImg[static_cast<std::size_t>(No)])
    CameraImg[static_cast<std::size_t>(No)]->color = kChosenTint;
}

// Apart from the two fixed values, the number itself is passed on as the chase view angle, and the
// settings the top view changed are set anew.
void CarCamera::ChangeCameraAngle(int CameraAngle) {
  vehicle::ChaseCamera* ch = chase();
  engine::Camera* own = ch ? ch->camera() : nullptr;
  engine::Camera* inCar = inCarCamera(car);
  if (CameraAngle == kInCarView) {
    enableCamera(inCar, true);
    enableCamera(own, false);
    return;
  }
  if (ch) {
    if (CameraAngle == kTopView) {
      // Straight down from high over the car, with the storeys over it cut away:
      // the bay, its neighbours, the pillars and the lane round the car show on
      // every floor, the car across the screen's width.
      ch->setDistance(0.0f);
      ch->setHeight(kTopViewHeight);
      ch->setYawAngle(270.0f);
      ch->setPitchAngle(90.0f);
      ch->setCutAway(true);
    } else {
      ch->setCutAway(false);
      ch->setYawAngle(0.0f);
      ch->setPitchAngle(kChasePitch);
      ch->setViewAngle(static_cast<float>(CameraAngle));
      ch->useCarConfiguration();
    }
  }
  enableCamera(inCar, false);
  enableCamera(own, true);
}

void CarCamera::CheckSound() {
  engine::GameObject* keeperObject = engine().find("ForSound");
  if (!keeperObject) return;
  PlayArea* pa = PlayArea::instance;
  if (engine().prefs().getInt(state::kSoundImage1) == 0 && pa && pa->CarSounds) pa->CarSounds->setActive(false);
  if (auto* keeper = keeperObject->getComponent<BGSound>())
    if (keeper->BG_Sound) keeper->BG_Sound->stop();
}

// The course check comes before the table lookup, so only an accepted mode and level are turned
// into an index.
std::optional<CarCamera::StartSpot> CarCamera::startSpot(int mode, int level) {
  if (!state::isCourse(mode, level)) return std::nullopt;
  const world::StartSpotRow& r = world::kStartSpots[static_cast<std::size_t>(state::courseIndex(mode, level))];
  return StartSpot{{r.x, r.y, r.z}, r.yaw};
}

// Prefers the chase camera on this object and searches the scene only when there is none; the
// result may be null.
vehicle::ChaseCamera* CarCamera::chase() const {
  if (auto* ch = gameObject().getComponent<vehicle::ChaseCamera>()) return ch;
  return engine().findObjectOfType<vehicle::ChaseCamera>();
}
