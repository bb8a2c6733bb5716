#pragma once
// Private to engine/physics: the ground rays of one car's wheels. One
// broadphase query gathers what the car's wheels could touch (skipping the
// car's own colliders and triggers); each wheel's ray then tests only those,
// instead of walking the whole broadphase once per wheel.
#include "engine/physics/PhysicsWorldImpl.h"

#include <vector>

namespace engine {

class WheelRayCaster {
public:
  struct Hit {
    ColliderRec* collider = nullptr;
    btScalar fraction = 1;     ///< along the ray, 0 at its start
    btVector3 normal{0, 1, 0}; ///< world, not necessarily unit
  };

  /// Gathers the solid colliders, other than `self`'s, whose bounds meet the box.
  void gather(const PhysicsSystem::Impl& world, const BodyRec* self, const btVector3& aabbMin,
              const btVector3& aabbMax);
  /// The nearest gathered collider the segment hits, if any.
  bool cast(const PhysicsSystem::Impl& world, const btVector3& from, const btVector3& to, Hit& hit) const;

private:
  std::vector<const btCollisionObject*> m_candidates;
};

} // namespace engine
