// Keeping Bullet's world in step with the scene: which body each collider
// belongs to, shapes rebuilt when they change, poses read from and written to
// transforms.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactInfo.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A car crawling into its parking place must not fall asleep.
constexpr float kSleepLinear = 0.02f;
constexpr float kSleepAngular = 0.02f;

// One NaN or infinite component makes the whole pose unusable; scale is not covered here.
bool finitePose(glm::vec3 p, glm::quat q) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.x) && std::isfinite(q.y) &&
         std::isfinite(q.z) && std::isfinite(q.w);
}

// Mirrored and zero scales become small positive ones: (-2, 0, 1) gives (2, 0.001, 1), so no shape
// collapses to zero size.
glm::vec3 safeScale(glm::vec3 s) { return glm::max(glm::abs(s), glm::vec3(0.001f)); }

/// Pose of `child` relative to `base` (world positions, rotation only).
btTransform relativePose(const Transform& base, const Transform& child, glm::vec3 childCenter) {
  // The base's scale is deliberately not divided out, because Bullet bodies carry none and offsets
  // must be in world units. With an unrotated base at x 10 and a child at x 11 with centre 0.5 and
  // scale 2, the child's centre is at 12 and the offset is 2.
  const glm::quat br = base.rotation();
  const glm::quat cr = child.rotation();
  const glm::vec3 cpos = child.position() + cr * (childCenter * safeScale(child.lossyScale()));
  const glm::quat inv = glm::inverse(br);
  return btTransform(toBt(glm::normalize(inv * cr)), toBt(inv * (cpos - base.position())));
}

} // namespace

void PhysicsSystem::Impl::resolveOwners() {
  // Lists are rebuilt in registration order; a body whose lists change is rebuilt.
  std::vector<std::pair<std::vector<ColliderRec*>, std::vector<ColliderRec*>>> old;
  // The previous lists are moved aside so the end of this method can compare them with the new
  // ones.
  old.reserve(bodies.size());
  for (auto& b : bodies) {
    old.emplace_back(std::move(b->solids), std::move(b->triggers));
    b->solids.clear();
    b->triggers.clear();
    b->wheels.clear();
  }
  for (auto& c : colliders) {
    BodyRec* want = ownerFor(*c->collider);
    // The mesh joins neither list, so it adds nothing to the body's compound or its mass centre.
    // Comparing with the old owner first keeps the warning from repeating on each pass.
    if (want && c->collider->kind() == Collider::Kind::Mesh) {
      if (c->owner != want)
        logWarn("mesh collider on \"{}\" sits on a moving body; meshes are static only, so it is ignored",
                c->collider->gameObject().name());
      c->owner = want;
      c->collider->m_body = want->body;
      removeFromWorld(*c);
      continue;
    }
    // Both the body losing the collider and the one gaining it need a new compound. The shape is
    // marked too, since buildShape is called with a different last argument for static and
    // attached colliders.
    if (want != c->owner) {
      if (c->owner) c->owner->dirty = true;
      if (want) want->dirty = true;
      removeFromWorld(*c);
      c->object.reset();
      c->shapeDirty = true;
    }
    c->owner = want;
    c->collider->m_body = want ? want->body : nullptr;
    if (want) {
      if (c->collider->isTrigger())
        want->triggers.push_back(c.get());
      else
        want->solids.push_back(c.get());
      // Catches changes that leave the owner as it was: an edited shape, or a switch between solid
      // and trigger.
      if (c->shapeDirty || c->trigger != c->collider->isTrigger()) want->dirty = true;
    } else {
      placeStatic(*c, false);
    }
  }
  // Wheels add no shape, so a change in this list alone does not mark the body for rebuilding.
  for (WheelCollider* w : wheels) {
    BodyRec* owner = ownerFor(*w);
    w->m_body = owner ? owner->body : nullptr;
    if (owner) owner->wheels.push_back(w);
  }
  // Order counts as well as membership, because compound child indices must match positions in
  // solids. If [A, B] becomes [B], B's index drops from 1 to 0 and the compound has to be rebuilt.
  for (size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i]->solids != old[i].first || bodies[i]->triggers != old[i].second) bodies[i]->dirty = true;
}

