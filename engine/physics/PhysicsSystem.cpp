#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactInfo.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>

namespace engine {

namespace {

// Bullet reports points slightly apart as part of a manifold; only these count as touching.
constexpr float kCollisionSlop = 0.01f;
constexpr float kTriggerSlop = 0.0f;
// A car crawling into its parking place must not fall asleep.
constexpr float kSleepLinear = 0.02f;
constexpr float kSleepAngular = 0.02f;

/// Which pairs of objects are tested at all.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const auto* w0 = o0 ? static_cast<const ObjectOwner*>(o0->getUserPointer()) : nullptr;
    const auto* w1 = o1 ? static_cast<const ObjectOwner*>(o1->getUserPointer()) : nullptr;
    if (!w0 || !w1) return true;
    if (w0->body && w0->body == w1->body) return false; // a car never meets itself
    if (!w0->body && !w1->body) return false;           // two static colliders
    const bool t0 = w0->collider && w0->collider->trigger;
    const bool t1 = w1->collider && w1->collider->trigger;
    if (t0 && t1) return false;
    const bool dyn0 = w0->body && !w0->body->kinematic;
    const bool dyn1 = w1->body && !w1->body->kinematic;
    return dyn0 || dyn1 || t0 || t1;
  }
};

glm::vec3 safeScale(glm::vec3 s) { return glm::max(glm::abs(s), glm::vec3(0.001f)); }

/// Pose of `child` relative to `base` (world positions, rotation only).
btTransform relativePose(const Transform& base, const Transform& child, glm::vec3 childCenter) {
  const glm::quat br = base.rotation();
  const glm::quat cr = child.rotation();
  const glm::vec3 cpos = child.position() + cr * (childCenter * safeScale(child.lossyScale()));
  const glm::quat inv = glm::inverse(br);
  return btTransform(toBt(glm::normalize(inv * cr)), toBt(inv * (cpos - base.position())));
}

} // namespace

// ---- Impl ---------------------------------------------------------------

PhysicsSystem::Impl::Impl() : filter(std::make_unique<PairFilter>()) {
  world.setGravity(btVector3(0, -9.81f, 0));
  world.getPairCache()->setOverlapFilterCallback(filter.get());
  world.setForceUpdateAllAabbs(false); // static colliders are refreshed when they move
}

PhysicsSystem::Impl::~Impl() {
  for (auto& c : colliders) removeFromWorld(*c);
  for (auto& b : bodies) removeFromWorld(*b);
}

BodyRec* PhysicsSystem::Impl::findBody(const RigidBody& b) const { return static_cast<BodyRec*>(b.m_internal); }

ColliderRec* PhysicsSystem::Impl::findCollider(const Collider& c) const { return colliderById(c.m_id); }

ColliderRec* PhysicsSystem::Impl::colliderById(int id) const {
  auto it = std::lower_bound(colliders.begin(), colliders.end(), id, [](const auto& r, int v) { return r->id < v; });
  return it != colliders.end() && (*it)->id == id ? it->get() : nullptr;
}

BodyRec* PhysicsSystem::Impl::ownerFor(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().getComponent<RigidBody>(); rb && rb->m_internal) return findBody(*rb);
  return nullptr;
}

BodyRec* PhysicsSystem::Impl::ownerFor(const WheelCollider& w) const {
  for (const Transform* t = &w.transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().getComponent<RigidBody>(); rb && rb->m_internal) return findBody(*rb);
  return nullptr;
}

ColliderRec* PhysicsSystem::Impl::colliderOf(const btCollisionObject* o, int childIndex) const {
  const auto* w = o ? static_cast<const ObjectOwner*>(o->getUserPointer()) : nullptr;
  if (!w) return nullptr;
  if (w->collider) return w->collider;
  if (!w->body || w->body->solids.empty()) return nullptr;
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < w->body->solids.size())
    return w->body->solids[static_cast<size_t>(childIndex)];
  return w->body->solids.front();
}

void PhysicsSystem::Impl::removeFromWorld(ColliderRec& c) {
  if (c.inWorld && c.object) world.removeCollisionObject(c.object.get());
  c.inWorld = false;
}

