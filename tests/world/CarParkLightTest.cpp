// The car park's baked light against the scene's real light: the bake divides the covered floors' colour by
// what the sun and sky give, so its idea of them must be the light's own.
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "world/CarParkBuild.h"
#include "world/CarParkLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace world::carpark;

TEST(CarParkLight, TheBakeReckonsWithTheSceneLightAsItStands) {
  engine::Engine e;
  auto& sun = e.createObject("Directional Light");
  sun.transform().setEulerAngles(kSunEulerDegrees);
  const auto& light = sun.addComponent<engine::Light>();
  const glm::vec3 d = light.direction();
  EXPECT_NEAR(glm::length(d - sunDirection()), 0.0f, 1e-4f);
  EXPECT_EQ(light.color * light.intensity, kRendererSunColor);
  EXPECT_EQ(light.ambientSky, kRendererAmbientSky);
  EXPECT_EQ(light.ambientGround, kRendererAmbientGround);
}

TEST(CarParkLight, LowerFloorsDarkerLampsBrighterCornersShaded) {
  const glm::vec3 up{0, 1, 0};
  auto at = [&](int k, float x, float z) { return bakedLight(k, {x, kFloorHeight[k], z}, up).y; };
  // The same spot in the middle of the plan, away from lamps: each floor up is lighter, the deck most.
  const float mx = 17.0f + 8.0f, mz = -5.5f + 2.0f;
  EXPECT_LT(at(0, mx, mz), at(1, mx, mz));
  EXPECT_LT(at(1, mx, mz), at(2, mx, mz));
  // Under a lamp brighter than between two.
  const glm::vec3 lamp = lamps(0).front();
  EXPECT_GT(at(0, lamp.x, lamp.z), at(0, lamp.x, lamp.z + 4.0f) * 1.3f);
  // At a pillar's foot darker than a metre away.
  const Rect p = pillarRect(1, 4);
  EXPECT_LT(at(0, p.x1 + 0.05f, p.centerZ()), at(0, p.x1 + 1.2f, p.centerZ()) * 0.8f);
  // Daylight near the open side.
  EXPECT_GT(at(1, kFootprint.x1 - 0.5f, 10.5f), at(1, kFootprint.x1 - 12.0f, 10.5f));
}

} // namespace
