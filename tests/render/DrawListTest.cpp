// What the renderer draws and in which order, without a GPU: the draw list
// and a backend that records what it is handed.
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

namespace {

using namespace engine;

// Records the draws it is handed; pretends to draw.
struct RecordingBackend : RenderBackend {
  std::vector<std::string>* log;
  int* overlayQuads;
  explicit RecordingBackend(std::vector<std::string>* l, int* q) : log(l), overlayQuads(q) {}
  bool drawing() const override { return true; }
  void draw(const Mesh&, const SubMesh&, const Material& m, const glm::mat4&) override { log->push_back(m.name()); }
  void drawInstanced(const Mesh&, const SubMesh&, const Material& m, const glm::mat4*, int count) override {
    log->push_back(m.name() + " x" + std::to_string(count));
  }
  void drawShadows(const std::vector<ShadowBlob>& b) override { log->push_back("shadows" + std::to_string(b.size())); }
  void setCutting(bool on) override { log->push_back(on ? "cut" : "whole"); }
  void drawOverlay(const OverlayList& o) override { *overlayQuads = static_cast<int>(o.size()); }
};

// GoogleTest builds a new fixture for each test, so objects and cameras never carry over from one
// test to the next.
struct DrawListTest : ::testing::Test {
  Engine e;
  // One unit cube centred on its object: it reaches 0.5 to each side of the position. Sharing the
  // mesh leaves the material as what tells the things apart.
  std::shared_ptr<const Mesh> cube = std::make_shared<const Mesh>(Mesh::box(glm::vec3(1.0f)));

