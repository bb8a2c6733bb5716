#include "world/ClearSight.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "world/AutoTransparent.h"

void ClearSight::update() {
  auto& physics = engine::PhysicsSystem::of(engine());
  const auto hits = physics.raycastAll(transform().position(), transform().forward(), DistanceToPlayer);
  for (const auto& hit : hits) {
    if (!hit.collider) continue;
    engine::GameObject& o = hit.collider->gameObject();
    if (!o.getComponent<engine::MeshRenderer>()) continue;
    auto* fader = o.getComponent<AutoTransparent>();
    if (!fader) fader = &o.addComponent<AutoTransparent>();
    fader->BeTransparent();
  }
}
