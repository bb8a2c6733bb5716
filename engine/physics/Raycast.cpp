// Ray casts for game code: first hit or every hit, by layer mask, with or without triggers.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The filter both callbacks share for the length of one cast: accept() turns a raw Bullet hit into
// a collider record, or into null when the layer mask or trigger setting rules it out.
struct Query {
  const PhysicsSystem::Impl* world;
  LayerMask mask;
  QueryTriggers triggers;

  /// The collider hit, or null when this hit does not count.
  ColliderRec* accept(const btCollisionWorld::LocalRayResult& r) const {
    // A hit without shape info gives child -1; otherwise the reported index goes to the world's
    // lookup.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const auto* owner = static_cast<const ObjectOwner*>(r.m_collisionObject->getUserPointer());
    // A collider named directly by the hit object's owner wins; the lookup by object and child
    // runs only when there is none.
    ColliderRec* c = owner && owner->collider ? owner->collider : world->colliderOf(r.m_collisionObject, child);
    if (!c || (layerBit(c->collider->layer()) & mask) == 0) return nullptr;
    if (triggers == QueryTriggers::Ignore && c->collider->isTrigger()) return nullptr;
    return c;
  }
};

RaycastHit makeHit(ColliderRec& c, glm::vec3 point, glm::vec3 normal, float distance) {
  RaycastHit h;
  h.collider = c.collider;
  h.gameObject = &c.collider->gameObject();
  h.rigidBody = c.owner ? c.owner->body : nullptr;
  h.point = point;
  // Normalizing a zero-length normal would divide by zero and give not-a-number components, so
  // such a hit gets straight up instead.
  h.normal = glm::length(normal) > 0 ? glm::normalize(normal) : glm::vec3(0, 1, 0);
  h.distance = distance;
  h.isTrigger = c.collider->isTrigger();
  return h;
}

// Keeps the nearest accepted hit. The returned fraction is where Bullet clips the rest of the ray,
// so a rejected hit must return the current one unchanged: the ray then passes through it to
// whatever lies behind.
struct ClosestCallback : btCollisionWorld::RayResultCallback {
  Query query;
  ColliderRec* hit = nullptr;
  btVector3 normal;
  explicit ClosestCallback(Query q) : query(q) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderRec* c = query.accept(r);
    if (!c) return m_closestHitFraction;
    // Equal distances: the earlier-registered collider wins, whatever Bullet's order.
    if (hit && r.m_hitFraction == m_closestHitFraction && c->id > hit->id) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = c;
    // A normal given in the object's frame is turned by the object's rotation, so what is stored
    // is in world space.
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Gathers every accepted hit. m_closestHitFraction is never lowered here, so Bullet goes on
// reporting colliders behind the ones already found, in no useful order; raycastAll sorts them
// afterwards.
struct AllCallback : btCollisionWorld::RayResultCallback {
  struct Entry {
    ColliderRec* c;
    btScalar fraction;
    btVector3 normal;
  };
  Query query;
  std::vector<Entry> hits;
  explicit AllCallback(Query q) : query(q) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderRec* c = query.accept(r);
    if (!c) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({c, r.m_hitFraction, n});
    return m_closestHitFraction; // keep going: every hit counts
  }
};

// A not-a-number direction fails the length comparison. An infinite one passes it, but is caught
// by the sum, which is then infinite or not a number.
bool validRay(glm::vec3 direction, float maxDistance) {
  return maxDistance > 0.0f && std::isfinite(maxDistance) && glm::length(direction) > 1e-9f &&
         std::isfinite(direction.x + direction.y + direction.z);
}

} // namespace

std::optional<RaycastHit> PhysicsSystem::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) const {
  if (!validRay(direction, maxDistance)) return std::nullopt;
  if (m_impl->structureDirty) m_impl->sync();
  const glm::vec3 dir = glm::normalize(direction);
  const btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
  ClosestCallback cb(Query{m_impl.get(), mask, triggers});
  m_impl->world.rayTest(from, to, cb);
  if (!cb.hit) return std::nullopt;
  // The segment is exactly maxDistance long because dir has unit length, so a fraction of 0.25 on
  // a 40 m ray means 10 m.
  const float d = cb.m_closestHitFraction * maxDistance;
  return makeHit(*cb.hit, origin + dir * d, toGlm(cb.normal), d);
}

std::vector<RaycastHit> PhysicsSystem::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                  LayerMask mask, QueryTriggers triggers) const {
  std::vector<RaycastHit> out;
  if (!validRay(direction, maxDistance)) return out;
  if (m_impl->structureDirty) m_impl->sync();
  const glm::vec3 dir = glm::normalize(direction);
  AllCallback cb(Query{m_impl.get(), mask, triggers});
  m_impl->world.rayTest(toBt(origin), toBt(origin + dir * maxDistance), cb);
  // The loop below keeps the first entry of each collider, so nearest must come first. The id
  // settles equal fractions between different colliders.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.c->id < b.c->id;
  });
  // One hit per collider (a mesh reports each triangle it passes).
  std::vector<int> seen;
  // With mesh 7 at 0.2, box 9 at 0.3 and mesh 7 again at 0.5, the result is two hits: the mesh at
  // 0.2 and the box at 0.3.
  for (const auto& h : cb.hits) {
    if (std::find(seen.begin(), seen.end(), h.c->id) != seen.end()) continue;
    seen.push_back(h.c->id);
    const float d = h.fraction * maxDistance;
    out.push_back(makeHit(*h.c, origin + dir * d, toGlm(h.normal), d));
  }
  return out;
}

} // namespace engine