  // The camera is left unrotated and looks along +z, so a larger z in these tests means farther
  // away. The engine owns the returned component.
  Camera& camera(const char* name, glm::vec3 at, float depth) {
    auto& o = e.createObject(name);
    o.transform().setPosition(at);
    auto& c = o.addComponent<Camera>();
    c.depth = depth;
    return c;
  }
  // Gives every thing a material of its own, named after the object, which lets the order tests
  // identify objects by material name.
  MeshRenderer& thing(const std::string& name, glm::vec3 at, const char* shader, float alpha = 1.0f) {
    auto& o = e.createObject(name);
    o.transform().setPosition(at);
    auto m = Material::create(shader, glm::vec4(1, 1, 1, alpha));
    m->setName(name);
    return o.addComponent<MeshRenderer>(cube, m);
  }
  // Builds the list without drawing it, so no backend is needed. The 16:9 aspect affects just the
  // sides of the view, and the things listed here stand near its axis.
  std::vector<std::string> order(const Camera& c) {
    RenderSystem rs;
    std::vector<std::string> names;
    for (const DrawItem& i : rs.buildDrawList(e, c, 16.0f / 9.0f)) names.push_back(i.material->name());
    return names;
  }
};

// Creation order is deliberately mixed, so an unsorted list fails. The opaque walls come near to
// far (8, 30), then the transparent panes far to near (20, 12, 5), since blending needs what lies
// behind to be drawn already.
TEST_F(DrawListTest, OpaqueFirstThenTransparentFarToNear) {
  const Camera& c = camera("Cam", {0, 0, 0}, 0);
  thing("glassNear", {0, 0, 5}, "Transparent/Diffuse", 0.3f);
  thing("wallFar", {0, 0, 30}, "Standard");
  thing("glassFar", {1, 0, 20}, "Transparent/Diffuse", 0.3f);
  thing("wallNear", {0, 0, 8}, "Standard");
  thing("glassMid", {-1, 0, 12}, "Unlit/Transparent", 0.5f);
  EXPECT_EQ(order(c), (std::vector<std::string>{"wallNear", "wallFar", "glassFar", "glassMid", "glassNear"}));
}

TEST_F(DrawListTest, FadedObjectMovesToTheTransparentPassAndBack) {
  const Camera& c = camera("Cam", {0, 0, 0}, 0);
  MeshRenderer& wall = thing("wall", {0, 0, 10}, "Standard");
  thing("car", {0, 0, 20}, "Standard");
  // Asking for material() gives the renderer its own instance, so changing it affects this wall
  // alone.
  Material& own = wall.material();
  own.setShader(Shader::find("Transparent/Diffuse"));
  own.setColor({1, 1, 1, 0.3f});
  // The wall at 10 is nearer than the car at 20 and would come first if it were still opaque;
  // behind the car means it changed pass.
  EXPECT_EQ(order(c), (std::vector<std::string>{"car", "wall"}));
  // The colour keeps its alpha of 0.3, yet the wall is opaque again: the shader decides the pass,
  // not the alpha.
  own.setShader(Shader::find("Standard"));
  EXPECT_EQ(order(c), (std::vector<std::string>{"wall", "car"}));
}

TEST_F(DrawListTest, BehindTheCameraAndHiddenObjectsAreNotDrawn) {
  const Camera& c = camera("Cam", {0, 0, 0}, 0);
  thing("ahead", {0, 0, 10}, "Standard");
  thing("behind", {0, 0, -10}, "Standard");
  // Relies on the camera's default far distance being well short of 5000.
  thing("tooFar", {0, 0, 5000}, "Standard");
  // Two separate switches are covered: the renderer component disabled here, and the whole object
  // deactivated on the next line.
  thing("off", {0, 0, 12}, "Standard").setEnabled(false);
  thing("inactive", {0, 0, 14}, "Standard").gameObject().setActive(false);
  EXPECT_EQ(order(c), (std::vector<std::string>{"ahead"}));
}

// Takes the current winner away step by step, by component and by object, so each fallback is seen
// in turn. With none left the result is null, which callers have to expect.
TEST_F(DrawListTest, HighestDepthEnabledCameraDraws) {
  Camera& low = camera("Low", {0, 0, 0}, -1);
  Camera& high = camera("High", {0, 0, 0}, 5);
  Camera& tie = camera("Tie", {0, 0, 0}, 5);
  EXPECT_EQ(Camera::active(e), &high); // the first created keeps a tie
  high.setEnabled(false);
  EXPECT_EQ(Camera::active(e), &tie);
  tie.gameObject().setActive(false);
  EXPECT_EQ(Camera::active(e), &low);
  low.setEnabled(false);
  EXPECT_EQ(Camera::active(e), nullptr);
  high.setEnabled(true);
  EXPECT_EQ(Camera::active(e), &high);
}

TEST_F(DrawListTest, CamerasOfAnotherEngineAreNotSeen) {
  Engine other;
  // Depth 100 would beat the local camera if cameras were looked up across engines.
  other.createObject("Cam").addComponent<Camera>().depth = 100;
  Camera& mine = camera("Cam", {0, 0, 0}, 0);
  EXPECT_EQ(Camera::active(e), &mine);
}

TEST_F(DrawListTest, StaticObjectsSharingAMaterialAreOneDraw) {
  camera("Cam", {0, 5, -20}, 0);
  e.createObject("Sun").addComponent<Light>();
  auto concrete = Material::create("Standard", glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
  concrete->setName("concrete");
  for (int i = 0; i < 50; ++i) {
    auto& o = e.createObject("Block" + std::to_string(i));
    o.transform().setPosition({static_cast<float>(i % 10) * 2.0f - 9.0f, 0, static_cast<float>(i / 10) * 2.0f});
    o.addComponent<MeshRenderer>(cube, concrete).setStatic(true);
  }
  MeshRenderer& faded = *e.find("Block7")->getComponent<MeshRenderer>();
  std::vector<std::string> log;
  int quads = 0;
  RenderSystem rs(std::make_unique<RecordingBackend>(&log, &quads));
  rs.render(e);
  EXPECT_EQ(log, (std::vector<std::string>{"concrete"}));
  EXPECT_EQ(rs.stats().staticBatches, 1);
  EXPECT_EQ(rs.stats().triangles, 50 * 12);

  // Its own material holds it out of the batch: the batch is drawn around it
  // (two runs), not merged again, so a fade costs no stall.
  faded.material().setName("faded");
  log.clear();
  rs.render(e);
  EXPECT_EQ(log, (std::vector<std::string>{"concrete", "concrete", "faded"}));
  EXPECT_EQ(rs.stats().triangles, 50 * 12);
  EXPECT_EQ(rs.batchMerges(), 1);

  // Back to the shared look it is drawn in the batch again, still without a merge.
  faded.restoreSharedMaterials();
  log.clear();
  rs.render(e);
  EXPECT_EQ(log, (std::vector<std::string>{"concrete"}));
  EXPECT_EQ(rs.batchMerges(), 1);

  // Deactivating a batched object leaves it out of the batch's draw too.
  e.find("Block3")->setActive(false);
  log.clear();
  rs.render(e);
  EXPECT_EQ(rs.stats().triangles, 49 * 12);
  EXPECT_EQ(rs.batchMerges(), 1);

  // A new static object is merged in (and the one switched off left out of the merge).
  e.createObject("Late").addComponent<MeshRenderer>(cube, concrete).setStatic(true);
  log.clear();
  rs.render(e);
  EXPECT_EQ(log, (std::vector<std::string>{"concrete"}));
  EXPECT_EQ(rs.stats().triangles, 50 * 12);
  EXPECT_EQ(rs.batchMerges(), 2);
}

// A floor slab hides the storey under it: what stands there is a batch of its own, drawn after the
// slab, so it fails the depth test instead of being shaded and covered; the city goes last of all.
TEST_F(DrawListTest, WhatAFloorHidesIsDrawnAfterItAndTheBackdropLast) {
  const Camera& c = camera("Cam", {0, 1.5f, -10}, 0);
  auto concrete = Material::create("Standard");
  concrete->setName("concrete");
  for (const float y : {0.5f, -3.5f}) {
    auto& o = e.createObject("Pillar");
    o.transform().setPosition({0, y, 5});
    auto& r = o.addComponent<MeshRenderer>(cube, concrete);
    r.setStatic(true);
    r.setSplitAtSlabs(true);
  }
  auto& floor = e.createObject("Floor").addComponent<MeshRenderer>(
      std::make_shared<const Mesh>(Mesh::plane(60, 60)), Material::create("Standard"));
  floor.sharedMaterial()->setName("floor");
  floor.setDrawRank(1);
  MeshRenderer& city = thing("city", {0, 0, 40}, "Standard");
  city.setDrawRank(2);
  thing("car", {2, 0.5f, 30}, "Standard");
  EXPECT_EQ(order(c), (std::vector<std::string>{"concrete", "car", "floor", "concrete", "city"}));
}

TEST_F(DrawListTest, MovingCopiesOfOneLookAreOneInstancedDraw) {
  camera("Cam", {0, 2, -10}, 0);
  auto tyre = Material::create("Standard", glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
  tyre->setName("tyre");
  auto glass = Material::create("Transparent/Diffuse", glm::vec4(0.1f, 0.1f, 0.1f, 0.5f));
  glass->setName("glass");
  for (int i = 0; i < 8; ++i) {
    auto& o = e.createObject("Wheel" + std::to_string(i));
    o.transform().setPosition({static_cast<float>(i) - 4.0f, 0, 0});
    o.addComponent<MeshRenderer>(cube, i < 6 ? tyre : glass);
  }
  // One wheel faded on its own is its own draw; see-through copies stay apart (drawn in depth order).
  e.find("Wheel0")->getComponent<MeshRenderer>()->material().setName("faded");
  std::vector<std::string> log;
  int quads = 0;
  RenderSystem rs(std::make_unique<RecordingBackend>(&log, &quads));
  rs.render(e);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"faded", "glass", "glass", "tyre x5"}));
  EXPECT_EQ(rs.stats().triangles, 8 * 12);
}

