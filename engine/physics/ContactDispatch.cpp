// Contact pairs from Bullet's manifolds, compared step to step, delivered as
// enter/stay/exit events in collider registration order.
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

} // namespace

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
  std::stable_sort(out.begin(), out.end(), [](const ContactPair& x, const ContactPair& y) {
    return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
  });
  out.erase(std::unique(out.begin(), out.end(),
                        [](const ContactPair& x, const ContactPair& y) { return x.idA == y.idA && x.idB == y.idB; }),
            out.end());
}

void PhysicsSystem::Impl::deliver(std::vector<ContactPair>& next) {
  if (pairs.empty() && next.empty()) return;
  events.clear();
  size_t i = 0, j = 0;
  auto less = [](const ContactPair& x, const ContactPair& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; };
  while (i < pairs.size() || j < next.size()) {
    if (j == next.size() || (i < pairs.size() && less(pairs[i], next[j]))) {
      events.push_back({pairs[i++], ContactPhase::Exit});
    } else if (i == pairs.size() || less(next[j], pairs[i])) {
      events.push_back({next[j++], ContactPhase::Enter});
    } else {
      events.push_back({next[j++], ContactPhase::Stay});
      ++i;
    }
  }
  std::swap(pairs, next); // the old list's storage holds the next step's
  ++delivering;
  // By index: a hook that ends pairs appends to pendingExits, never to events.
  for (size_t k = 0; k < events.size(); ++k) {
    const ContactEvent e = events[k];
    // A hook may have removed either collider since the list was made.
    if (e.phase != ContactPhase::Exit) {
      auto it = std::lower_bound(pairs.begin(), pairs.end(), e.pair, less);
      if (it == pairs.end() || it->idA != e.pair.idA || it->idB != e.pair.idB) continue;
    } else if (!colliderById(e.pair.idA) && !colliderById(e.pair.idB)) {
      // Both gone: nobody is left to tell. One gone (destroyed by a hook): its
      // memory lasts to the end of the frame, so the other side still hears.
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
    for (const ContactPair& p : exits) sendEvent(p, ContactPhase::Exit);
    --delivering;
  }
}

namespace {

using Hook = void (Behaviour::*)(const ContactInfo&);

/// The behaviour a component is, when it may want this contact step.
Behaviour* listener(Component* c, Behaviour::Hook bit) {
  if (!c || !c->isBehaviour()) return nullptr;
  auto* b = static_cast<Behaviour*>(c);
  return !b->hookIsEmpty(bit) && b->isActiveAndEnabled() ? b : nullptr;
}

bool anyListener(const GameObject& object, Behaviour::Hook bit) {
  for (const auto& c : object.components())
    if (listener(c.get(), bit)) return true;
  return false;
}

void callHooks(GameObject& object, Hook hook, Behaviour::Hook bit, const ContactInfo& info) {
  // Index loop: a hook may add components.
  for (size_t i = 0; i < object.components().size(); ++i)
    if (Behaviour* b = listener(object.components()[i].get(), bit)) (b->*hook)(info);
}

// A contact step: the behaviour's hook and its bit in the empty-hook set.
struct Step {
  Hook call;
  Behaviour::Hook bit;
};

Step stepFor(bool trigger, int phase) {
  static constexpr Step triggers[] = {{&Behaviour::onTriggerEnter, Behaviour::kTriggerEnter},
                                      {&Behaviour::onTriggerStay, Behaviour::kTriggerStay},
                                      {&Behaviour::onTriggerExit, Behaviour::kTriggerExit}};
  static constexpr Step collisions[] = {{&Behaviour::onCollisionEnter, Behaviour::kCollisionEnter},
                                        {&Behaviour::onCollisionStay, Behaviour::kCollisionStay},
                                        {&Behaviour::onCollisionExit, Behaviour::kCollisionExit}};
  return trigger ? triggers[phase] : collisions[phase];
}

glm::vec3 velocityAt(RigidBody* body, glm::vec3 point) {
  return body && !body->isKinematic() ? body->pointVelocity(point) : glm::vec3(0.0f);
}

} // namespace

void PhysicsSystem::Impl::sendEvent(const ContactPair& p, ContactPhase phase) {
  const Step step = stepFor(p.trigger, static_cast<int>(phase));
  auto side = [&](Collider* self, RigidBody* selfBody, Collider* other, RigidBody* otherBody, glm::vec3 normal) {
    GameObject& own = self->gameObject();
    GameObject* bodyObject = selfBody && &selfBody->gameObject() != &own ? &selfBody->gameObject() : nullptr;
    // Nobody on either object listens: no event to build.
    if (!anyListener(own, step.bit) && !(bodyObject && anyListener(*bodyObject, step.bit))) return;
    ContactInfo info;
    info.collider = other;
    info.gameObject = &other->gameObject();
    info.tag = other->gameObject().tag();
    info.rigidBody = otherBody;
    info.thisCollider = self;
    info.point = p.point;
    info.normal = normal;
    if (phase != ContactPhase::Exit)
      info.relativeVelocity = velocityAt(selfBody, p.point) - velocityAt(otherBody, p.point);
    callHooks(own, step.call, step.bit, info);
    if (bodyObject) callHooks(*bodyObject, step.call, step.bit, info);
  };
  side(p.a, p.bodyA, p.b, p.bodyB, p.normalOnB);
  side(p.b, p.bodyB, p.a, p.bodyA, -p.normalOnB);
}

} // namespace engine
