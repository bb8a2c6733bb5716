/*
 * Checks how things in the camera's line of sight turn see-through and come back. AutoTransparent
 * holds a renderer's materials at 30 % opacity while BeTransparent keeps being called, then climbs
 * back, restores the look it found and removes itself from the object. ClearSight puts that
 * component on things with a renderer that lie ahead of its camera. Some tests call BeTransparent
 * by hand, others let ClearSight bring the fade about, and one records the draws to see what
 * reaches the screen. A request shows in the step that follows it, so each test steps the engine
 * before it looks.
 */
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "world/AutoTransparent.h"
#include "world/ClearSight.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The frame counts below rest on this step: at 7 per second the opacity climbs about 0.117 a
// frame.
constexpr double kFrame = 1.0 / 60.0;
// Fully opaque, so a colour left at the faded 0.3 cannot pass for the restored one.
const glm::vec4 kOwnColour{0.2f, 0.4f, 0.6f, 1.0f};

struct SeeThroughTest : ::testing::Test {
  engine::Engine e;

  // The two flags let a test leave out the renderer, which is what fades, or the collider, which
  // is what the sight ray meets.
  engine::GameObject& thing(const char* name, glm::vec3 at, bool renderer = true, bool collider = true) {
    auto& o = e.createObject(name);
    o.transform().setPosition(at);
    if (renderer)
      o.addComponent<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(engine::Mesh::box(glm::vec3(1.0f))),
                                           engine::Material::create("Standard", kOwnColour));
    if (collider) o.addComponent<engine::BoxCollider>(glm::vec3(1.0f));
    return o;
  }
  // The object must have a renderer: the pointer is used unchecked.
  static engine::Material& mat(engine::GameObject& o) { return o.getComponent<engine::MeshRenderer>()->material(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(kFrame);
  }
};

TEST_F(SeeThroughTest, StaysAtThirtyPercentWhileInTheWayAndReturnsATenthOfASecondAfter) {
  auto& wall = thing("Wall", {0, 0, 3});
  auto& fader = wall.addComponent<AutoTransparent>();
  for (int i = 0; i < 180; ++i) {
    // Asked again before every step, for three seconds in all, since one missed request would
    // start the climb back.
    fader.BeTransparent();
    e.step(kFrame);
    ASSERT_EQ(mat(wall).shader()->name(), "Transparent/Diffuse");
    ASSERT_FLOAT_EQ(mat(wall).color().w, 0.3f);
  }
  // Read before the loop below, which runs until the component is gone; fader must not be used
  // after that.
  ASSERT_NE(fader.m_OldShader, nullptr);
  EXPECT_EQ(fader.m_OldShader->name(), "Standard");
  int frames = 0;
  // The cap of 60 ends the loop if the component never goes, and the upper bound below then fails.
  while (wall.getComponent<AutoTransparent>() && frames < 60) {
    e.step(kFrame);
    ++frames;
  }
  // 0.7 to climb at 7 per second is six frames; restored in the frame after reaching 1.
  EXPECT_GE(frames, 6);
  EXPECT_LE(frames, 7);
  EXPECT_EQ(mat(wall).shader()->name(), "Standard");
  EXPECT_EQ(mat(wall).color(), kOwnColour);
}

TEST_F(SeeThroughTest, FadingAgainNeverSavesTheTransparentShader) {
  auto& wall = thing("Wall", {0, 0, 3});
  auto& fader = wall.addComponent<AutoTransparent>();
  fader.BeTransparent();
  frames(2);
  // By now the renderer already wears the transparent shader, so saving the current one again
  // would lose "Standard" for good.
  fader.BeTransparent();
  EXPECT_EQ(fader.m_OldShader->name(), "Standard");
  frames(20);
  EXPECT_EQ(wall.getComponent<AutoTransparent>(), nullptr);
  EXPECT_EQ(mat(wall).shader()->name(), "Standard");
}

TEST_F(SeeThroughTest, PausedGameKeepsTheObjectFaded) {
  auto& wall = thing("Wall", {0, 0, 3});
  wall.addComponent<AutoTransparent>().BeTransparent();
  // The climb follows scaled time: at scale 0 it adds nothing in 120 frames, though the request is
  // not renewed.
  e.time().setTimeScale(0.0f);
  frames(120);
  ASSERT_NE(wall.getComponent<AutoTransparent>(), nullptr);
  EXPECT_FLOAT_EQ(mat(wall).color().w, 0.3f);
  e.time().setTimeScale(1.0f);
  // Ten frames could climb 10 x 7 / 60 = 1.17, more than the 0.7 needed.
  frames(10);
  EXPECT_EQ(wall.getComponent<AutoTransparent>(), nullptr);
}

