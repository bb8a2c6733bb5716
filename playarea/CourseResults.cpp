// The ends of an attempt: the win panel, the loss panel and the rating
// prompt that a win may bring up.
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "playarea/CourseInterface.h"
#include "playarea/LabelMirror.h"
#include "playarea/NextLevelLock.h"
#include "playarea/WinNextCaption.h"

namespace course {
namespace {

using engine::Sprite;
namespace colour = menu::colour;
using menu::addImage;
using menu::childLabel;
using menu::rectObject;

constexpr glm::vec4 kWell{0.91f, 0.93f, 0.97f, 1.0f}; // the recessed box behind the figures
// Step handed to arrangeRow: four buttons on the win panel take 4 x 92 = 368 of a 380-wide row,
// three on the loss panel 276 of 300.
constexpr float kRowSpacing = 92.0f;

// Hangs a box from the card's top centre and returns it so that the caller can put rows in it. `y`
// is the box's centre, negative downwards: the win panel's 132-high box at -276 spans 210 to 342
// units below the card's top.
engine::GameObject& well(engine::Engine& e, const std::string& name, engine::GameObject& card, glm::vec2 size,
                         float y) {
  engine::GameObject& o = rectObject(e, name, &card, {0.5f, 1.0f}, size, {0.0f, y});
  addImage(o, Sprite::icon("button"), kWell);
  return o;
}

// A small round button in a top corner of a card, with its caption under it.
void cornerButton(engine::Engine& e, const std::string& name, engine::GameObject& card, float x, const char* icon,
                  const char* caption, const Targets& t, const char* op) {
  // The sign of x chooses the corner. An x of 52 anchors to the left edge and lies 52 units inside
  // it, while -52 anchors to the right and mirrors that. The caption below has to make the same
  // choice, or it would land in the opposite corner.
  roundButton(e, name, card, {x < 0 ? 1.0f : 0.0f, 1.0f}, 52.0f, {x, -46.0f}, icon, "", t, op);
  auto& text = childLabel(e, name + "Caption", card, caption, 13.0f, colour::kMutedInk, {x < 0 ? 1.0f : 0.0f, 1.0f},
                          {96.0f, 20.0f}, {x, -84.0f});
  text.bold = true;
}

} // namespace

// Fills the win panel's fields in `ui` and has to run before buildLossPanel, which reads the
// mission label made here. The card is laid out downwards as mission, stars, figures and buttons.
void buildWinPanel(engine::Engine& e, const Targets& t, CourseInterface& ui) {
  engine::GameObject& card =
      dialog(e, "GameWinAlert", layer::kResults, {760.0f, 500.0f}, "PARKED!", ui.GameWinAlert, ui.gameWinAnimation);
  ui.MissionNo[2] = &missionPill(e, "WinMission", "MissionNo2", card, {0.5f, 1.0f}, {0.0f, -86.0f}, false);
  cornerButton(e, "WinRateButton", card, 52.0f, "rate", "RATE US", t, "RateUs");
  cornerButton(e, "WinMoreGamesButton", card, -52.0f, "more_games", "MORE GAMES", t, "MoreGame");

  // The index is the number of stars less one, so entry 0 shows one star and entry 2 shows three.
  // The image starts with entry 2.
  ui.GameWinStarTex = {Sprite::icon("stars1"), Sprite::icon("stars2"), Sprite::icon("stars3")};
  engine::GameObject& stars = rectObject(e, "GameWinStars", &card, {0.5f, 1.0f}, {300.0f, 92.0f}, {0.0f, -156.0f});
  ui.GameWinStars = &addImage(stars, ui.GameWinStarTex[2]);

  engine::GameObject& figures = well(e, "GameWinFigures", card, {556.0f, 132.0f}, -276.0f);
  // Splits the 556-wide box in two. The times take 0 to 330 from its left edge, and the score box,
  // 200 wide and centred 110 from the right edge, takes 346 to 546.
  engine::GameObject& times = rectObject(e, "GameWinTimes", &figures, {0.0f, 0.5f}, {330.0f, 132.0f}, {165.0f, 0.0f});
  // The three rows are 40 units apart, at 26, 66 and 106 below the top of a 132-high box, so the
  // margin is 26 at both ends.
  ui.GameWinCurrentTimeTxt = &statRow(e, "GameWinCurrentTimeTxt", times, "stopwatch", "YOUR TIME", -26.0f, 330.0f);
  ui.GameWinTargetTimeTxt = &statRow(e, "GameWinTargetTimeTxt", times, "flag", "TARGET", -66.0f, 330.0f);
  ui.GameWinBestTimeTxt = &statRow(e, "GameWinBestTimeTxt", times, "trophy", "BEST", -106.0f, 330.0f);
  engine::GameObject& score = rectObject(e, "GameWinScoreBox", &figures, {1.0f, 0.5f}, {200.0f, 112.0f}, {-110.0f, 0.0f});
  addImage(score, Sprite::icon("button"), colour::kCard);
  childLabel(e, "GameWinScoreCaption", score, "SCORE", 17.0f, colour::kMutedInk, {0.5f, 1.0f}, {180.0f, 24.0f},
             {0.0f, -24.0f});
  ui.GameWinScoreTxt =
      &childLabel(e, "GameWinScoreTxt", score, "0", 42.0f, colour::kAccent, {0.5f, 0.5f}, {180.0f, 56.0f}, {0.0f, -10.0f});

  // Shifted left to leave space for the large button. On the 760-wide card the row spans 94 to 474
  // and NEXT spans 552 to 732.
  engine::GameObject& row = rectObject(e, "GameWinButtonRow", &card, {0.5f, 0.0f}, {380.0f, 96.0f}, {-96.0f, 64.0f});
  rowButton(e, "WinHomeButton", row, "home", "HOME", t, "HomeClick");
  rowButton(e, "WinLevelsButton", row, "levels", "LEVELS", t, "ChooseLevelClick");
  rowButton(e, "WinSubModesButton", row, "submodes", "CHALLENGES", t, "ChooseSubModeClick");
  rowButton(e, "WinReplayButton", row, "restart", "REPLAY", t, "RetryClick");
  arrangeRow(row, kRowSpacing);
  // The win already moved the stored level on, so restarting plays the next one.
  engine::GameObject& next = wideButton(e, "WinNextButton", card, {1.0f, 0.0f}, {180.0f, 68.0f}, {-118.0f, 76.0f},
                                       "NEXT", "next", colour::kGreen, t, "RestartClick");
  auto& nextCaption = next.addComponent<WinNextCaption>();
  // Both parts are looked up by name, the button's own name plus "Caption" or "Icon", so renaming
  // the button means changing these strings too. The lookups must follow wideButton, and they
  // include inactive objects so that a switched-off part is still found.
  nextCaption.caption = e.findIncludingInactive("WinNextButtonCaption")->getComponent<engine::Label>();
  nextCaption.icon = e.findIncludingInactive("WinNextButtonIcon")->getComponent<engine::Image>();
}

// Fills the loss panel's fields in `ui`, apart from the mission label, sign and buttons, which are
// used only here. It has the same plan as the win panel, with no stars or score and with a retry
// button in the large button's place.
void buildLossPanel(engine::Engine& e, const Targets& t, CourseInterface& ui) {
  engine::GameObject& card = dialog(e, "GameLossAlert", layer::kResults, {680.0f, 380.0f}, "LEVEL FAILED",
                                    ui.GameLossAlert, ui.gameLossAnimation);
  engine::GameObject& sign = rectObject(e, "GameLossSign", &card, {0.0f, 1.0f}, {64.0f, 64.0f}, {62.0f, -44.0f});
  addImage(sign, Sprite::icon("crash"));
  // The mission number repeats the results' own label.
  engine::Label& mission = missionPill(e, "LossMission", "LossMissionNo", card, {0.5f, 1.0f}, {0.0f, -86.0f}, false);
  // This label is not stored in `ui`, so the level controller is not handed it. Its source is the
  // win panel's label, which must exist by now.
  auto& mirror = mission.gameObject().addComponent<LabelMirror>();
  mirror.source = ui.MissionNo[2];

  engine::GameObject& figures = well(e, "GameLossFigures", card, {420.0f, 92.0f}, -166.0f);
  // Two rows at the win panel's 40-unit step: 26 and 66 below the top of a 92-high box again leave
  // 26 at the bottom.
  ui.GameLossTargetTimeTxt = &statRow(e, "GameLossTargetTimeTxt", figures, "flag", "TARGET", -26.0f, 420.0f);
  ui.GameLossBestTimeTxt = &statRow(e, "GameLossBestTimeTxt", figures, "trophy", "BEST", -66.0f, 420.0f);

  // The same split as on the win panel: on the 680-wide card the row spans 90 to 390 and TRY AGAIN
  // spans 462 to 652.
  engine::GameObject& row = rectObject(e, "GameLossButtonRow", &card, {0.5f, 0.0f}, {300.0f, 96.0f}, {-100.0f, 62.0f});
  rowButton(e, "LossHomeButton", row, "home", "HOME", t, "HomeClick");
  rowButton(e, "LossLevelsButton", row, "levels", "LEVELS", t, "ChooseLevelClick");
  engine::GameObject& next = rowButton(e, "LossNextButton", row, "next", "NEXT LEVEL", t, "NextFailedClick");
  arrangeRow(row, kRowSpacing);
  // A child of the button and not of the row, so it keeps to the button's bottom right corner and
  // does not take a place of its own among the row's buttons.
  engine::GameObject& padlock = rectObject(e, "LossNextLock", &next, {1.0f, 0.0f}, {30.0f, 30.0f}, {-4.0f, 4.0f});
  addImage(padlock, Sprite::icon("lock"));
  auto& lock = next.addComponent<NextLevelLock>();
  lock.padlock = &padlock;
  // Found by the button's name plus "Caption", so it depends on rowButton having run and on the
  // name staying the same.
  lock.caption = e.findIncludingInactive("LossNextButtonCaption")->getComponent<engine::Label>();
  wideButton(e, "LossRetryButton", card, {1.0f, 0.0f}, {190.0f, 68.0f}, {-123.0f, 74.0f}, "TRY AGAIN", "restart",
             colour::kGreen, t, "RestartClick");
}

// Asks for a rating on a layer of its own. Neither answer is handled here: LATER and RATE both go
// to the level controller as operations. The buttons are 180 wide with centres 100 units either
// side of the middle, which leaves 20 between them.
void buildRatePrompt(engine::Engine& e, const Targets& t, CourseInterface& ui) {
  engine::GameObject& card = dialog(e, "RateUsAlert", layer::kRate, {480.0f, 320.0f}, "ENJOYING THE GAME?",
                                    ui.RateUsAlert, ui.rateUsAnimation);
  engine::GameObject& stars = rectObject(e, "RateUsStars", &card, {0.5f, 1.0f}, {220.0f, 68.0f}, {0.0f, -108.0f});
  addImage(stars, Sprite::icon("stars3"));
  auto& text = childLabel(e, "RateUsText", card, "A rating helps other drivers find us.", 19.0f, colour::kMutedInk,
                          {0.5f, 1.0f}, {420.0f, 30.0f}, {0.0f, -170.0f});
  text.bold = false;
  wideButton(e, "RateLaterButton", card, {0.5f, 0.0f}, {180.0f, 62.0f}, {-100.0f, 54.0f}, "LATER", "", colour::kBlue, t,
             "RateLaterClick");
  wideButton(e, "RateYesButton", card, {0.5f, 0.0f}, {180.0f, 62.0f}, {100.0f, 54.0f}, "RATE", "rate", colour::kGreen,
             t, "RateYesClick");
}

} // namespace course
