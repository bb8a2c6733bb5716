// Ray casts: first hit, every hit in order, layer masks, triggers.
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"

namespace physics_test {
namespace {

class Raycast : public PhysicsFixture {
protected:
  // The base call comes first because it fills in `physics`; without it the tests below would cast
  // rays through a null pointer.
  void SetUp() override {
    PhysicsFixture::SetUp();
    // Along +z from the origin: a trigger at 2, a wall at 5 (layer 3), a wall at 8.
    trigger("Gate", {0, 0, 2}, {2, 2, 0.2f});
    // Being alone on layer 3, this wall can be singled out or left out by a mask.
    box("Near", {0, 0, 5}, false, {2, 2, 0.2f}).setLayer(3);
    box("Far", {0, 0, 8}, false, {2, 2, 0.2f});
  }
  glm::vec3 origin{0, 0, 0};
  glm::vec3 ahead{0, 0, 1};
};

TEST_F(Raycast, FirstHitIsTheNearestAndSaysWhetherItIsATrigger) {
  auto hit = physics->raycast(origin, ahead, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Gate");
  EXPECT_TRUE(hit->isTrigger);
  // The gate is 0.2 thick around z = 2, so its front face lies at 2 - 0.1 = 1.9. The normal points
  // back at the ray's origin, hence -1.
  EXPECT_NEAR(hit->distance, 1.9f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 1.9f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST_F(Raycast, IgnoringTriggersFindsTheWallBehind) {
  auto hit = physics->raycast(origin, ahead, 100.0f, engine::kAllLayers, engine::QueryTriggers::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Near");
  EXPECT_FALSE(hit->isTrigger);
}

TEST_F(Raycast, AllHitsComeNearestFirstOncePerCollider) {
  auto hits = physics->raycastAll(origin, ahead * 3.0f, 100.0f); // direction need not be unit
  // One entry for each collider, although the ray both enters and leaves each box.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name(), "Gate");
  EXPECT_EQ(hits[1].gameObject->name(), "Near");
  EXPECT_EQ(hits[2].gameObject->name(), "Far");
  EXPECT_LT(hits[1].distance, hits[2].distance);
}

TEST_F(Raycast, TheMaskLeavesOutOtherLayers) {
  // Clearing bit 3 removes the near wall. Triggers are ignored as well, because the gate is on
  // another layer and would still pass this mask.
  const engine::LayerMask notThree = engine::kAllLayers & ~engine::layerBit(3);
  auto hits = physics->raycastAll(origin, ahead, 100.0f, notThree, engine::QueryTriggers::Ignore);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject->name(), "Far");
  auto only = physics->raycast(origin, ahead, 100.0f, engine::layerBit(3));
  ASSERT_TRUE(only);
  EXPECT_EQ(only->gameObject->name(), "Near");
}

TEST_F(Raycast, DistanceLimitAndBadRaysHitNothing) {
  // The limit of 1.5 ends short of the gate's face at 1.9. A zero direction, a negative length and
  // a NaN length must give no hit, and the last ray points away from everything.
  EXPECT_FALSE(physics->raycast(origin, ahead, 1.5f));
  EXPECT_FALSE(physics->raycast(origin, glm::vec3(0), 100.0f));
  EXPECT_FALSE(physics->raycast(origin, ahead, -1.0f));
  EXPECT_FALSE(physics->raycast(origin, ahead, std::nanf("")));
  EXPECT_TRUE(physics->raycastAll(origin, -ahead, 100.0f).empty());
}

TEST_F(Raycast, EveryShapeKindCanBeHit) {
  auto& cyl = e.createObject("Post");
  cyl.transform().setPosition({10, 0, 0});
  cyl.addComponent<engine::CylinderCollider>(0.5f, 2.0f);
  auto& cap = e.createObject("Bollard");
  cap.transform().setPosition({20, 0, 0});
  cap.addComponent<engine::CapsuleCollider>(0.5f, 2.0f);
  auto& mesh = e.createObject("Ramp");
  mesh.transform().setPosition({30, 0, 0});
  // Index 7 is past the four vertices, so the first triangle alone has to make the ramp hittable.
  mesh.addComponent<engine::MeshCollider>(std::vector<glm::vec3>{{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {9, 9, 9}},
                                          std::vector<std::uint32_t>{0, 2, 1, 0, 1, 7}); // second triangle is bad
  const glm::vec3 down{0, -1, 0};
  // Each ray starts at y = 5 and reaches down to -5. The post and the bollard are 2 high around y
  // = 0, so their tops are at 1; the capsule's height includes its round ends. The ramp's good
  // triangle is flat at 0.
  for (auto [x, name, top] : {std::tuple{10.0f, "Post", 1.0f}, {20.0f, "Bollard", 1.0f}, {30.0f, "Ramp", 0.0f}}) {
    auto hit = physics->raycast({x, 5, 0}, down, 10.0f);
    ASSERT_TRUE(hit) << name;
    EXPECT_EQ(hit->gameObject->name(), name);
    EXPECT_NEAR(hit->point.y, top, 0.02f) << name;
  }
}

} // namespace
} // namespace physics_test