// Replaces the Bullet body outright instead of patching it, since mass, inertia, child offsets and
// flags all depend on each other. The current velocity is read before the old body is removed,
// then given to the new one if it is dynamic.
void PhysicsSystem::Impl::rebuildBody(BodyRec& b) {
  RigidBody& body = *b.body;
  glm::vec3 linVel = body.m_velocity, angVel = body.m_angularVelocity;
  const bool wasInWorld = b.inWorld && b.rb;
  // A kinematic body turning dynamic starts with the velocity game code gave it
  // meanwhile (a rewind hands the car back moving); otherwise motion carries on.
  if (wasInWorld && !b.kinematic) {
    linVel = toGlm(b.rb->getLinearVelocity());
    angVel = toGlm(b.rb->getAngularVelocity());
  }
  removeFromWorld(b);

  Transform& t = body.transform();
  if (!finitePose(t.position(), t.rotation())) {
    logWarn("\"{}\" has a position or rotation that is not a number; its body starts at the origin",
            body.gameObject().name());
    // The repaired pose is written to the transform itself, so the reads below and later syncs see
    // finite values.
    t.setRotation(glm::quat(1, 0, 0, 0));
    t.setPosition(glm::vec3(0.0f));
  }
  const glm::vec3 pos = t.position();
  const glm::quat rot = t.rotation();
  const glm::vec3 scale = safeScale(t.lossyScale());
  b.lastPos = pos;
  b.lastRot = rot;
  // Stored raw, not through safeScale, because sync compares it with the raw lossyScale.
  b.lastScale = t.lossyScale();

  // Children relative to the object's origin first; the centre of mass follows.
  b.compound = std::make_unique<btCompoundShape>();
  std::vector<btTransform> rel;
  btVector3 weighted(0, 0, 0);
  btScalar totalVolume = 0;
  for (ColliderRec* c : b.solids) {
    const glm::vec3 cs = safeScale(c->collider->transform().lossyScale());
    if (c->shapeDirty || !c->shape || c->lastScale != cs) buildShape(*c, cs, false);
    c->trigger = false;
    const btTransform r = relativePose(t, c->collider->transform(), c->collider->center());
    // Pushed before the shape check so that rel stays parallel to solids even when a collider has
    // no shape.
    rel.push_back(r);
    if (!c->shape) continue;
    btVector3 mn, mx;
    c->shape->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 e = mx - mn;
    // Each collider weighs in by the volume of its bounding box. Boxes of 1 and 3 cubic metres at
    // x 0 and 2 put the centre at 6 / 4 = 1.5. The floor lets a flat shape still count and keeps
    // the divisor above zero.
    const btScalar v = std::max(e.x() * e.y() * e.z(), btScalar(1e-6));
    weighted += r.getOrigin() * v;
    totalVolume += v;
  }
  if (body.m_centerOfMassSet)
    b.comLocal = toBt(body.m_centerOfMass * scale);
  else
    b.comLocal = totalVolume > 0 ? weighted / totalVolume : btVector3(0, 0, 0);

  float friction = 0.6f, restitution = 0.0f;
  bool haveShape = false;
  for (size_t i = 0; i < b.solids.size(); ++i) {
    ColliderRec* c = b.solids[i];
    // Keep child indices equal to list indices: a collider without a shape gets an empty child.
    btTransform child = rel[i];
    // Bullet treats a body's origin as its centre of mass, so the children are shifted to put that
    // centre at zero.
    child.setOrigin(child.getOrigin() - b.comLocal);
    if (c->shape) {
      b.compound->addChildShape(child, c->shape.get());
      // A body has one friction and one restitution; the first solid with a shape supplies both.
      if (!haveShape) {
        friction = c->collider->friction();
        restitution = c->collider->restitution();
      }
      haveShape = true;
    } else {
      if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
      b.compound->addChildShape(child, b.empty.get());
    }
  }

  b.kinematic = body.m_kinematic;
  // Bullet takes mass 0 to mean a body that forces cannot move.
  const btScalar mass = b.kinematic ? 0 : body.m_mass;
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic) {
    if (haveShape) b.compound->calculateLocalInertia(mass, inertia);
    // A zero inertia would leave an axis unable to turn under torque. For mass 1000 the fallback
    // is 0.4 * 1000 * 0.0625 = 25; the negated test below also catches NaN.
    const btScalar fallback = 0.4f * mass * 0.25f * 0.25f; // a 0.25 m ball
    for (int i = 0; i < 3; ++i)
      if (!(inertia[i] > 0)) inertia[i] = fallback;
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
  info.m_friction = friction;
  info.m_restitution = restitution;
  info.m_linearDamping = std::clamp(body.m_drag, 0.0f, 1.0f);
  info.m_angularDamping = std::clamp(body.m_angularDrag, 0.0f, 1.0f);
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  // Bullet's pose is that of the mass centre, so the local offset is rotated and added to the
  // object's position. writeBodyPoses undoes this.
  info.m_startWorldTransform = btTransform(toBt(rot), toBt(pos + rot * toGlm(b.comLocal)));
  b.rb = std::make_unique<btRigidBody>(info);
  // Ray and contact code gets back to the record through this tag. Its collider stays null because
  // one compound can hold several.
  b.ownerTag.body = &b;
  b.ownerTag.collider = nullptr;
  b.rb->setUserPointer(&b.ownerTag);
  // Without a shape the body still moves under forces but pushes against nothing.
  if (!haveShape) b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // These flags must be set before addRigidBody, which puts bodies still marked static to sleep.
  if (b.kinematic) {
    // Mass 0 made Bullet mark it static; it is kinematic instead (moved by its transform).
    b.rb->setCollisionFlags((b.rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    b.rb->setActivationState(DISABLE_DEACTIVATION);
  } else {
    b.rb->setLinearVelocity(toBt(linVel));
    b.rb->setAngularVelocity(toBt(angVel));
    // Has to precede addRigidBody, which otherwise assigns the world's gravity to the body.
    if (!body.m_useGravity) b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Fast small bodies must not pass through thin walls within one step.
    if (haveShape) {
      btVector3 mn, mx;
      b.compound->getAabb(btTransform::getIdentity(), mn, mx);
      const btVector3 e = (mx - mn) * 0.5f;
      // The smallest half extent sets the limit: (1, 0.5, 2) turns on swept testing once a step
      // moves the body more than 0.5, with a sphere of radius 0.4. The 0.02 floor keeps the
      // threshold above zero, which would switch the test off.
      const btScalar r = std::max(std::min({e.x(), e.y(), e.z()}), btScalar(0.02));
      b.rb->setCcdMotionThreshold(r);
      b.rb->setCcdSweptSphereRadius(r * 0.8f);
    }
  }
  world.addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  if (!b.kinematic && !body.m_useGravity) b.rb->setGravity(btVector3(0, 0, 0));
  if (!b.kinematic) {
    // Forces queued on the component are handed over once and then cleared; for a kinematic body
    // they are dropped.
    b.rb->applyCentralForce(toBt(body.m_pending.force));
    b.rb->applyTorque(toBt(body.m_pending.torque));
  }
  body.m_pending = {};
  // On a kinematic body the request stays set, so a later rebuild as a dynamic one still honours
  // it.
  if (body.m_sleepRequested && !b.kinematic) {
    b.rb->setActivationState(ISLAND_SLEEPING);
    body.m_sleepRequested = false;
  }
  b.inWorld = true;

  // Triggers ride along as their own objects.
  for (ColliderRec* c : b.triggers) {
    const glm::vec3 cs = safeScale(c->collider->transform().lossyScale());
    if (c->shapeDirty || !c->shape || c->lastScale != cs) buildShape(*c, cs, false);
    c->object.reset();
    c->trigger = true;
    // A trigger without a shape gets no object, and placeAttachedTriggers skips it.
    if (!c->shape) continue;
    btTransform r = relativePose(t, c->collider->transform(), c->collider->center());
    r.setOrigin(r.getOrigin() - b.comLocal);
    // Measured from the mass centre, so multiplying by the body's Bullet transform gives the
    // trigger's world pose directly.
    c->localToBody = r;
    c->object = std::make_unique<btCollisionObject>();
    c->object->setCollisionShape(c->shape.get());
    c->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    c->object->setActivationState(DISABLE_DEACTIVATION);
    c->ownerTag.body = &b;
    c->ownerTag.collider = c;
    c->object->setUserPointer(&c->ownerTag);
    c->object->setWorldTransform(b.rb->getWorldTransform() * r);
    world.addCollisionObject(c->object.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
    c->inWorld = true;
  }
  b.dirty = false;
}

// Has three outcomes: return early when nothing changed, move the existing object when only the
// pose did, or build a new one. The cheap checks come first because sync calls this for each
// unowned collider.
void PhysicsSystem::Impl::placeStatic(ColliderRec& c, bool force) {
  const Transform& t = c.collider->transform();
  // Most static colliders never move: nothing set on their transforms, nothing to check.
  const std::uint64_t stamp = t.worldChangeStamp();
  if (!force && !c.shapeDirty && stamp <= c.seenStamp && c.trigger == c.collider->isTrigger()) return;
  c.seenStamp = stamp;
  const glm::vec3 scale = safeScale(t.lossyScale());
  const glm::vec3 pos = t.position();
  const glm::quat rot = t.rotation();
  const bool rebuild =
      force || c.shapeDirty || !c.object || c.lastScale != scale || c.trigger != c.collider->isTrigger();
  // The stamp can advance although the resulting pose is the same, for instance when a value is
  // set to what it already was.
  if (!rebuild && pos == c.lastPos && rot == c.lastRot) return;
  // A sum is finite only if no term is NaN or infinite, so one test covers the three scale
  // components.
  if (!finitePose(pos, rot) || !std::isfinite(scale.x + scale.y + scale.z)) {
    if (!c.object && !c.badPoseLogged)
      logWarn("collider on \"{}\" has a pose that is not a number; it is left out", c.collider->gameObject().name());
    c.badPoseLogged = true;
    return; // a placed one stays where it was
  }
  c.lastPos = pos;
  c.lastRot = rot;
  const btTransform pose(toBt(rot), toBt(pos + rot * (c.collider->center() * scale)));
  if (!rebuild) {
    c.object->setWorldTransform(pose);
    if (c.inWorld) {
      // The object normally sleeps and the step skips its bounds, so they must be refreshed here
      // or the broadphase would keep the old place.
      world.updateSingleAabb(c.object.get());
      // Awake for the next step, so bodies asleep against it see it move.
      c.object->setActivationState(ACTIVE_TAG);
      // An id is kept instead of a pointer, as the collider may be gone by the time sleepStatics
      // looks it up.
      wokenStatics.push_back(c.id);
    }
    return;
  }
  removeFromWorld(c);
  c.object.reset();
  buildShape(c, scale, true);
  c.trigger = c.collider->isTrigger();
  if (!c.shape) return;
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  c.object->setFriction(c.collider->friction());
  c.object->setRestitution(c.collider->restitution());
  c.ownerTag.body = nullptr;
  c.ownerTag.collider = &c;
  c.object->setUserPointer(&c.ownerTag);
  c.object->setWorldTransform(pose);
  world.addCollisionObject(c.object.get(),
                           c.trigger ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter);
  // Asleep, as Bullet keeps its own static bodies: the step then skips its bounds.
  c.object->setActivationState(ISLAND_SLEEPING);
  c.inWorld = true;
}

// Ends the waking done by placeStatic, so it belongs after the step that was meant to see the
// move. Colliders that have since disappeared, lost their object or joined a body are passed over.
void PhysicsSystem::Impl::sleepStatics() {
  for (int id : wokenStatics)
    if (ColliderRec* c = colliderById(id); c && c->object && !c->owner) c->object->setActivationState(ISLAND_SLEEPING);
  wokenStatics.clear();
}

// Attached triggers are separate collision objects that Bullet does not move with the body, so
// this must follow each change of the body's pose.
void PhysicsSystem::Impl::placeAttachedTriggers(BodyRec& b) {
  for (ColliderRec* c : b.triggers)
    if (c->object && c->inWorld) {
      c->object->setWorldTransform(b.rb->getWorldTransform() * c->localToBody);
      world.updateSingleAabb(c->object.get());
    }
}

void PhysicsSystem::Impl::readBodyPoses() {
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (!b.inWorld) continue;
    const Transform& t = b.body->transform();
    const std::uint64_t stamp = t.worldChangeStamp();
    // Nothing was set on the transform since the last look, so the pose comparison can be skipped.
    if (stamp <= b.seenStamp) {
      placeAttachedTriggers(b);
      continue;
    }
    b.seenStamp = stamp;
    const glm::vec3 pos = t.position();
    const glm::quat rot = t.rotation();
    // NaN compares unequal even to itself, so a broken pose always gets past the inequality and
    // reaches the finite check.
    if ((pos != b.lastPos || rot != b.lastRot) && !finitePose(pos, rot)) {
      // A broken pose would poison the broadphase: keep the last good one.
      logWarn("\"{}\" was given a position or rotation that is not a number; it stays where it was",
              b.body->gameObject().name());
      b.body->transform().setRotation(b.lastRot);
      b.body->transform().setPosition(b.lastPos);
      // Read back after the setters, since conversion through a parent may round; otherwise the
      // next pass could take the difference for a teleport.
      b.lastPos = b.body->transform().position();
      b.lastRot = b.body->transform().rotation();
      b.seenStamp = t.worldChangeStamp();
    } else if (pos != b.lastPos || rot != b.lastRot) {
      // Game code moved the object: the body follows (a teleport for dynamic ones).
      b.lastPos = pos;
      b.lastRot = rot;
      const btTransform pose(toBt(rot), toBt(pos + rot * toGlm(b.comLocal)));
      // Both transforms are set so that no interpolation runs between the old place and the new
      // one. Velocity is untouched: a teleported dynamic body keeps moving as before.
      b.rb->setWorldTransform(pose);
      b.rb->setInterpolationWorldTransform(pose);
      // A sleeping body would otherwise hang at its new place without falling.
      if (!b.kinematic) b.rb->activate(true);
      world.updateSingleAabb(b.rb.get());
    }
    placeAttachedTriggers(b);
  }
}

void PhysicsSystem::Impl::writeBodyPoses() {
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    // Kinematic bodies are driven by their transforms, and sleeping ones have not moved, so
    // neither has anything to write.
    if (!b.inWorld || b.kinematic || !b.rb->isActive()) continue;
    const btTransform& w = b.rb->getWorldTransform();
    const glm::quat rot = toGlm(w.getRotation());
    Transform& t = b.body->transform();
    t.setRotation(rot);
    // Goes from mass centre back to object origin: with no rotation, a centre at height 1.2 and
    // comLocal 0.5 up put the object at 0.7.
    t.setPosition(toGlm(w.getOrigin()) - rot * toGlm(b.comLocal));
    // Read back: the parent conversion rounds, and only game code's changes count as teleports.
    b.lastPos = t.position();
    b.lastRot = t.rotation();
    // Taken after the setters, so readBodyPoses does not mistake this write for one by game code.
    b.seenStamp = t.worldChangeStamp();
    world.updateSingleAabb(b.rb.get());
    placeAttachedTriggers(b);
  }
}

// The order matters: owners first, since they decide which bodies are dirty; then rebuilds, so
// that readBodyPoses works on current bodies; static colliders last.
void PhysicsSystem::Impl::sync() {
  if (structureDirty) {
    structureDirty = false;
    resolveOwners();
  }
  for (auto& b : bodies) {
    // Scale is baked into the shapes, so a new one needs a rebuild, while a mere move is left to
    // readBodyPoses. The stamp is checked first to avoid computing the scale of objects that were
    // not touched.
    if (!b->dirty && b->inWorld && b->body->transform().worldChangeStamp() > b->seenStamp &&
        b->body->transform().lossyScale() != b->lastScale)
      b->dirty = true;
    if (b->dirty) rebuildBody(*b);
  }
  readBodyPoses();
  for (auto& c : colliders)
    if (!c->owner) placeStatic(*c, false);
}

} // namespace engine
