/*
 * Keeps a record for each registered body and collider, and steps the Bullet world built from
 * them. Adding, removing or changing a component edits records and sets dirty flags; shapes are
 * rebuilt before the next step. A fixed step syncs the scene in, drives the wheels, steps Bullet,
 * writes poses back and then delivers contacts, so hooks see the new transforms. Bodies, colliders
 * and wheels draw ids from one growing counter. Removal ends contact pairs first, while the
 * records they refer to still exist.
 */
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

/// Which pairs of objects are tested at all.
struct PairFilter : btOverlapFilterCallback {
  // Bullet asks this for pairs whose bounding boxes overlap. After the early rejections one side
  // must be dynamic or a trigger: a kinematic body is tested against a static trigger but not
  // against a static solid.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const auto* w0 = o0 ? static_cast<const ObjectOwner*>(o0->getUserPointer()) : nullptr;
    const auto* w1 = o1 ? static_cast<const ObjectOwner*>(o1->getUserPointer()) : nullptr;
    if (!w0 || !w1) return true;
    if (w0->body && w0->body == w1->body) return false; // a car never meets itself
    // Comes before the trigger test, so a static trigger does not report static solids.
    if (!w0->body && !w1->body) return false;           // two static colliders
    const bool t0 = w0->collider && w0->collider->trigger;
    const bool t1 = w1->collider && w1->collider->trigger;
    if (t0 && t1) return false;
    const bool dyn0 = w0->body && !w0->body->kinematic;
    const bool dyn1 = w1->body && !w1->body->kinematic;
    return dyn0 || dyn1 || t0 || t1;
  }
};

} // namespace

// ---- Impl ---------------------------------------------------------------

PhysicsSystem::Impl::Impl() : filter(std::make_unique<PairFilter>()) {
  world.setGravity(btVector3(0, -9.81f, 0));
  // The world holds a raw pointer; filter is declared before world and is therefore destroyed
  // after it.
  world.getPairCache()->setOverlapFilterCallback(filter.get());
  world.setForceUpdateAllAabbs(false); // static colliders are refreshed when they move
}

// The records are declared after the world, so they are destroyed before it. Their Bullet objects
// have to leave the world first, or it would be left with dangling pointers.
PhysicsSystem::Impl::~Impl() {
  for (auto& c : colliders) removeFromWorld(*c);
  for (auto& b : bodies) removeFromWorld(*b);
}

BodyRec* PhysicsSystem::Impl::findBody(const RigidBody& b) const { return static_cast<BodyRec*>(b.m_internal); }

ColliderRec* PhysicsSystem::Impl::findCollider(const Collider& c) const { return colliderById(c.m_id); }

// Binary search, which needs ascending ids: new records are appended with a larger id, and erasing
// keeps the order. An id that is no longer registered gives null.
ColliderRec* PhysicsSystem::Impl::colliderById(int id) const {
  auto it = std::lower_bound(colliders.begin(), colliders.end(), id, [](const auto& r, int v) { return r->id < v; });
  return it != colliders.end() && (*it)->id == id ? it->get() : nullptr;
}

// Walks from the collider's own object up to the root and takes the first registered body. An
// unregistered one has no record, so it is passed over and a body further up can own the collider.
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
  // Solids are kept in compound child order, so child 2 is solids[2].
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < w->body->solids.size())
    return w->body->solids[static_cast<size_t>(childIndex)];
  // An index that names no child, such as -1, falls back to the first solid.
  return w->body->solids.front();
}

void PhysicsSystem::Impl::removeFromWorld(ColliderRec& c) {
  if (c.inWorld && c.object) world.removeCollisionObject(c.object.get());
  c.inWorld = false;
}

void PhysicsSystem::Impl::removeFromWorld(BodyRec& b) {
  // Triggers are separate Bullet objects; removing the rigid body alone would leave them in the
  // world.
  for (ColliderRec* t : b.triggers) removeFromWorld(*t);
  if (b.inWorld && b.rb) world.removeRigidBody(b.rb.get());
  b.inWorld = false;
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
  // Bullet bodies carry their own gravity, and the world's setter passes a new value on only to
  // active ones, so sleeping bodies need this loop.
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
  // With zero substeps Bullet takes one step of exactly dt and carries no leftover time into the
  // next call.
  w.world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
  w.sleepStatics();
  ++w.steps;
  w.writeBodyPoses();
  w.collectContacts(w.nextPairs);
  w.deliver(w.nextPairs);
}

void PhysicsSystem::objectDestroyed(Engine&, GameObject& object) {
  // Components normally leave through their disable step; this catches the rest silently.
  Impl& w = *m_impl;
  // Matches are gathered first because removeCollider erases from the list being searched.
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
  // Copies the motion back to the component before the Bullet body that holds it is destroyed.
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
      // Frees an attached trigger's Bullet object, which is why the body and its triggers are
      // taken out of the world above.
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
  // Registering again gives a new, larger id, which moves the collider to the end of the contact
  // delivery order.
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
  // Sends the exits at once, or queues them while a contact hook is running.
  w.endPairsOf(rec, nullptr);
  w.removeFromWorld(*rec);
  if (BodyRec* owner = rec->owner) {
    // The body's compound shape holds this collider's shape: take the body out
    // until its rebuild before the next step, keeping its motion.
    if (owner->inWorld && owner->rb &&
        std::find(owner->solids.begin(), owner->solids.end(), rec) != owner->solids.end()) {
      owner->body->m_velocity = toGlm(owner->rb->getLinearVelocity());
      owner->body->m_angularVelocity = toGlm(owner->rb->getAngularVelocity());
      w.removeFromWorld(*owner);
    }
    // A trigger is not in the compound, so removing one leaves the body in the world, though still
    // marked for rebuild.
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
  // Wheels have no record: the list points at the component itself, so it must be removed before
  // the component is destroyed.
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
    // The owner's compound holds this shape, so the body has to be rebuilt as well.
    if (rec->owner) rec->owner->dirty = true;
    m_impl->structureDirty = true;
  }
}

void PhysicsSystem::markDirty(RigidBody& body) {
  // An unregistered body has no record, and the call then does nothing; a new record starts out
  // dirty anyway.
  if (BodyRec* rec = m_impl->findBody(body)) rec->dirty = true;
}

void PhysicsSystem::kinematicChanged(RigidBody& body) {
  // Rebuilt before the next step; pairs that a kinematic body cannot have
  // (against static and kinematic solids) then end with exit events.
  markDirty(body);
}

} // namespace engine
