/*
 * Gives physics tests an engine of their own, short helpers that place still, moving and trigger
 * boxes in it, and a fixed frame to advance it by. Contact callbacks become strings that a test
 * can compare in order, while the repeated stay callbacks are merely counted. The set-up step has
 * to run before `physics` is used, so a derived fixture that overrides it calls this one first.
 */
#pragma once
// A physics world for tests: objects made in a few lines, stepped at 60 Hz,
// and a behaviour that writes down every contact event it receives.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactInfo.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

/// Records "enter trigger Tag" style lines.
class ContactLog : public engine::Behaviour {
public:
  std::vector<std::string> lines;
  void onTriggerEnter(const engine::ContactInfo& c) override { add("enter trigger", c); }
  void onTriggerExit(const engine::ContactInfo& c) override { add("exit trigger", c); }
  void onCollisionEnter(const engine::ContactInfo& c) override { add("enter collision", c); }
  void onCollisionExit(const engine::ContactInfo& c) override { add("exit collision", c); }
  void onTriggerStay(const engine::ContactInfo&) override { ++stays; }
  void onCollisionStay(const engine::ContactInfo&) override { ++stays; }
  int stays = 0;

private:
  // Returns void because the gtest assertions leave the function on failure; a contact without a
  // collider then adds no line instead of being dereferenced.
  void add(const char* what, const engine::ContactInfo& c) {
    ASSERT_NE(c.collider, nullptr);
    ASSERT_EQ(c.gameObject, &c.collider->gameObject());
    lines.push_back(std::string(what) + " " + c.tag);
  }
};

class PhysicsFixture : public ::testing::Test {
protected:
  void SetUp() override { physics = &engine::PhysicsSystem::of(e); }

  engine::GameObject& floor(const char* tag = "Untagged") {
    engine::GameObject& g = e.createObject("Floor");
    g.setTag(tag);
    // The box is 1 high, so centring it at -0.5 puts its top face at y = 0.
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<engine::BoxCollider>(glm::vec3(100, 1, 100));
    return g;
  }
  engine::GameObject& box(const char* name, glm::vec3 at, bool dynamic, glm::vec3 size = glm::vec3(1)) {
    engine::GameObject& o = e.createObject(name);
    // The name doubles as the tag, so logs and wheel hits can be matched by it.
    o.setTag(name);
    o.transform().setPosition(at);
    if (dynamic) o.addComponent<engine::RigidBody>(10.0f);
    o.addComponent<engine::BoxCollider>(size);
    return o;
  }
  engine::GameObject& trigger(const char* name, glm::vec3 at, glm::vec3 size) {
    engine::GameObject& o = e.createObject(name);
    o.setTag(name);
    o.transform().setPosition(at);
    o.addComponent<engine::BoxCollider>(size).setTrigger(true);
    return o;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) e.step(1.0 / 60.0);
  }

  engine::Engine e;
  // Borrowed from `e`, and null until SetUp has run.
  engine::PhysicsSystem* physics = nullptr;
};

} // namespace physics_test