TEST_F(DrawListTest, ShadowsAfterOpaqueBeforeTransparentAndOverlayCleared) {
  camera("Cam", {0, 3, -10}, 0);
  e.createObject("Sun").addComponent<Light>();
  auto& ground = e.createObject("Ground");
  // Half of the 1 m thickness is below the centre and half above, which puts the ground's top at y
  // = 0.
  ground.transform().setPosition({0, -0.5f, 0});
  auto groundMat = Material::create("Standard");
  groundMat->setName("ground");
  ground.addComponent<MeshRenderer>(std::make_shared<const Mesh>(Mesh::box({40, 1, 40})), groundMat).setStatic(true);
  MeshRenderer& car = thing("car", {0, 0.8f, 0}, "Standard");
  car.setCastShadows(true);
  thing("glass", {0, 1, -3}, "Transparent/Diffuse", 0.3f);

  std::vector<std::string> log;
  // Starting at -1 tells a backend that was never called from one that was handed an empty
  // overlay.
  int quads = -1;
  RenderSystem rs(std::make_unique<RecordingBackend>(&log, &quads));
  rs.overlay().push_back(OverlayQuad{});
  rs.overlay().push_back(OverlayQuad{});
  rs.render(e);
  // The static ground comes as a batch ahead of the car. The car is the one object told to cast a
  // shadow, hence a single blob.
  EXPECT_EQ(log, (std::vector<std::string>{"ground", "car", "shadows1", "glass"}));
  EXPECT_EQ(quads, 2);
  EXPECT_TRUE(rs.overlay().empty());
}