void PhysicsSystem::Impl::removeFromWorld(BodyRec& b) {
  for (ColliderRec* t : b.triggers) removeFromWorld(*t);
  if (b.inWorld && b.rb) world.removeRigidBody(b.rb.get());
  b.inWorld = false;
}

void PhysicsSystem::Impl::resolveOwners() {
  // Lists are rebuilt in registration order; a body whose lists change is rebuilt.
  std::vector<std::pair<std::vector<ColliderRec*>, std::vector<ColliderRec*>>> old;
  old.reserve(bodies.size());
  for (auto& b : bodies) {
    old.emplace_back(std::move(b->solids), std::move(b->triggers));
    b->solids.clear();
    b->triggers.clear();
    b->wheels.clear();
  }
  for (auto& c : colliders) {
    BodyRec* want = ownerFor(*c->collider);
    if (want && c->collider->kind() == Collider::Kind::Mesh) {
      if (c->owner != want)
        logWarn("mesh collider on \"{}\" sits on a moving body; meshes are static only, so it is ignored",
                c->collider->gameObject().name());
      c->owner = want;
      c->collider->m_body = want->body;
      removeFromWorld(*c);
      continue;
    }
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
      if (c->collider->isTrigger()) want->triggers.push_back(c.get());
      else want->solids.push_back(c.get());
      if (c->shapeDirty || c->trigger != c->collider->isTrigger()) want->dirty = true;
    } else {
      placeStatic(*c, false);
    }
  }
  for (WheelCollider* w : wheels) {
    BodyRec* owner = ownerFor(*w);
    w->m_body = owner ? owner->body : nullptr;
    if (owner) owner->wheels.push_back(w);
  }
  for (size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i]->solids != old[i].first || bodies[i]->triggers != old[i].second) bodies[i]->dirty = true;
}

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

  const Transform& t = body.transform();
  const glm::vec3 pos = t.position();
  const glm::quat rot = t.rotation();
  const glm::vec3 scale = safeScale(t.lossyScale());
  b.lastPos = pos;
  b.lastRot = rot;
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
    rel.push_back(r);
    if (!c->shape) continue;
    btVector3 mn, mx;
    c->shape->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 e = mx - mn;
    const btScalar v = std::max(e.x() * e.y() * e.z(), btScalar(1e-6));
    weighted += r.getOrigin() * v;
    totalVolume += v;
  }
  if (body.m_centerOfMassSet) b.comLocal = toBt(body.m_centerOfMass * scale);
  else b.comLocal = totalVolume > 0 ? weighted / totalVolume : btVector3(0, 0, 0);

  float friction = 0.6f, restitution = 0.0f;
  bool haveShape = false;
  for (size_t i = 0; i < b.solids.size(); ++i) {
    ColliderRec* c = b.solids[i];
    // Keep child indices equal to list indices: a collider without a shape gets an empty child.
    btTransform child = rel[i];
    child.setOrigin(child.getOrigin() - b.comLocal);
    if (c->shape) {
      b.compound->addChildShape(child, c->shape.get());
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
  const btScalar mass = b.kinematic ? 0 : body.m_mass;
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic) {
    if (haveShape) b.compound->calculateLocalInertia(mass, inertia);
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
  info.m_startWorldTransform = btTransform(toBt(rot), toBt(pos + rot * toGlm(b.comLocal)));
  b.rb = std::make_unique<btRigidBody>(info);
  b.ownerTag.body = &b;
  b.ownerTag.collider = nullptr;
  b.rb->setUserPointer(&b.ownerTag);
  if (!haveShape) b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (b.kinematic) {
    // Mass 0 made Bullet mark it static; it is kinematic instead (moved by its transform).
    b.rb->setCollisionFlags((b.rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    b.rb->setActivationState(DISABLE_DEACTIVATION);
  } else {
    b.rb->setLinearVelocity(toBt(linVel));
    b.rb->setAngularVelocity(toBt(angVel));
    if (!body.m_useGravity) b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Fast small bodies must not pass through thin walls within one step.
    if (haveShape) {
      btVector3 mn, mx;
      b.compound->getAabb(btTransform::getIdentity(), mn, mx);
      const btVector3 e = (mx - mn) * 0.5f;
      const btScalar r = std::max(std::min({e.x(), e.y(), e.z()}), btScalar(0.02));
      b.rb->setCcdMotionThreshold(r);
      b.rb->setCcdSweptSphereRadius(r * 0.8f);
    }
  }
  world.addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  if (!b.kinematic && !body.m_useGravity) b.rb->setGravity(btVector3(0, 0, 0));
  if (!b.kinematic) {
    b.rb->applyCentralForce(toBt(body.m_pending.force));
    b.rb->applyTorque(toBt(body.m_pending.torque));
  }
  body.m_pending = {};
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
    if (!c->shape) continue;
    btTransform r = relativePose(t, c->collider->transform(), c->collider->center());
    r.setOrigin(r.getOrigin() - b.comLocal);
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

void PhysicsSystem::Impl::placeStatic(ColliderRec& c, bool force) {
  const Transform& t = c.collider->transform();
  const glm::vec3 scale = safeScale(t.lossyScale());
  const glm::vec3 pos = t.position();
  const glm::quat rot = t.rotation();
  const bool rebuild = force || c.shapeDirty || !c.object || c.lastScale != scale ||
                       c.trigger != c.collider->isTrigger();
  if (!rebuild && pos == c.lastPos && rot == c.lastRot) return;
  c.lastPos = pos;
  c.lastRot = rot;
  const btTransform pose(toBt(rot), toBt(pos + rot * (c.collider->center() * scale)));
  if (!rebuild) {
    c.object->setWorldTransform(pose);
    if (c.inWorld) world.updateSingleAabb(c.object.get());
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
  world.addCollisionObject(c.object.get(), c.trigger ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter);
  c.inWorld = true;
}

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
    const glm::vec3 pos = t.position();
    const glm::quat rot = t.rotation();
    if (pos != b.lastPos || rot != b.lastRot) {
      // Game code moved the object: the body follows (a teleport for dynamic ones).
      b.lastPos = pos;
      b.lastRot = rot;
      const btTransform pose(toBt(rot), toBt(pos + rot * toGlm(b.comLocal)));
      b.rb->setWorldTransform(pose);
      b.rb->setInterpolationWorldTransform(pose);
      if (!b.kinematic) b.rb->activate(true);
      world.updateSingleAabb(b.rb.get());
    }
    placeAttachedTriggers(b);
  }
}

void PhysicsSystem::Impl::writeBodyPoses() {
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (!b.inWorld || b.kinematic || !b.rb->isActive()) continue;
    const btTransform& w = b.rb->getWorldTransform();
    const glm::quat rot = toGlm(w.getRotation());
    Transform& t = b.body->transform();
    t.setRotation(rot);
    t.setPosition(toGlm(w.getOrigin()) - rot * toGlm(b.comLocal));
    // Read back: the parent conversion rounds, and only game code's changes count as teleports.
    b.lastPos = t.position();
    b.lastRot = t.rotation();
    world.updateSingleAabb(b.rb.get());
    placeAttachedTriggers(b);
  }
}

void PhysicsSystem::Impl::sync() {
  if (structureDirty) {
    structureDirty = false;
    resolveOwners();
  }
  for (auto& b : bodies) {
    if (!b->dirty && b->inWorld && b->body->transform().lossyScale() != b->lastScale) b->dirty = true;
    if (b->dirty) rebuildBody(*b);
  }
  readBodyPoses();
  for (auto& c : colliders)
    if (!c->owner) placeStatic(*c, false);
}

void PhysicsSystem::Impl::collectContacts(std::vector<ContactPair>& out) {
  out.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int np = m->getNumContacts();
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      ColliderRec* ca = colliderOf(m->getBody0(), pt.m_index0);
      ColliderRec* cb = colliderOf(m->getBody1(), pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      const bool trigger = ca->trigger || cb->trigger || ca->collider->isTrigger() || cb->collider->isTrigger();
      if (pt.getDistance() > (trigger ? kTriggerSlop : kCollisionSlop)) continue;
      ContactPair p;
      glm::vec3 normalOnB = toGlm(pt.m_normalWorldOnB);
      if (ca->id > cb->id) {
        std::swap(ca, cb);
        normalOnB = -normalOnB;
      }
      p.idA = ca->id;
      p.idB = cb->id;
      p.a = ca->collider;
      p.b = cb->collider;
      p.bodyA = ca->owner ? ca->owner->body : nullptr;
      p.bodyB = cb->owner ? cb->owner->body : nullptr;
      p.trigger = trigger;
      p.point = toGlm(pt.getPositionWorldOnB());
      p.normalOnB = normalOnB;
      out.push_back(p);
    }
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const ContactPair& x, const ContactPair& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; });
  out.erase(std::unique(out.begin(), out.end(),
                        [](const ContactPair& x, const ContactPair& y) { return x.idA == y.idA && x.idB == y.idB; }),
            out.end());
}

