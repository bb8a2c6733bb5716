// Contact and trigger events come in begin/end pairs, reach the right
// behaviours, and end cleanly when a body turns kinematic or an object goes.
#include "PhysicsFixture.h"

#include "engine/physics/Collider.h"

#include <cmath>
#include <limits>

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(PhysicsFixture, ABoxLandingOnTheFloorBeginsOneCollisionAndLiftingItEndsIt) {
  auto& f = floor("Ground");
  auto& floorLog = f.addComponent<ContactLog>();
  auto& b = box("Crate", {0, 2, 0}, true);
  auto& log = b.addComponent<ContactLog>();
  steps(120);
  EXPECT_EQ(log.lines, Lines{"enter collision Ground"});
  EXPECT_EQ(floorLog.lines, Lines{"enter collision Crate"});
  // Staying in touch is counted apart, so the list of lines holds only the beginning and the end
  // however long the crate rests.
  EXPECT_GT(log.stays, 10);
  b.transform().setPosition({0, 5, 0}); // a teleport
  steps(2);
  EXPECT_EQ(log.lines, (Lines{"enter collision Ground", "exit collision Ground"}));
  EXPECT_EQ(physics->contactCount(), 0);
}

TEST_F(PhysicsFixture, ABallFallingThroughATriggerIsReportedNotStopped) {
  auto& t = trigger("CheckPoint", {0, 3, 0}, {4, 0.5f, 4});
  auto& triggerLog = t.addComponent<ContactLog>();
  engine::GameObject& ball = e.createObject("Ball");
  // The object is named Ball but tagged Player, and it is the tag that the trigger's lines are
  // expected to carry.
  ball.setTag("Player");
  ball.transform().setPosition({0, 6, 0});
  auto& body = ball.addComponent<engine::RigidBody>(1.0f);
  ball.addComponent<engine::SphereCollider>(0.3f);
  auto& log = ball.addComponent<ContactLog>();
  steps(90);
  EXPECT_EQ(log.lines, (Lines{"enter trigger CheckPoint", "exit trigger CheckPoint"}));
  EXPECT_EQ(triggerLog.lines, (Lines{"enter trigger Player", "exit trigger Player"}));
  EXPECT_LT(ball.transform().position().y, 0.0f) << "a trigger is never pushed against";
  // Free fall from y 6 reaches about 10.8 m/s at y 0 under 9.81 m/s², already past the bound of
  // 10.
  EXPECT_LT(body.velocity().y, -10.0f);
}

TEST_F(PhysicsFixture, MakingARestingBodyKinematicEndsItsCollisionOnce) {
  floor("Ground");
  auto& b = box("Car", {0, 0.6f, 0}, true);
  auto& log = b.addComponent<ContactLog>();
  steps(30);
  ASSERT_EQ(log.lines, Lines{"enter collision Ground"});
  // Taken after the box has settled, so the exact comparison below covers only the kinematic
  // steps.
  const glm::vec3 at = b.transform().position();
  b.getComponent<engine::RigidBody>()->setKinematic(true);
  steps(30);
  EXPECT_EQ(log.lines, (Lines{"enter collision Ground", "exit collision Ground"}));
  EXPECT_EQ(b.transform().position(), at) << "a kinematic body stays where it is";
  // The way back must begin a new contact: the old one has ended, and the box has not moved from
  // the floor.
  b.getComponent<engine::RigidBody>()->setKinematic(false);
  steps(30);
  EXPECT_EQ(log.lines.back(), "enter collision Ground") << "dynamic again: it touches the floor again";
}

TEST_F(PhysicsFixture, AKinematicBodyStillMeetsTriggers) {
  auto& t = trigger("CheckPoint", {0, 0.5f, 0}, {3, 1, 3});
  auto& triggerLog = t.addComponent<ContactLog>();
  auto& b = box("Player", {0, 0.5f, 0}, true);
  // There is no floor in this scene; without gravity the box stays inside the trigger.
  b.getComponent<engine::RigidBody>()->setUseGravity(false);
  steps(3);
  ASSERT_EQ(triggerLog.lines, Lines{"enter trigger Player"});
  // The switch happens while the two overlap. An engine that drops and rebuilds the body's
  // contacts here would report an exit and a second enter, which the unchanged log rules out.
  b.getComponent<engine::RigidBody>()->setKinematic(true);
  steps(10);
  EXPECT_EQ(triggerLog.lines, Lines{"enter trigger Player"}) << "no exit and no second enter";
}

