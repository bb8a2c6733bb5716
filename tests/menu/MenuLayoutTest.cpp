// The menu's layout in every state a player can reach: the buttons on screen
// are inside the safe area, big enough for a thumb, apart from each other,
// and each one gets the press aimed at its middle.
#include "MenuFixture.h"
#include "MenuReach.h"

#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"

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

  // One continuous visit: each step starts from the panel the previous one left, so the order
  // matters. Every pause lets the clips end, because buttons are measured at rest.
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
    // Both pages exist at once, so a button of the other page must be out of reach as well as out
    // of sight.
    for (const auto& b : reachableButtons(e)) EXPECT_NE(b.name, "Level6") << screen;
    op("RightArrowClick");
    seconds(0.6);
    expectUsable(screen + " levels 6-10", {"Level6", "Level10", "LeftArrow", "RightArrow"});
    for (const auto& b : reachableButtons(e)) EXPECT_NE(b.name, "Level1") << screen;
    op("SettingClick");
    seconds(0.6);
    expectUsable(screen + " settings",
                 {"musicImg", "soundImg", "arrowImg", "tiltImg", "steeringImg", "SettingCloseButton"});
    op("SettingcloseClick");
    // Pressed while the settings are still closing. The pause that follows must cover both clips,
    // or settings buttons would still be in the way.
    op("ExitButtonClick");
    seconds(0.6);
    expectUsable(screen + " exit", {"ExitYesButton", "ExitNoButton"});
    op("ExitNoClick");
    seconds(0.6);
    // Shown directly, as no operation in this walk brings it up. The frame after it lets the panel
    // take its place before it is measured.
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

} // namespace
} // namespace menutest