void PhysicsSystem::Impl::deliver(std::vector<ContactPair> next) {
  struct Event {
    ContactPair pair;
    Phase phase;
  };
  std::vector<Event> events;
  size_t i = 0, j = 0;
  auto less = [](const ContactPair& x, const ContactPair& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; };
  while (i < pairs.size() || j < next.size()) {
    if (j == next.size() || (i < pairs.size() && less(pairs[i], next[j]))) {
      events.push_back({pairs[i++], Phase::Exit});
    } else if (i == pairs.size() || less(next[j], pairs[i])) {
      events.push_back({next[j++], Phase::Enter});
    } else {
      events.push_back({next[j++], Phase::Stay});
      ++i;
    }
  }
  pairs = std::move(next);
  ++delivering;
  for (const Event& e : events) {
    // A hook may have removed either collider since the list was made.
    if (e.phase != Phase::Exit) {
      auto it = std::lower_bound(pairs.begin(), pairs.end(), e.pair, less);
      if (it == pairs.end() || it->idA != e.pair.idA || it->idB != e.pair.idB) continue;
    } else if (!colliderById(e.pair.idA) && !colliderById(e.pair.idB)) {
      continue;
    }
    sendEvent(e.pair, e.phase);
    flushExits();
  }
  --delivering;
}

