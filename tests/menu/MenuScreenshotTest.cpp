// Each panel of the menu drawn offscreen by the real renderer: the frame is
// not blank, the panel's card is painted where its rectangle is, and no two
// buttons a player can press overlap. Skipped where no GL context opens.
// With MENU_SHOTS_DIR set, the frames are also written there as PNGs
// (that is how the README's pictures are made).
#include "MenuFixture.h"
#include "MenuReach.h"

#include "engine/device/Screen.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cstdlib>
#include <set>

namespace menutest {
namespace {

struct ScreenshotTest : MenuFixture {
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
    MenuFixture::SetUp();
    e.addSystem(std::make_unique<engine::RenderSystem>(engine::RenderSystem::makeGlBackend()));
  }

  /// Runs one frame and reads what it drew.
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

    // Just inside the card's lower-left corner, clear of its buttons, the card's own face shows.
    const engine::Rect r = engine::ensureRect(object(cardObject)).canvasRect();
    const glm::vec2 p = engine::Canvas::canvasToScreen({r.x + 30.0f, r.y + 30.0f});
    const size_t at = (static_cast<size_t>(p.y) * static_cast<size_t>(w) + static_cast<size_t>(p.x)) * 4;
    EXPECT_GT(pixels[at], 215) << shot << ": no card at " << cardObject;
    EXPECT_GT(pixels[at + 2], 215) << shot;

    EXPECT_EQ(overlappingPairs(reachableButtons(e)), std::vector<std::string>{}) << shot;
    if (const char* dir = std::getenv("MENU_SHOTS_DIR"))
      engine::writePng(std::string(dir) + "/menu-" + shot + ".png", w, h, pixels);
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