TEST_F(DrawListTest, ACutAwayViewLeavesOutWhatIsOverTheCutAndCutsWhatReachesAcrossIt) {
  // Straight down on a storey cut 2 m up: a pillar through the cut, the slab and a car on the storey above it.
  Camera& c = camera("Cam", {0, 12, 0}, 0);
  c.transform().setEulerAngles({90, 0, 0});
  e.createObject("Sun").addComponent<Light>();
  auto& floor = e.createObject("Floor");
  floor.transform().setPosition({0, -0.5f, 0});
  auto floorMat = Material::create("Standard");
  floorMat->setName("floor");
  floor.addComponent<MeshRenderer>(std::make_shared<const Mesh>(Mesh::box({40, 1, 40})), floorMat).setStatic(true);
  thing("pillar", {2, 1.5f, 0}, "Standard").transform().setLocalScale({1, 3, 1}); // 0 .. 3 m
  auto& slab = e.createObject("Slab");
  slab.transform().setPosition({0, 3.0f, 6}); // 2.5 .. 3.5 m
  auto slabMat = Material::create("Standard");
  slabMat->setName("slab above");
  slab.addComponent<MeshRenderer>(std::make_shared<const Mesh>(Mesh::box({8, 1, 20})), slabMat).setStatic(true);
  thing("car above", {0, 4.0f, 0}, "Standard").setCastShadows(true); // on the slab
  thing("car", {-1, 0.5f, 0}, "Standard").setCastShadows(true);
  thing("glass", {-2, 1.9f, 0}, "Transparent/Diffuse", 0.3f); // 1.4 .. 2.4 m
  thing("guide", {-1, 2.2f, 1}, "Standard").setCutByView(false); // 1.7 .. 2.7 m, never cut in two
  struct Case {
    float cut;
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      // Near to far by the bounds' nearest point, the batched floor among the rest (last: it is
      // the farthest); only what reaches across the cut is drawn cutting; no shadow on the slab.
      {2.0f, {"cut", "pillar", "whole", "guide", "car", "floor", "shadows1", "cut", "glass", "whole"}},
      {std::numeric_limits<float>::infinity(),
       {"car above", "slab above", "pillar", "guide", "car", "floor", "shadows2", "glass"}},
  };
  for (const Case& k : cases) {
    c.cutHeight = k.cut;
    std::vector<std::string> log;
    int quads = 0;
    RenderSystem rs(std::make_unique<RecordingBackend>(&log, &quads));
    rs.render(e);
    EXPECT_EQ(log, k.drawn) << k.cut;
  }
}

// The overlay has to be emptied even when nothing is drawn, or quads pushed each frame would pile
// up. Both ways of not drawing are covered: a null backend and no backend at all.
TEST_F(DrawListTest, HeadlessRendererOnlyClearsTheOverlay) {
  camera("Cam", {0, 0, 0}, 0);
  thing("box", {0, 0, 5}, "Standard");
  RenderSystem rs(std::make_unique<NullRenderBackend>());
  rs.overlay().push_back(OverlayQuad{});
  rs.render(e);
  EXPECT_FALSE(rs.drawing());
  EXPECT_TRUE(rs.overlay().empty());
  RenderSystem none;
  none.overlay().push_back(OverlayQuad{});
  none.render(e);
  EXPECT_TRUE(none.overlay().empty());
}

TEST(CameraTest, ScreenPointsAndRaysAgree) {
  Engine e;
  auto& o = e.createObject("Cam");
  o.transform().setPosition({1, 2, -5});
  o.transform().setEulerAngles({10, 30, 0});
  Camera& c = o.addComponent<Camera>();
  const glm::vec3 world(2, 1, 8);
  const glm::vec3 s = c.worldToScreenPoint(world, 1032, 600);
  // A positive z means the point is in front of the camera; x and y mean little without that.
  EXPECT_GT(s.z, 0.0f);
  const Ray r = c.screenPointToRay(glm::vec2(s), 1032, 600);
  const glm::vec3 toPoint = glm::normalize(world - r.origin);
  // The ray has no length to compare, so directions are: a dot product above 0.99999 means they
  // differ by less than about 0.26 degrees.
  EXPECT_GT(glm::dot(toPoint, r.direction), 0.99999f);
  // Straight ahead lands in the middle of the screen; right is right, up is up.
  const glm::vec3 ahead = c.worldToScreenPoint(o.transform().position() + o.transform().forward() * 10.0f, 1032, 600);
  EXPECT_NEAR(ahead.x, 516.0f, 0.01f);
  EXPECT_NEAR(ahead.y, 300.0f, 0.01f);
  const glm::vec3 right = c.worldToScreenPoint(
      o.transform().position() + o.transform().forward() * 10.0f + o.transform().right(), 1032, 600);
  EXPECT_GT(right.x, ahead.x);
  const glm::vec3 up =
      c.worldToScreenPoint(o.transform().position() + o.transform().forward() * 10.0f + o.transform().up(), 1032, 600);
  // Screen y grows upwards here, unlike the rows of an image read from the top.
  EXPECT_GT(up.y, ahead.y);
}

} // namespace
