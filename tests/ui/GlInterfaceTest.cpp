// The loading screen drawn by the real GL renderer on an offscreen context:
// not blank, and each known rectangle shows its colour where it is.
#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "flow/LoadingScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

TEST(GlInterface, TheLoadingScreenShowsItsPanelsWhereTheirRectanglesAre) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowSettings settings;
  settings.width = 516; // half the reference layout: half a pixel a unit
  settings.height = 300;
  settings.offscreen = true;
  std::string error;
  auto window = engine::Window::open(settings, error);
  if (!window) GTEST_SKIP() << "no GL context: " << error;
  auto backend = engine::RenderSystem::makeGlBackend();
  ASSERT_NE(backend, nullptr);

  engine::Engine e;
  e.addSystem(std::make_unique<engine::UiSystem>());
  e.addSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
  e.registerScene("Loading", flow::buildLoadingScene);
  e.loadSceneNow("Loading");
  for (int i = 0; i < 3; ++i) e.step(1.0 / 60);
  const std::vector<uint8_t> px = window->readPixels();
  const int w = window->drawableWidth(), h = window->drawableHeight();
  ASSERT_EQ(px.size(), static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // A point given in canvas units (y up), read from the top-left pixel rows.
  auto colour = [&](float ux, float uy) {
    const int x = static_cast<int>(ux * static_cast<float>(w) / 1032.0f);
    const int y = h - 1 - static_cast<int>(uy * static_cast<float>(h) / 600.0f);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return glm::ivec3(px[i], px[i + 1], px[i + 2]);
  };
  std::set<int> colours;
  for (size_t i = 0; i < px.size(); i += 4) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
  EXPECT_GT(colours.size(), 20u); // pictures and anti-aliased letters, not a flat fill

  const glm::ivec3 sky = colour(20, 580);    // the upper background
  EXPECT_NEAR(sky.x, 51, 4);
  EXPECT_NEAR(sky.y, 77, 4);
  EXPECT_NEAR(sky.z, 107, 4);
  const glm::ivec3 road = colour(1000, 90); // the road, away from the dashes and the car
  EXPECT_NEAR(road.x, 56, 4);
  EXPECT_NEAR(road.y, 64, 4);
  EXPECT_NEAR(road.z, 74, 4);
  const glm::ivec3 dash = colour(1032.0f * 12 / 13, 135); // a yellow lane dash
  EXPECT_GT(dash.x, 200);
  EXPECT_LT(dash.z, 120);
  int white = 0; // the title's letters
  for (float x = 300; x < 730; x += 2) {
    const glm::ivec3 c = colour(x, 470);
    white += c.x > 230 && c.y > 230 && c.z > 230;
  }
  EXPECT_GT(white, 10);
}

} // namespace
