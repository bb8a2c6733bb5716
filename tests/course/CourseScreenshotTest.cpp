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
#include "world/CarCollision.h"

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

// The course as the README shows it, each picture from a fresh start a few
// seconds into mode 1 level 1, the camera settled behind the car.
struct CourseShots : CourseScreenshotTest {
  void SetUp() override {
    CourseScreenshotTest::SetUp();
    if (IsSkipped()) return;
    e.prefs().setFloat(state::bestTimeKey(1, 1, 1), 38.42f);
    open();
    run("drive 0.6 0 0.1\nseconds 2.5\ndrive 0 1 0\nseconds 1\ndrive off");
  }
};

TEST_F(CourseShots, InPlayAndParking) {
  check("play", "");
  // The bar and a notice as the contact handler shows them on the parking place (held still for the picture).
  auto* contacts = object("My_Car").getComponent<CarCollision>();
  contacts->setEnabled(false);
  object("ParkingBar").setActive(true);
  object("FillBar").getComponent<engine::Image>()->setFillAmount(0.65f);
  object("TurnAround").setActive(true);
  check("parking", "TurnAround");
}

TEST_F(CourseShots, CrashAndRewind) {
  run("op PlayArea.GameCrashMethod\nseconds 0.2");
  check("crash", "CrashAlertCard");
  run("seconds 1.5");
  check("rewind-offer", "RewindAlertCard");
  run("tap RewindYesButton\nseconds 2.5");
  check("rewind", "RewindObjectCard");
}

TEST_F(CourseShots, PauseAndControls) {
  run("tap PauseButton");
  check("pause", "PauseAlertCard");
  run("tap PauseControlsButton");
  check("controls", "ControllerAlertCard");
}

TEST_F(CourseShots, WinAndRating) {
  run("pref set int RateYes 0\nop PlayArea.GameWinMethod");
  check("win", "GameWinAlertCard");
  check("rate", "RateUsAlertCard");
}

TEST_F(CourseShots, Loss) {
  run("op PlayArea.GameLossMethod");
  check("loss", "GameLossAlertCard");
}

} // namespace
} // namespace coursetest