void PhysicsSystem::Impl::endPairsOf(const ColliderRec* c, const BodyRec* b) {
  auto involved = [&](const ContactPair& p) {
    if (c && (p.idA == c->id || p.idB == c->id)) return true;
    if (b && (p.bodyA == b->body || p.bodyB == b->body)) return true;
    return false;
  };
  for (const ContactPair& p : pairs)
    if (involved(p)) pendingExits.push_back(p);
  std::erase_if(pairs, involved);
  if (delivering == 0) flushExits();
}

void PhysicsSystem::Impl::flushExits() {
  while (!pendingExits.empty()) {
    std::vector<ContactPair> exits = std::exchange(pendingExits, {});
    ++delivering;
    for (const ContactPair& p : exits) sendEvent(p, Phase::Exit);
    --delivering;
  }
}

namespace {

using Hook = void (Behaviour::*)(const ContactInfo&);

void callHooks(GameObject& object, Hook hook, const ContactInfo& info) {
  // Index loop: a hook may add components.
  for (size_t i = 0; i < object.components().size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
    if (b && b->isActiveAndEnabled()) (b->*hook)(info);
  }
}

Hook hookFor(bool trigger, int phase) {
  static constexpr Hook triggers[] = {&Behaviour::onTriggerEnter, &Behaviour::onTriggerStay, &Behaviour::onTriggerExit};
  static constexpr Hook collisions[] = {&Behaviour::onCollisionEnter, &Behaviour::onCollisionStay,
                                        &Behaviour::onCollisionExit};
  return trigger ? triggers[phase] : collisions[phase];
}

glm::vec3 velocityAt(RigidBody* body, glm::vec3 point) {
  return body && !body->isKinematic() ? body->pointVelocity(point) : glm::vec3(0.0f);
}

} // namespace

