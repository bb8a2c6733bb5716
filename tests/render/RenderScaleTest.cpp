// The 3D view's render scale: the same frame at scale 1 and at 0.5 differs
// only by resolution (the interface stays sharp), and the dynamic scale falls
// on long frames and comes back when there is room.
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "tests/render/BoxScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;

// Half-size by averaging 2 x 2 blocks: what a frame at scale 0.5 can show.
std::vector<float> halved(const std::vector<uint8_t>& px, int w, int h) {
  std::vector<float> out;
  for (int y = 0; y + 1 < h; y += 2)
    for (int x = 0; x + 1 < w; x += 2)
      for (int c = 0; c < 3; ++c) {
        float sum = 0.0f;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) sum += px[(static_cast<size_t>(y + dy) * static_cast<size_t>(w) + static_cast<size_t>(x + dx)) * 4 + static_cast<size_t>(c)];
        out.push_back(sum / 4.0f);
      }
  return out;
}

// A 320 x 200 offscreen window without multisampling of its own.
std::unique_ptr<Window> openSmallWindow(std::string& error) {
  WindowSettings s;
  s.width = 320;
  s.height = 200;
  s.offscreen = true;
  s.msaaSamples = 0;
  return Window::open(s, error);
}

TEST(RenderScaleGlTest, HalfScaleChangesNothingButResolution) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto window = openSmallWindow(error);
  if (!window) GTEST_SKIP() << "no GL context: " << error;
  Engine e;
  scenes::buildBoxScene(e);
  RenderSystem rs(RenderSystem::makeGlBackend());
  ASSERT_TRUE(rs.drawing());
  const auto frame = [&](float scale) {
    rs.renderScale().setFixed(scale);
    // The interface: a green quad with an edge on odd pixels, which a scaled interface would blur.
    rs.overlay().push_back({{11, 11}, {61, 41}, {0, 0}, {1, 1}, {0, 1, 0, 1}, nullptr, {0, 0, -1, 0}});
    rs.render(e);
    EXPECT_FLOAT_EQ(rs.stats().renderScale, scale);
    return window->readPixels();
  };
  const int w = window->drawableWidth(), h = window->drawableHeight();
  const std::vector<uint8_t> full = frame(1.0f), half = frame(0.5f);
  if (const char* keep = std::getenv("PARKING_KEEP_SHOTS")) {
    writePng(std::string(keep) + "/render-scale-1.png", w, h, full);
    writePng(std::string(keep) + "/render-scale-0.5.png", w, h, half);
  }
  // Compared at the half resolution both can show: on average within 3 of 255
  // a channel, and no more than 2% of the pixels off by more than 40 (edges
  // that fall on other pixels).
  const std::vector<float> a = halved(full, w, h), b = halved(half, w, h);
  double sum = 0.0;
  size_t far = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const float d = std::abs(a[i] - b[i]);
    sum += d;
    if (d > 40.0f) ++far;
  }
  EXPECT_LT(sum / static_cast<double>(a.size()), 3.0);
  EXPECT_LT(static_cast<double>(far) / static_cast<double>(a.size()), 0.02);
  // The interface is drawn at full resolution either way: the same pixels
  // inside its quad, and its edge as sharp (the pixel beside it is not green).
  const auto pixel = [w](const std::vector<uint8_t>& px, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return glm::ivec3(px[i], px[i + 1], px[i + 2]);
  };
  for (int y : {11, 12, 25, 40}) {
    for (int x : {11, 12, 35, 60}) EXPECT_EQ(pixel(full, x, y), pixel(half, x, y)) << x << "," << y;
    for (int x : {10, 61}) EXPECT_NE(pixel(half, x, y), glm::ivec3(0, 255, 0)) << x << "," << y;
  }
}

// The box scene in a small window, at a quality level.
std::vector<uint8_t> boxFrame(int level) {
  std::string error;
  auto window = openSmallWindow(error);
  if (!window) return {};
  Engine e;
  scenes::buildBoxScene(e);
  RenderSystem rs(RenderSystem::makeGlBackend());
  rs.renderScale().setFixed(1.0f);
  QualitySettings::setLevel(level);
  rs.render(e);
  QualitySettings::setLevel(QualitySettings::kLevels - 1);
  return window->readPixels();
}

// The window has no multisampling (the interface needs none); the world still gets the quality
// level's: drawn multisampled beside the window and copied on, its edges come out smooth.
TEST(RenderScaleGlTest, TheWorldIsMultisampledOverAWindowWithout) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ASSERT_EQ(QualitySettings::preset(5).msaaSamples, 4);
  ASSERT_EQ(QualitySettings::preset(2).msaaSamples, 0);
  const std::vector<uint8_t> smooth = boxFrame(5), hard = boxFrame(2);
  if (smooth.empty() || hard.empty()) GTEST_SKIP() << "no GL context";
  ASSERT_EQ(smooth.size(), hard.size());
  constexpr int kW = 320, kH = 200;
  const auto at = [](const std::vector<uint8_t>& px, int x, int y, int c) {
    return static_cast<int>(px[(static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)]);
  };
  // Pixels that differ by more than 10 of 255: there are some (edges blended), and each lies
  // on an edge of the hard picture (a neighbour of another colour); away from edges all agree.
  int differ = 0, offEdge = 0;
  for (int y = 1; y + 1 < kH; ++y)
    for (int x = 1; x + 1 < kW; ++x) {
      bool d = false;
      for (int c = 0; c < 3; ++c) d |= std::abs(at(smooth, x, y, c) - at(hard, x, y, c)) > 10;
      if (!d) continue;
      ++differ;
      bool edge = false;
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
        for (int c = 0; c < 3; ++c) edge |= std::abs(at(hard, x, y, c) - at(hard, x + dx, y + dy, c)) > 10;
      if (!edge) ++offEdge;
    }
  EXPECT_GT(differ, 100) << "no smoothed edges";
  EXPECT_LT(differ, kW * kH / 20);
  // The far edge of the ground meets the sky within depth precision: a few pixels either way.
  EXPECT_LT(offEdge, differ / 10) << differ << " differ";
}

// Frame times fed to a dynamic scale, and where it goes.
TEST(RenderScaleTest, FallsOnLongFramesRisesWithRoomAndHoldsWhenFixed) {
  struct Case {
    const char* what;
    float fixed;
    double frameSeconds;
    int frames;
    bool falls, rises;
  };
  const Case cases[] = {
      {"frames at 30 a second", 0.0f, 1.0 / 30.0, 120, true, false},
      {"frames at 60 a second", 0.0f, 1.0 / 60.0, 600, false, false},
      {"gaps of an idle screen", 0.0f, 0.5, 600, false, false},
      {"fixed at 0.75, long frames", 0.75f, 1.0 / 20.0, 600, false, false},
  };
  for (const Case& c : cases) {
    RenderScale s;
    s.setFixed(c.fixed);
    const float before = s.scale();
    for (int i = 0; i < c.frames; ++i) s.frameTook(c.frameSeconds);
    EXPECT_EQ(s.scale() < before, c.falls) << c.what;
    EXPECT_EQ(s.scale() > before, c.rises) << c.what;
    EXPECT_GE(s.scale(), RenderScale::kMin) << c.what;
  }
  // Fallen under load, it climbs back to full once frames have room.
  RenderScale s;
  for (int i = 0; i < 200; ++i) s.frameTook(1.0 / 25.0);
  EXPECT_LT(s.scale(), 0.8f);
  for (int i = 0; i < 3000; ++i) s.frameTook(1.0 / 120.0);
  EXPECT_FLOAT_EQ(s.scale(), 1.0f);
}

} // namespace
