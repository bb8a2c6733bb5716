/*
 * Finds the nearest solid collider along a wheel's segment in two stages. gather fills
 * m_candidates from the broadphase, and cast reads that list, so gather must run first and its
 * pointers must stay valid until the last cast. For each candidate, cast checks the bounds, then
 * uses a direct triangle test for exact boxes or Bullet's general ray test for the rest. Both
 * paths share one Hit, whose fraction starts at 1 and shrinks with each closer hit.
 */
#include "engine/physics/WheelRayCaster.h"

#include "engine/physics/Collider.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Which objects can hold a wheel up: not the car itself, never a trigger.
bool canHoldWheel(const btCollisionObject* o, const BodyRec* self) {
  // An object without a user pointer has no known owner and still counts as ground; a null object
  // does not.
  const auto* owner = o ? static_cast<const ObjectOwner*>(o->getUserPointer()) : nullptr;
  if (owner && owner->body == self) return false;
  if (owner && owner->collider && owner->collider->trigger) return false;
  return o != nullptr;
}

struct Gatherer : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*>& out;
  const BodyRec* self;
  Gatherer(std::vector<const btCollisionObject*>& o, const BodyRec* s) : out(o), self(s) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (canHoldWheel(o, self)) out.push_back(o);
    return true;
  }
};

/// Bullet's ray test against a closest-hit callback for one object.
struct SingleCallback : btCollisionWorld::RayResultCallback {
  const PhysicsSystem::Impl& world;
  WheelRayCaster::Hit& hit;
  SingleCallback(const PhysicsSystem::Impl& w, WheelRayCaster::Hit& h) : world(w), hit(h) {
    // Starting from the fraction already found makes Bullet drop hits on this object that lie
    // beyond an earlier candidate's.
    m_closestHitFraction = h.fraction;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound, Bullet reports the child index in m_triangleIndex; colliderOf needs it to
    // tell apart the colliders of one body.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* c = world.colliderOf(r.m_collisionObject, child);
    // Returning the unchanged fraction ignores this hit without hiding a solid one farther along.
    if (!c || c->collider->isTrigger()) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    hit.collider = c;
    hit.fraction = r.m_hitFraction;
    hit.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

/// Segment against the object's bounds (the broadphase's own pruning).
bool segmentMeetsAabb(const btVector3& from, const btVector3& to, const btCollisionObject* o) {
  const btBroadphaseProxy* p = o->getBroadphaseHandle();
  if (!p) return false;
  btScalar tMin = 0, tMax = 1;
  const btVector3 d = to - from;
  for (int a = 0; a < 3; ++a) {
    // A segment parallel to this pair of planes would divide by zero, so its start alone decides.
    if (d[a] == btScalar(0)) {
      if (from[a] < p->m_aabbMin[a] || from[a] > p->m_aabbMax[a]) return false;
      continue;
    }
    // With from 1, d -2 and bounds 0 to 0.2, t1 is 0.5 and t2 is 0.4; swapped, the segment is
    // inside this axis from 0.4 to 0.5. The three intervals must overlap.
    btScalar t1 = (p->m_aabbMin[a] - from[a]) / d[a];
    btScalar t2 = (p->m_aabbMax[a] - from[a]) / d[a];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  return true;
}

/// Bullet's own triangle test, fed the triangles of a box's faces that the
/// segment crosses: the same hits its mesh walk would report, without the walk.
struct BoxTriangles : btTriangleRaycastCallback {
  WheelRayCaster::Hit& hit;
  ColliderRec* collider;
  const btMatrix3x3& basis;
  BoxTriangles(const btVector3& from, const btVector3& to, WheelRayCaster::Hit& h, ColliderRec* c, const btMatrix3x3& b)
      : btTriangleRaycastCallback(from, to), hit(h), collider(c), basis(b) {
    m_hitFraction = h.fraction;
  }
  btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
    hit.collider = collider;
    hit.fraction = fraction;
    hit.normal = basis * normal;
    return fraction;
  }
};

// Works in the box's own frame. The pose is rigid, so fractions measured there hold for the world
// segment, and only the normal has to be rotated back.
void castBox(ColliderRec& c, const btTransform& pose, const btVector3& from, const btVector3& to,
             WheelRayCaster::Hit& hit) {
  const btTransform inv = pose.inverse();
  const btVector3 a = inv * from, b = inv * to;
  // Faces whose plane lies between the ends, with a margin: Bullet's test decides the rest.
  bool crossed[6];
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar lo = std::min(a[axis], b[axis]), hi = std::max(a[axis], b[axis]);
    const btScalar h = c.boxHalf[axis];
    // Half size 0.5 and a segment from 2 down to 0.4 give a tolerance of 0.00039: the face at +0.5
    // is crossed, the one at -0.5 is not, so its triangles are skipped.
    const btScalar tol = btScalar(1e-4) * (1 + h + std::fabs(lo) + std::fabs(hi));
    crossed[2 * axis] = lo <= -h + tol && hi >= -h - tol;
    crossed[2 * axis + 1] = lo <= h + tol && hi >= h - tol;
  }
  BoxTriangles cb(a, b, hit, &c, pose.getBasis());
  for (int t = 0; t < 12; ++t) {
    if (!crossed[c.boxTriangleFace[static_cast<size_t>(t)]]) continue;
    btVector3 tri[3];
    for (int k = 0; k < 3; ++k) {
      const btScalar* v = &c.meshVertices[static_cast<size_t>(3 * c.meshIndices[static_cast<size_t>(3 * t + k)])];
      tri[k] = btVector3(v[0], v[1], v[2]);
    }
    cb.processTriangle(tri, 0, t);
  }
}

} // namespace

void WheelRayCaster::gather(const PhysicsSystem::Impl& world, const BodyRec* self, const btVector3& aabbMin,
                            const btVector3& aabbMax) {
  m_candidates.clear();
  Gatherer g(m_candidates, self);
  const_cast<btDbvtBroadphase&>(world.broadphase).aabbTest(aabbMin, aabbMax, g);
}

bool WheelRayCaster::cast(const PhysicsSystem::Impl& world, const btVector3& from, const btVector3& to,
                          Hit& hit) const {
  // Clears any result the caller's Hit still holds, since an old fraction would cut off valid
  // hits.
  hit = Hit{};
  const btTransform fromT(btMatrix3x3::getIdentity(), from), toT(btMatrix3x3::getIdentity(), to);
  for (const btCollisionObject* o : m_candidates) {
    if (!segmentMeetsAabb(from, to, o)) continue;
    const auto* owner = static_cast<const ObjectOwner*>(o->getUserPointer());
    const ColliderRec* c = owner ? owner->collider : nullptr;
    // A car body's tag has no collider, so its compound takes the general path below.
    if (c && c->exactBox && !c->collider->isTrigger()) {
      castBox(*owner->collider, o->getWorldTransform(), from, to, hit);
      continue;
    }
    SingleCallback cb(world, hit);
    btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                    o->getWorldTransform(), cb);
  }
  return hit.collider != nullptr;
}

} // namespace engine
