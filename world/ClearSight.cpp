#include "world/ClearSight.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "world/AutoTransparent.h"

#include <limits>

namespace {

// The player's own car is what the camera looks at: it is never faded, from
// above (the top view) or from close behind (reversing to a wall).
bool partOfPlayerCar(const engine::GameObject& o) {
  for (const engine::Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().tag() == "Player") return true;
  return false;
}

} // namespace

void ClearSight::update() {
  auto& physics = engine::PhysicsSystem::of(engine());
  const auto hits = physics.raycastAll(transform().position(), transform().forward(), DistanceToPlayer);
  // A cut-away view does not draw what is over its cut: nothing there needs fading.
  const engine::Camera* camera = engine::Camera::active(engine());
  const float cut = camera ? camera->cutHeight : std::numeric_limits<float>::infinity();
  for (const auto& hit : hits) {
    if (!hit.collider || hit.point.y > cut) continue;
    engine::GameObject& o = hit.collider->gameObject();
    if (!o.getComponent<engine::MeshRenderer>() || partOfPlayerCar(o)) continue;
    auto* fader = o.getComponent<AutoTransparent>();
    if (!fader) fader = &o.addComponent<AutoTransparent>();
    fader->BeTransparent();
  }
}
