#include "playarea/ParkingSensors.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sensors {
namespace {

// Where across the bumper each sensor sits (share of the half width) and how far
// it looks out sideways (degrees): the corner ones catch a pillar beside the nose.
struct Point {
  float across;
  float outwards;
};
constexpr std::array<Point, 4> kPoints{{{-0.85f, -35.0f}, {-0.3f, 0.0f}, {0.3f, 0.0f}, {0.85f, 35.0f}}};
// Rays start this far inside the body, so an obstacle touching the bumper is still met from outside it.
constexpr float kInset = 0.15f;
// Height of the sensors over the body's underside (m), where a bumper carries them.
constexpr float kHeight = 0.25f;
// A surface that faces up this much is ground (floor, ramp, the bay's slab), not an obstacle.
constexpr float kGroundNormal = 0.7f;

bool partOf(const engine::GameObject& o, const engine::GameObject& car) {
  for (const engine::Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &car) return true;
  return false;
}

float nearestAlong(const engine::PhysicsSystem& physics, const engine::GameObject& car, glm::vec3 from,
                   glm::vec3 direction) {
  float best = -1.0f;
  for (const engine::RaycastHit& hit :
       physics.raycastAll(from, direction, kRange + kInset, engine::kAllLayers, engine::QueryTriggers::Ignore)) {
    if (!counts(hit, car)) continue;
    best = std::max(0.0f, hit.distance - kInset);
    break; // nearest first
  }
  return best;
}

float nearer(float a, float b) {
  if (a < 0.0f) return b;
  if (b < 0.0f) return a;
  return std::min(a, b);
}

} // namespace

float Reading::nearest() const { return nearer(front, rear); }

int band(float distance) {
  if (!(distance >= 0.0f)) return 0;
  int b = 0;
  for (float edge : kBandEdges)
    if (distance <= edge) ++b;
  return b;
}

bool counts(const engine::RaycastHit& hit, const engine::GameObject& car) {
  if (hit.isTrigger || !hit.gameObject) return false;
  if (partOf(*hit.gameObject, car)) return false;
  if (hit.gameObject->compareTag("ParkingPlace")) return false;
  return hit.normal.y < kGroundNormal;
}

Reading measure(const engine::PhysicsSystem& physics, const engine::GameObject& car, const BodyBox& body) {
  const engine::Transform& t = car.transform();
  const glm::quat turn = t.rotation();
  const float halfWidth = body.size.x * 0.5f;
  const float halfLength = body.size.z * 0.5f;
  const float y = body.center.y - body.size.y * 0.5f + kHeight;
  Reading r;
  for (const int end : {1, -1}) {
    float best = -1.0f;
    for (const Point& p : kPoints) {
      const glm::vec3 local{body.center.x + p.across * halfWidth, y, body.center.z + end * (halfLength - kInset)};
      const float a = glm::radians(p.outwards);
      const glm::vec3 dir{std::sin(a), 0.0f, std::cos(a) * static_cast<float>(end)};
      best = nearer(best, nearestAlong(physics, car, t.transformPoint(local), turn * dir));
    }
    (end > 0 ? r.front : r.rear) = best;
  }
  return r;
}

BodyBox bodyOf(const engine::GameObject& car) {
  BodyBox b;
  if (const auto* box = car.getComponent<engine::BoxCollider>()) {
    b.size = box->size();
    b.center = box->center();
  }
  return b;
}

} // namespace sensors