void PhysicsSystem::Impl::sendEvent(const ContactPair& p, Phase phase) {
  const Hook hook = hookFor(p.trigger, static_cast<int>(phase));
  auto side = [&](Collider* self, RigidBody* selfBody, Collider* other, RigidBody* otherBody, glm::vec3 normal) {
    ContactInfo info;
    info.collider = other;
    info.gameObject = &other->gameObject();
    info.tag = other->gameObject().tag();
    info.rigidBody = otherBody;
    info.thisCollider = self;
    info.point = p.point;
    info.normal = normal;
    if (phase != Phase::Exit) info.relativeVelocity = velocityAt(selfBody, p.point) - velocityAt(otherBody, p.point);
    GameObject& own = self->gameObject();
    callHooks(own, hook, info);
    if (selfBody && &selfBody->gameObject() != &own) callHooks(selfBody->gameObject(), hook, info);
  };
  side(p.a, p.bodyA, p.b, p.bodyB, p.normalOnB);
  side(p.b, p.bodyB, p.a, p.bodyA, -p.normalOnB);
}

// ---- PhysicsSystem ------------------------------------------------------

PhysicsSystem::PhysicsSystem() : m_impl(std::make_unique<Impl>()) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::of(Engine& engine) {
  if (auto* s = engine.system<PhysicsSystem>()) return *s;
  auto& s = engine.addSystem(std::make_unique<PhysicsSystem>());
  s.m_impl->engine = &engine;
  return s;
}

glm::vec3 PhysicsSystem::gravity() const { return toGlm(m_impl->world.getGravity()); }

void PhysicsSystem::setGravity(glm::vec3 g) {
  m_impl->world.setGravity(toBt(g));
  for (auto& b : m_impl->bodies)
    if (b->rb && !b->kinematic && b->body->useGravity()) b->rb->setGravity(toBt(g));
}

void PhysicsSystem::syncTransforms() { m_impl->sync(); }

int PhysicsSystem::bodyCount() const { return static_cast<int>(m_impl->bodies.size()); }
int PhysicsSystem::colliderCount() const { return static_cast<int>(m_impl->colliders.size()); }
int PhysicsSystem::wheelCount() const { return static_cast<int>(m_impl->wheels.size()); }
int PhysicsSystem::contactCount() const { return static_cast<int>(m_impl->pairs.size()); }
long long PhysicsSystem::stepCount() const { return m_impl->steps; }

void PhysicsSystem::fixedStep(Engine& engine, double dt) {
  Impl& w = *m_impl;
  w.engine = &engine;
  w.sync();
  w.stepWheels(static_cast<float>(dt));
  w.world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
  ++w.steps;
  w.writeBodyPoses();
  std::vector<ContactPair> next;
  w.collectContacts(next);
  w.deliver(std::move(next));
}

void PhysicsSystem::objectDestroyed(Engine&, GameObject& object) {
  // Components normally leave through their disable step; this catches the rest silently.
  Impl& w = *m_impl;
  std::vector<Collider*> colliders;
  for (auto& c : w.colliders)
    if (&c->collider->gameObject() == &object) colliders.push_back(c->collider);
  for (Collider* c : colliders) removeCollider(*c);
  std::vector<RigidBody*> bodies;
  for (auto& b : w.bodies)
    if (&b->body->gameObject() == &object) bodies.push_back(b->body);
  for (RigidBody* b : bodies) removeBody(*b);
  std::erase_if(w.wheels, [&](WheelCollider* wc) {
    if (&wc->gameObject() != &object) return false;
    wc->m_registered = false;
    return true;
  });
  for (WheelCollider* wc : w.wheels)
    if (wc->m_hit.gameObject == &object) {
      wc->m_hit = WheelHit{};
      wc->m_grounded = false;
    }
}

void PhysicsSystem::addBody(RigidBody& body) {
  Impl& w = *m_impl;
  if (body.m_internal) return;
  auto rec = std::make_unique<BodyRec>();
  rec->body = &body;
  rec->id = w.nextId++;
  body.m_id = rec->id;
  body.m_internal = rec.get();
  w.bodies.push_back(std::move(rec));
  w.structureDirty = true;
}

