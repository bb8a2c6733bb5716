// Each state of the course's interface drawn offscreen by the real renderer
// over the course: the frame is not blank and the panel's card is painted
// where its rectangle is. Skipped where no GL context opens. With
// COURSE_SHOTS_DIR set, the frames are also written there as PNGs (that is
// how the README's pictures are made).
#include "CourseFixture.h"

#include "engine/render/RenderSystem.h"
#include "tests/ui/OffscreenShot.h"
#include "world/CarCollision.h"

namespace coursetest {
namespace {

struct CourseScreenshotTest : CourseFixture {
  static inline std::unique_ptr<engine::Window> window;

  static void SetUpTestSuite() { window = shottest::openWindow(); }
  static void TearDownTestSuite() { window.reset(); }

  void SetUp() override {
    if (!window) GTEST_SKIP() << "no GL context here (or a sanitizer build)";
    CourseFixture::SetUp();
    e.addSystem(std::make_unique<engine::RenderSystem>(engine::RenderSystem::makeGlBackend()));
  }

  void check(const std::string& shot, const std::string& cardObject) {
    seconds(0.6); // every clip has ended
    const auto pixels = shottest::drawFrame(e, *window, kFrame);
    // Just inside the card's lower-left corner, clear of its buttons, the card's light face shows.
    std::optional<glm::vec2> probe;
    if (!cardObject.empty()) probe = rectOf(cardObject).min() + glm::vec2(12.0f);
    shottest::checkFrame(pixels, *window, shot, probe, 200, "COURSE_SHOTS_DIR", "course");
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
