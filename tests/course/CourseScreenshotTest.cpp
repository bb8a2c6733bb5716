// Each state of the course's interface drawn offscreen by the real renderer
// over the course: the frame is not blank and the panel's card is painted
// where its rectangle is. Skipped where no GL context opens. With
// COURSE_SHOTS_DIR set, the frames are also written there as PNGs (that is
// how the README's pictures are made).
#include "CourseFixture.h"

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"

#include <cstdlib>
#include <set>

namespace coursetest {
namespace {

struct CourseScreenshotTest : CourseFixture {
  static inline std::unique_ptr<engine::Window> window;

  static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's driver keeps allocations past exit that the leak checker reports as ours.
    return;
#endif
    engine::WindowSettings settings;
    settings.msaaSamples = 0;
    std::string error;
    window = engine::Window::open(settings, error);
  }
  static void TearDownTestSuite() { window.reset(); }

  void SetUp() override {
    if (!window) GTEST_SKIP() << "no GL context here (or a sanitizer build)";
    CourseFixture::SetUp();
    e.addSystem(std::make_unique<engine::RenderSystem>(engine::RenderSystem::makeGlBackend()));
  }

  std::vector<uint8_t> draw() {
    e.step(kFrame);
    auto pixels = window->readPixels();
    window->swap();
    return pixels;
  }

  void check(const std::string& shot, const std::string& cardObject) {
    seconds(0.6); // every clip has ended
    const auto pixels = draw();
    const int w = window->drawableWidth(), h = window->drawableHeight();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 7)
      colours.insert(static_cast<uint32_t>(pixels[i] >> 3) << 10 | static_cast<uint32_t>(pixels[i + 1] >> 3) << 5 |
                     static_cast<uint32_t>(pixels[i + 2] >> 3));
    EXPECT_GT(colours.size(), 40u) << shot << " looks blank";
    // Just inside the card's lower-left corner, clear of its buttons, the card's light face shows.
    if (!cardObject.empty()) {
      const engine::Rect r = engine::ensureRect(object(cardObject)).canvasRect();
      const glm::vec2 p = engine::Canvas::canvasToScreen({r.x + 12.0f, r.y + 12.0f});
      const size_t at = (static_cast<size_t>(p.y) * static_cast<size_t>(w) + static_cast<size_t>(p.x)) * 4;
      EXPECT_GT(pixels[at], 200) << shot << ": no card at " << cardObject;
      EXPECT_GT(pixels[at + 2], 200) << shot;
    }
    if (const char* dir = std::getenv("COURSE_SHOTS_DIR"))
      engine::writePng(std::string(dir) + "/course-" + shot + ".png", w, h, pixels);
  }
};

TEST_F(CourseScreenshotTest, EveryPanelIsDrawnOverTheCourse) {
  open();
  seconds(1.0);
  check("play", "");
  ui.FillBar->setFillAmount(0.65f);
  check("parking", "TurnAround");
  show(ui.CrashAlert);
  check("crash", "CrashAlertCard");
  hide(ui.CrashAlert);
  show(ui.RewindAlert, ui.rewindAnimation);
  check("rewind-offer", "RewindAlertCard");
  hide(ui.RewindAlert);
  ui.RewindObject->setActive(true);
  check("rewind", "RewindObjectCard");
  ui.RewindObject->setActive(false);
  show(ui.PauseAlert, ui.pauseAnimation);
  check("pause", "PauseAlertCard");
  show(ui.ControllerAlert);
  check("controls", "ControllerAlertCard");
  hide(ui.ControllerAlert);
  hide(ui.PauseAlert);
  hide(ui.PlayAreaAlert);
  show(ui.GameWinAlert, ui.gameWinAnimation);
  check("win", "GameWinAlertCard");
  show(ui.RateUsAlert, ui.rateUsAnimation);
  check("rate", "RateUsAlertCard");
  hide(ui.RateUsAlert);
  hide(ui.GameWinAlert);
  show(ui.GameLossAlert, ui.gameLossAnimation);
  check("loss", "GameLossAlertCard");
}

} // namespace
} // namespace coursetest