// What the renderer hands the GPU: each draw's shader and opacity.
struct SeenBackend : engine::RenderBackend {
  // Not owned, and must outlive the render system that owns this backend; the test declares the
  // vector first for that reason.
  std::vector<std::string>* seen;
  explicit SeenBackend(std::vector<std::string>* s) : seen(s) {}
  bool drawing() const override { return true; }
  void draw(const engine::Mesh&, const engine::SubMesh&, const engine::Material& m, const glm::mat4&) override {
    // The opacity is cut, not rounded, to three characters: 0.300000 becomes "0.3". An opaque draw
    // gives the shader name alone.
    seen->push_back(m.shader()->name() + (m.transparent() ? " " + std::to_string(m.color().w).substr(0, 3) : ""));
  }
};

// Parked cars are merged into one static batch. One in the way fades on screen
// like anything else, and neither the fade nor its end merges the batch again.
TEST_F(SeeThroughTest, AParkedCarInTheWayFadesOnScreenWithoutMergingItsBatchAgain) {
  e.createObject("Cam").addComponent<engine::Camera>();
  const auto look = engine::Material::create("Standard", kOwnColour);
  std::vector<engine::GameObject*> cars;
  for (int i = 0; i < 3; ++i) {
    // No renderer from the helper, which would make a material for each car; all three must share
    // one to be drawn as one batch.
    auto& car = thing(("Parked" + std::to_string(i)).c_str(), {static_cast<float>(i) * 3.0f - 3.0f, 0, 8}, false);
    car.addComponent<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(engine::Mesh::box(glm::vec3(1.0f))), look)
        .setStatic(true);
    cars.push_back(&car);
  }
  std::vector<std::string> seen;
  engine::RenderSystem rs(std::make_unique<SeenBackend>(&seen));
  rs.render(e);
  EXPECT_EQ(seen, (std::vector<std::string>{"Standard"}));
  // The middle car, so the batch is left with a piece on either side and takes two draws.
  auto& fader = cars[1]->addComponent<AutoTransparent>();
  fader.BeTransparent();
  e.step(kFrame);
  seen.clear();
  rs.render(e);
  // The batch drawn around the faded car, then the car at 30 %.
  EXPECT_EQ(seen, (std::vector<std::string>{"Standard", "Standard", "Transparent/Diffuse 0.3"}));
  frames(10);
  ASSERT_EQ(cars[1]->getComponent<AutoTransparent>(), nullptr);
  // Compares pointers: the shared material itself must be back, not a copy that looks the same.
  EXPECT_EQ(cars[1]->getComponent<engine::MeshRenderer>()->sharedMaterial(), look.get());
  seen.clear();
  rs.render(e);
  EXPECT_EQ(seen, (std::vector<std::string>{"Standard"}));
  EXPECT_EQ(rs.batchMerges(), 1);
}

TEST_F(SeeThroughTest, EveryMaterialOfARendererFadesAndComesBackToItsOwn) {
  auto& car = thing("Car", {0, 0, 3});
  auto* r = car.getComponent<engine::MeshRenderer>();
  // Already see-through at 0.8, so a restore that simply set opacity 1 or "Standard" would show up
  // here.
  const glm::vec4 glassColour{0.1f, 0.1f, 0.1f, 0.8f};
  r->setSharedMaterials(
      {engine::Material::create("Standard", kOwnColour), engine::Material::create("Transparent/Diffuse", glassColour)});
  auto& fader = car.addComponent<AutoTransparent>();
  fader.BeTransparent();
  e.step(kFrame);
  for (engine::Material* m : r->materials()) {
    EXPECT_EQ(m->shader()->name(), "Transparent/Diffuse");
    EXPECT_FLOAT_EQ(m->color().w, 0.3f);
  }
  // This field holds one shader, the first material's; the glass must still get its own back.
  EXPECT_EQ(fader.m_OldShader->name(), "Standard");
  frames(10);
  ASSERT_EQ(car.getComponent<AutoTransparent>(), nullptr);
  EXPECT_EQ(r->materials()[0]->shader()->name(), "Standard");
  EXPECT_EQ(r->materials()[0]->color(), kOwnColour);
  EXPECT_EQ(r->materials()[1]->shader()->name(), "Transparent/Diffuse");
  EXPECT_EQ(r->materials()[1]->color(), glassColour);
}

