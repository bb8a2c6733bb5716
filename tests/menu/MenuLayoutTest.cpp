// The menu's layout in every state a player can reach: the buttons on screen
// are inside the safe area, big enough for a thumb, apart from each other,
// and each one gets the press aimed at its middle.
#include "MenuFixture.h"
#include "MenuReach.h"

#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"

namespace menutest {
namespace {

struct LayoutTest : MenuFixture {
  void TearDown() override {
    // The screen's size and insets are global and outlast the engine. Restoring them keeps the
    // notched phone's values out of the next test; the reference test sets no size itself.
    engine::Screen::setSize(1032, 600);
    engine::Screen::setInsets(0, 0, 0, 0);
    MenuFixture::TearDown();
  }

  void expectUsable(const std::string& state, const std::vector<std::string>& mustShow) {
    // The qualified name is needed: inside this struct the plain one finds this method, which
    // hides the function that takes the engine.
    menutest::expectUsable(e, state, mustShow);
  }

  void walkEveryPanel(const std::string& screen) {
    open();
    expectUsable(screen + " modes", {"Mode1", "Mode2", "Mode3", "SettingButton", "RateButton", "ShareButton",
                                     "MoreGamesButtonFace", "ExitButton", "moregamesImage"});
    op("ModeSelect", 1);
    seconds(0.6);
    expectUsable(screen + " sub-modes",
                 {"SubMode1", "SubMode2", "SubMode3", "SubMode4", "SubMode5", "BackSubModeButton"});
    op("SubModeClick", 1);
    seconds(0.6);
    expectUsable(screen + " levels 1-5", {"Level1", "Level5", "LeftArrow", "RightArrow", "BackLevelButton"});
    for (const auto& b : reachableButtons(e)) EXPECT_NE(b.name, "Level6") << screen;
    op("RightArrowClick");
    seconds(0.6);
    expectUsable(screen + " levels 6-10", {"Level6", "Level10", "LeftArrow", "RightArrow"});
    for (const auto& b : reachableButtons(e)) EXPECT_NE(b.name, "Level1") << screen;
    op("SettingClick");
    seconds(0.6);
    expectUsable(screen + " settings", {"musicImg", "soundImg", "arrowImg", "tiltImg", "steeringImg",
                                        "SettingCloseButton", "PlayerSettingsButton"});
    // The volume sliders: under a thumb where they show, tall enough for one, clear of every button.
    const auto sliders = reachableButtons<engine::Slider>(e);
    EXPECT_EQ(sliders.size(), 2u) << screen;
    for (const auto& v : sliders) {
      EXPECT_GE(v.rect.height, 48.0f) << v.name << " on " << screen;
      for (const auto& b : reachableButtons(e)) EXPECT_FALSE(overlaps(v.rect, b.rect)) << v.name << " covers " << b.name << " on " << screen;
    }
    ASSERT_TRUE(engine::Registry::instance().call(e, "PlayerSettings", "Open", std::nullopt).ok);
    frames(1);
    expectUsable(screen + " more settings",
                 {"ghostImg", "SteerSensitivityDown", "SteerSensitivityUp", "TiltSensitivityUp", "TiltDeadZoneUp",
                  "leftHandedImg", "reducedMotionImg", "hapticsImg", "GraphicsQualityDown", "GraphicsQualityUp",
                  "PlayerSettingsCloseButton"});
    ASSERT_TRUE(engine::Registry::instance().call(e, "PlayerSettings", "Close", std::nullopt).ok);
    op("SettingcloseClick");
    op("ExitButtonClick");
    seconds(0.6);
    expectUsable(screen + " exit", {"ExitYesButton", "ExitNoButton"});
    op("ExitNoClick");
    seconds(0.6);
    ChooseMode::setPanelEnabled(menu().NoInternetAlert, true);
    frames(1);
    expectUsable(screen + " no internet", {"NoInternetAlertOkButton"});
    op("CloseInternetAlert");
    menu().bg->play("Open");
    seconds(0.6);
    expectUsable(screen + " poster", {"posterImage", "ClosePosterButton"});
  }
};

TEST_F(LayoutTest, EveryPanelOnTheReferenceScreen) {
  // The fixture's clock stands at the start of the promotion, when the more-games picture is still
  // hidden, and the walk requires it on the first panel.
  engine::Clock::setFixed(engine::LocalDateTime{2022, 1, 1, 12, 0, 0}); // more games shown
  walkEveryPanel("1032x600");
}

TEST_F(LayoutTest, EveryPanelOnAWidePhoneWithANotch) {
  engine::Clock::setFixed(engine::LocalDateTime{2022, 1, 1, 12, 0, 0});
  engine::Screen::setSize(2400, 1080);
  // Set before the walk opens the menu, so the first layout already has to respect the reduced
  // safe area.
  engine::Screen::setInsets(96, 0, 0, 40);
  walkEveryPanel("2400x1080");
}

// The other screen shapes the course is laid out for.
TEST_F(LayoutTest, EveryPanelOnATabletAVeryWidePhoneAndSixteenByNine) {
  struct Shape {
    const char* name;
    int width, height;
    float left, top, right, bottom;
  };
  const Shape shapes[] = {{"1024x768", 1024, 768, 0, 0, 0, 0},
                          {"2960x1440 cut-outs", 2960, 1440, 132, 0, 132, 0},
                          {"1280x720 gesture bar", 1280, 720, 0, 0, 0, 36}};
  engine::Clock::setFixed(engine::LocalDateTime{2022, 1, 1, 12, 0, 0});
  for (const Shape& s : shapes) {
    engine::Screen::setSize(s.width, s.height);
    engine::Screen::setInsets(s.left, s.top, s.right, s.bottom);
    walkEveryPanel(s.name);
  }
}

} // namespace
} // namespace menutest