enum class Removal { Deactivate, Destroy, RemoveCollider };

// Joins the physics fixture with the parameter, so each way of leaving runs in a scene of its own.
class Leaving : public PhysicsFixture, public ::testing::WithParamInterface<Removal> {};

// The exit is checked straight after the removal, before any step, and the steps that follow must
// not report it again.
TEST_P(Leaving, AnObjectThatGoesEndsItsContactsAtOnce) {
  auto& t = trigger("CheckPoint", {0, 0.5f, 0}, {3, 1, 3});
  auto& triggerLog = t.addComponent<ContactLog>();
  auto& b = box("Player", {0, 0.5f, 0}, true);
  b.getComponent<engine::RigidBody>()->setUseGravity(false);
  steps(3);
  ASSERT_EQ(triggerLog.lines, Lines{"enter trigger Player"});
  switch (GetParam()) {
  case Removal::Deactivate:
    b.setActive(false);
    break;
  case Removal::Destroy:
    e.destroy(b);
    break;
  // Here the object and its body live on and only the shape goes, which must end the contact just
  // the same.
  case Removal::RemoveCollider:
    b.removeComponent(*b.getComponent<engine::BoxCollider>());
    break;
  }
  EXPECT_EQ(triggerLog.lines, (Lines{"enter trigger Player", "exit trigger Player"})) << "at once, not a frame later";
  steps(5); // frees the object; nothing may point at it any more
  EXPECT_EQ(triggerLog.lines.size(), 2u);
  EXPECT_EQ(physics->contactCount(), 0);
  // Only deactivation can be undone. After a destroy the steps above have freed the object, so b
  // must not be touched on that path.
  if (GetParam() == Removal::Deactivate) {
    b.setActive(true);
    steps(3);
    EXPECT_EQ(triggerLog.lines.back(), "enter trigger Player");
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, Leaving,
                         ::testing::Values(Removal::Deactivate, Removal::Destroy, Removal::RemoveCollider));

TEST_F(PhysicsFixture, AChildTriggerOfABodyTellsTheBodysBehaviours) {
  // A traffic car's sensor ahead of it: a trigger on a child object.
  auto& car = box("AICar", {0, 0.5f, 0}, true);
  car.getComponent<engine::RigidBody>()->setUseGravity(false);
  auto& carLog = car.addComponent<ContactLog>();
  engine::GameObject& sensor = e.createObject("Sensor", &car.transform());
  // The car is at z 0, so the sensor's centre lands at z 3, exactly where the Player box is put.
  sensor.transform().setLocalPosition({0, 0, 3});
  // The sensor has neither a body nor a log of its own; the event has to climb to the car, whose
  // log is the one checked.
  sensor.addComponent<engine::BoxCollider>(glm::vec3(2, 1, 2)).setTrigger(true);
  box("Player", {0, 0.5f, 3}, false);
  steps(3);
  EXPECT_EQ(carLog.lines, Lines{"enter trigger Player"});
  EXPECT_EQ(physics->contactCount(), 1) << "the car never meets its own sensor";
}

// The floor's hook destroys the crate that has just landed, while the contact is still being
// reported and the crate has a ContactLog of its own. Three crates at x 0, 2 and 4 make this
// happen for several contacts.
TEST_F(PhysicsFixture, AHookThatDestroysTheOtherObjectIsSafe) {
  struct Destroyer : engine::Behaviour {
    void onCollisionEnter(const engine::ContactInfo& c) override { engine().destroy(*c.gameObject); }
  };
  floor("Ground").addComponent<Destroyer>();
  std::vector<ContactLog*> logs;
  for (int i = 0; i < 3; ++i) {
    auto& b = box("Crate", {static_cast<float>(i) * 2.0f, 1.0f, 0}, true);
    logs.push_back(&b.addComponent<ContactLog>());
  }
  steps(60);
  // Zero bodies means all three crates are gone; the floor does not count as a body.
  EXPECT_EQ(physics->bodyCount(), 0);
  EXPECT_EQ(physics->contactCount(), 0);
}

// Takes a solid and a trigger child away from a moving body. The speed is checked right after the
// removal and again ten steps later, so neither the change of shape nor the next steps may disturb
// it.
TEST_F(PhysicsFixture, RemovingAChildColliderKeepsTheBodyMovingAndSafe) {
  auto& body = box("Cart", {0, 5, 0}, true);
  // With no gravity and nothing in the way the speed should stay at 2, so a change can be put down
  // to the removal.
  body.getComponent<engine::RigidBody>()->setUseGravity(false);
  body.getComponent<engine::RigidBody>()->setVelocity({2, 0, 0});
  engine::GameObject& bumper = e.createObject("Bumper", &body.transform());
  bumper.transform().setLocalPosition({0, 0, 1});
  bumper.addComponent<engine::BoxCollider>(glm::vec3(1, 0.2f, 0.2f));
  engine::GameObject& sensor = e.createObject("Sensor", &body.transform());
  sensor.addComponent<engine::BoxCollider>(glm::vec3(3)).setTrigger(true);
  steps(10);
  e.destroy(bumper);
  e.destroy(sensor);
  EXPECT_NEAR(body.getComponent<engine::RigidBody>()->velocity().x, 2.0f, 1e-4f);
  steps(10);
  EXPECT_NEAR(body.getComponent<engine::RigidBody>()->velocity().x, 2.0f, 1e-4f);
  // Only the cart's own box is left. The ray then starts 3 above its centre and points down, to
  // show that this box can still be found.
  EXPECT_EQ(physics->colliderCount(), 1);
  auto hit = physics->raycast(body.transform().position() + glm::vec3(0, 3, 0), {0, -1, 0}, 5.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &body);
}

// While kinematic the body reads as having no velocity, yet one set in that state is kept and used
// on release. The x check makes sure the old speed of 3 does not come back.
TEST_F(PhysicsFixture, AVelocitySetWhileKinematicIsTheOneItLeavesWith) {
  auto& b = box("Car", {0, 5, 0}, true);
  auto* body = b.getComponent<engine::RigidBody>();
  body->setUseGravity(false);
  body->setVelocity({3, 0, 0});
  steps(5);
  body->setKinematic(true);
  steps(5);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
  // Read after the switch has had five steps to settle, so the comparison below can be exact.
  const float x = b.transform().position().x;
  steps(5);
  EXPECT_EQ(b.transform().position().x, x) << "kinematic: it does not move by itself";
  body->setVelocity({0, 0, 2}); // a replay hands it back moving
  body->setKinematic(false);
  steps(1);
  EXPECT_NEAR(body->velocity().z, 2.0f, 1e-4f);
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
}

// Tries bad numbers in three places: the pose of a body, its velocity and force, and the pose of
// an object created without the dynamic flag. After each one the world has to go on stepping.
TEST_F(PhysicsFixture, APoseThatIsNotANumberIsRefusedAndTheBodyStaysPut) {
  floor();
  auto& b = box("Crate", {0, 0.5f, 0}, true);
  steps(30);
  // The resting place after 30 steps is the reference; both later checks allow 1 mm of drift from
  // it.
  const glm::vec3 at = b.transform().position();
  b.transform().setPosition({std::nanf(""), 0, 0});
  steps(5);
  EXPECT_NEAR(glm::length(b.transform().position() - at), 0.0f, 1e-3f);
  auto* body = b.getComponent<engine::RigidBody>();
  body->setVelocity({std::nanf(""), 0, 0});
  body->addForce({0, std::numeric_limits<float>::infinity(), 0});
  steps(5);
  EXPECT_NEAR(glm::length(b.transform().position() - at), 0.0f, 1e-3f);
  auto& wall = box("Wall", {5, 0.5f, 0}, false);
  wall.transform().setPosition({std::nanf(""), 1, 1});
  steps(5);
  // The ray runs along z through the crate at the origin, so a hit on it shows that queries still
  // work after the refused poses.
  auto hit = physics->raycast({0, 0.5f, -3}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &b);
}

TEST_F(PhysicsFixture, ABodyPutToSleepStaysUntilSomethingWakesIt) {
  auto& b = box("Crate", {0, 3, 0}, true);
  auto* body = b.getComponent<engine::RigidBody>();
  body->sleep(); // before it is even in the world
  steps(30);
  EXPECT_TRUE(body->isSleeping());
  EXPECT_EQ(b.transform().position().y, 3.0f);
  // The force points up, yet the crate must end below 3: the push only wakes it, and gravity does
  // the rest.
  body->addForce({0, 1, 0});
  steps(30);
  EXPECT_FALSE(body->isSleeping());
  EXPECT_LT(b.transform().position().y, 3.0f);
}

} // namespace
} // namespace physics_test