TEST_F(SeeThroughTest, SightRayFadesEveryRendererWithinReachOnly) {
  auto& cam = e.createObject("Main Camera");
  cam.addComponent<ClearSight>();
  auto& near1 = thing("Near", {0, 0, 2});
  auto& near2 = thing("Behind it", {0, 0, 4});
  // Stands between the other two: it must gain no fader, nor stop the ray before the one behind
  // it.
  auto& bare = thing("Collider only", {0.3f, 0, 3}, false, true);
  auto& far = thing("Far", {0, 0, 7});
  auto& aside = thing("Aside", {3, 0, 3});
  frames(2);
  EXPECT_NE(near1.getComponent<AutoTransparent>(), nullptr);
  EXPECT_NE(near2.getComponent<AutoTransparent>(), nullptr);
  EXPECT_EQ(bare.getComponent<AutoTransparent>(), nullptr);
  EXPECT_EQ(far.getComponent<AutoTransparent>(), nullptr);
  EXPECT_EQ(aside.getComponent<AutoTransparent>(), nullptr);
  EXPECT_EQ(near1.getComponents<AutoTransparent>().size(), 1u); // kept, not added again each frame
  // Turned away: both come back.
  cam.transform().setEulerAngles({0, 180, 0});
  frames(10);
  EXPECT_EQ(near1.getComponent<AutoTransparent>(), nullptr);
  EXPECT_EQ(mat(near2).shader()->name(), "Standard");
}

TEST_F(SeeThroughTest, WhatTheTopViewCutsAwayIsNotFaded) {
  // Straight down from 5 m with everything over 3 m cut away: a slab over the cut and a barrier under it.
  auto& cam = e.createObject("Main Camera");
  cam.transform().setPosition({0, 5, 0});
  cam.transform().setEulerAngles({90, 0, 0});
  cam.addComponent<engine::Camera>().cutHeight = 3.0f;
  cam.addComponent<ClearSight>();
  // The ray would meet the slab first, so it must be passed over without hiding the barrier below.
  auto& slab = thing("Slab", {0, 4, 0});
  auto& barrier = thing("Barrier", {0, 2, 0});
  frames(3);
  EXPECT_EQ(slab.getComponent<AutoTransparent>(), nullptr);
  EXPECT_NE(barrier.getComponent<AutoTransparent>(), nullptr);
}

TEST_F(SeeThroughTest, ThePlayersCarIsNeverFadedButTrafficAndObstaclesAre) {
  // The top view: the camera looks straight down through a traffic car's roof
  // and an obstacle's onto the player's car and its body part.
  auto& cam = e.createObject("Main Camera");
  cam.transform().setPosition({0, 5, 0});
  cam.transform().setEulerAngles({90, 0, 0});
  cam.addComponent<ClearSight>();
  auto& traffic = thing("TrafficCar", {0, 4, 0});
  traffic.setTag("AICar");
  auto& obstacle = thing("Barrier", {0, 2.5f, 0});
  obstacle.setTag("Obstacle");
  // Its centre is 4 m from the camera, as far as "Behind it" in the sight ray test, which does
  // fade; distance is not what spares it.
  auto& player = thing("My_Car", {0, 1, 0});
  player.setTag("Player");
  auto& part = thing("Spoiler", {0, 0, 0});
  // The part is given no tag of its own, so it can be known as the player's only through its
  // parent.
  part.transform().setParent(&player.transform());
  part.transform().setLocalPosition({0, -0.6f, 0});
  frames(3);
  EXPECT_NE(traffic.getComponent<AutoTransparent>(), nullptr);
  EXPECT_NE(obstacle.getComponent<AutoTransparent>(), nullptr);
  EXPECT_EQ(player.getComponent<AutoTransparent>(), nullptr);
  EXPECT_EQ(part.getComponent<AutoTransparent>(), nullptr);
  EXPECT_EQ(mat(player).shader()->name(), "Standard");
}

} // namespace