void PhysicsSystem::removeBody(RigidBody& body) {
  Impl& w = *m_impl;
  BodyRec* rec = w.findBody(body);
  if (!rec) return;
  if (rec->rb) {
    body.m_velocity = toGlm(rec->rb->getLinearVelocity());
    body.m_angularVelocity = toGlm(rec->rb->getAngularVelocity());
  }
  w.endPairsOf(nullptr, rec);
  w.removeFromWorld(*rec);
  for (auto& c : w.colliders)
    if (c->owner == rec) {
      c->owner = nullptr;
      c->collider->m_body = nullptr;
      c->object.reset();
      c->shapeDirty = true;
    }
  for (WheelCollider* wc : w.wheels)
    if (wc->m_body == &body) wc->m_body = nullptr;
  body.m_internal = nullptr;
  std::erase_if(w.bodies, [&](const auto& b) { return b.get() == rec; });
  w.structureDirty = true;
}

void PhysicsSystem::addCollider(Collider& collider) {
  Impl& w = *m_impl;
  if (collider.m_registered) return;
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &collider;
  rec->id = w.nextId++;
  collider.m_id = rec->id;
  collider.m_registered = true;
  w.colliders.push_back(std::move(rec));
  w.structureDirty = true;
}

void PhysicsSystem::removeCollider(Collider& collider) {
  Impl& w = *m_impl;
  ColliderRec* rec = w.findCollider(collider);
  if (!rec) return;
  w.endPairsOf(rec, nullptr);
  w.removeFromWorld(*rec);
  if (BodyRec* owner = rec->owner) {
    // The body's compound shape holds this collider's shape: take the body out
    // until its rebuild before the next step, keeping its motion.
    if (owner->inWorld && owner->rb && std::find(owner->solids.begin(), owner->solids.end(), rec) != owner->solids.end()) {
      owner->body->m_velocity = toGlm(owner->rb->getLinearVelocity());
      owner->body->m_angularVelocity = toGlm(owner->rb->getAngularVelocity());
      w.removeFromWorld(*owner);
    }
    std::erase(owner->solids, rec);
    std::erase(owner->triggers, rec);
    owner->dirty = true;
  }
  for (WheelCollider* wc : w.wheels)
    if (wc->m_hit.collider == &collider) {
      wc->m_hit = WheelHit{};
      wc->m_grounded = false;
    }
  collider.m_registered = false;
  collider.m_body = nullptr;
  std::erase_if(w.colliders, [&](const auto& c) { return c.get() == rec; });
  w.structureDirty = true;
}

void PhysicsSystem::addWheel(WheelCollider& wheel) {
  Impl& w = *m_impl;
  if (wheel.m_registered) return;
  wheel.m_registered = true;
  wheel.m_id = w.nextId++;
  w.wheels.push_back(&wheel);
  w.structureDirty = true;
}

void PhysicsSystem::removeWheel(WheelCollider& wheel) {
  Impl& w = *m_impl;
  if (!wheel.m_registered) return;
  wheel.m_registered = false;
  wheel.m_body = nullptr;
  wheel.m_grounded = false;
  wheel.m_hit = WheelHit{};
  std::erase(w.wheels, &wheel);
  w.structureDirty = true;
}

void PhysicsSystem::markDirty(Collider& collider) {
  if (ColliderRec* rec = m_impl->findCollider(collider)) {
    rec->shapeDirty = true;
    if (rec->owner) rec->owner->dirty = true;
    m_impl->structureDirty = true;
  }
}

void PhysicsSystem::markDirty(RigidBody& body) {
  if (BodyRec* rec = m_impl->findBody(body)) rec->dirty = true;
}

void PhysicsSystem::kinematicChanged(RigidBody& body) {
  // Rebuilt before the next step; pairs that a kinematic body cannot have
  // (against static and kinematic solids) then end with exit events.
  markDirty(body);
}

} // namespace engine
