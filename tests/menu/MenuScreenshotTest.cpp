// Each panel of the menu drawn offscreen by the real renderer: the frame is
// not blank, the panel's card is painted where its rectangle is, and no two
// buttons a player can press overlap. Skipped where no GL context opens.
// With MENU_SHOTS_DIR set, the frames are also written there as PNGs
// (that is how the README's pictures are made).
#include "MenuFixture.h"
#include "MenuReach.h"

#include "engine/device/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/OffscreenShot.h"

namespace menutest {
namespace {

struct ScreenshotTest : MenuFixture {
  static inline std::unique_ptr<engine::Window> window;

  static void SetUpTestSuite() { window = shottest::openWindow(); }
  static void TearDownTestSuite() { window.reset(); }

  void SetUp() override {
    if (!window) GTEST_SKIP() << "no GL context here (or a sanitizer build)";
    MenuFixture::SetUp();
    e.addSystem(std::make_unique<engine::RenderSystem>(engine::RenderSystem::makeGlBackend()));
  }

  void check(const std::string& shot, const std::string& cardObject) {
    seconds(0.6); // every clip has ended
    const auto pixels = shottest::drawFrame(e, *window, kFrame);
    // Just inside the card's lower-left corner, clear of its buttons, the card's own face shows.
    const engine::Rect r = engine::ensureRect(object(cardObject)).canvasRect();
    shottest::checkFrame(pixels, *window, shot, glm::vec2(r.x + 30.0f, r.y + 30.0f), 215, "MENU_SHOTS_DIR", "menu");
    EXPECT_EQ(overlappingPairs(reachableButtons(e)), std::vector<std::string>{}) << shot;
  }
};

TEST_F(ScreenshotTest, EveryPanelIsDrawnWithItsButtonsApart) {
  engine::Clock::setFixed(engine::LocalDateTime{2022, 1, 1, 12, 0, 0});
  firstRunDone();
  e.prefs().setInt(state::starKey(1, 1, 1), 3);
  e.prefs().setInt(state::starKey(1, 1, 2), 2);
  e.prefs().setInt(state::starKey(1, 1, 3), 1);
  e.prefs().setFloat(state::bestTimeKey(1, 1, 1), 21.37f);
  e.prefs().setFloat(state::bestTimeKey(1, 1, 2), 30.5f);
  e.prefs().setFloat(state::bestTimeKey(1, 1, 3), 44.02f);
  e.prefs().setInt(state::unlockLevelKey(1, 1), 7);
  open();
  check("modes", "ModeAlert");
  op("ModeSelect", 1);
  check("submodes", "SubModeAlert");
  op("SubModeClick", 1);
  check("levels", "LevelAlert");
  op("RightArrowClick");
  check("levels-page2", "LevelAlert");
  op("SettingClick");
  check("settings", "SettingAlertCard");
  op("SettingcloseClick");
  op("ExitButtonClick");
  check("exit", "ExitAlertCard");
}

} // namespace
} // namespace menutest
