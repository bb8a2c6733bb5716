/*
 * Pins down the conventions of Transform: the direction of positive angles, the Euler order, how a
 * child's pose combines with its parent's, the order of descendants and when the change stamp
 * grows. Each test that needs objects creates its own Engine, while the Euler conversions are
 * static and need none. Results computed in floating point are compared within a tolerance.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, PositiveYawTurnsForwardToTheRight) {
  engine::Engine e;
  auto& o = e.createObject("car");
  o.transform().setEulerAngles({0, 90, 0});
  // Yaw is in degrees: 90 turns forward from +z to +x and right from +x to -z.
  expectNear(o.transform().forward(), {1, 0, 0});
  expectNear(o.transform().right(), {0, 0, -1});
  o.transform().setEulerAngles({30, 0, 0});
  EXPECT_LT(o.transform().forward().y, 0.0f); // positive pitch dips the nose
}

TEST(Transform, EulerAnglesRoundTripInZxyOrder) {
  const glm::vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 180, 5}, {45, 359, 90}};
  for (glm::vec3 c : cases) {
    const glm::vec3 back = engine::Transform::eulerFromQuat(engine::Transform::quatFromEuler(c));
    // Same rotation, angles in [0, 360).
    const glm::quat a = engine::Transform::quatFromEuler(c);
    const glm::quat b = engine::Transform::quatFromEuler(back);
    // q and -q are the same rotation, so the absolute dot product is compared. The angles
    // themselves aren't, since different triples can describe one rotation.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  // Here the angle itself must return as 270, not as the equivalent -90.
  expectNear(engine::Transform::eulerFromQuat(engine::Transform::quatFromEuler({0, 270, 0})), {0, 270, 0}, 1e-3f);
}

TEST(Transform, ParentingAndLocalFrames) {
  engine::Engine e;
  auto& parent = e.createObject("p");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  auto& child = e.createObject("c", &parent.transform());
  child.transform().setLocalPosition({0, 0, 1});
  // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), yaw 90 turns it to (2,
  // 0, 0), and the parent's position makes (12, 0, 0).
  expectNear(child.transform().position(), {12, 0, 0});
  expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // A direction is only rotated; with the parent's scale it would be (2, 0, 0).
  expectNear(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0});
  // Re-parenting keeps the world pose.
  child.transform().setParent(nullptr);
  expectNear(child.transform().position(), {12, 0, 0});
  // The scale of 2 came from the parent, so detaching has to move it into the child's own scale.
  expectNear(child.transform().lossyScale(), {2, 2, 2});
}

TEST(Transform, DescendantsInHierarchyOrder) {
  engine::Engine e;
  auto& root = e.createObject("root");
  auto& a = e.createObject("a", &root.transform());
  e.createObject("a1", &a.transform());
  e.createObject("b", &root.transform());
  std::string order;
  // Depth first: a parent comes before its children, a whole branch before the next sibling, and
  // the root itself is left out.
  for (auto* t : root.transform().descendants()) order += t->gameObject().name() + " ";
  EXPECT_EQ(order, "a a1 b ");
  EXPECT_EQ(root.transform().find("b")->gameObject().name(), "b");
  // No cycles.
  root.transform().setParent(&a.transform());
  // Hanging the root under its own child is refused, and it keeps the parent it had, which is
  // none.
  EXPECT_EQ(root.transform().parent(), nullptr);
}

TEST(Transform, ChangeStampGrowsWhenItOrAParentIsSetOrReparented) {
  engine::Engine e;
  auto& a = e.createObject("a");
  auto& b = e.createObject("b");
  auto& child = e.createObject("c", &a.transform());
  auto& other = e.createObject("other");
  // The order matters: the child hangs under a until the setParent entry moves it to b, so changes
  // to a must come before that entry and the change to b after it.
  const std::function<void()> changes[] = {
      [&] {
        child.transform().setLocalPosition({1, 0, 0});
      },
      [&] { child.transform().setLocalRotation(glm::quat(1, 0, 0, 0)); },
      [&] { child.transform().setLocalScale(glm::vec3(2)); },
      [&] {
        child.transform().setLocalEulerAngles({0, 5, 0});
      },
      [&] {
        child.transform().setPosition({0, 1, 0});
      },
      [&] {
        child.transform().setEulerAngles({0, 0, 10});
      },
      [&] {
        a.transform().setPosition({3, 0, 0});
      },
      [&] {
        a.transform().rotate({0, 10, 0});
      },
      [&] { child.transform().setParent(&b.transform()); },
      [&] {
        b.transform().lookAt({0, 0, 5});
      },
  };
  for (const auto& change : changes) {
    const std::uint64_t before = child.transform().worldChangeStamp();
    other.transform().setPosition({1, 2, 3}); // another object's change is not this one's
    EXPECT_EQ(child.transform().worldChangeStamp(), before);
    change();
    // Strictly greater, so a cache that remembers the last stamp can detect every one of these
    // changes.
    EXPECT_GT(child.transform().worldChangeStamp(), before);
  }
}

} // namespace
