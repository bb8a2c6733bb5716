// The pause panel and the control-scheme chooser.
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "playarea/CourseDemo.h"
#include "playarea/CourseInterface.h"
#include "playarea/CourseSettings.h"

namespace course {
namespace {

using engine::Sprite;
namespace colour = menu::colour;
using menu::addImage;
using menu::childLabel;
using menu::rectObject;

// Step handed to arrangeRow. The four buttons made here by rowButton take 4 x 100 = 400 of the
// 540-wide row, which leaves room for more.
constexpr float kRowSpacing = 100.0f;

// Makes one choice of control scheme: a picture button with its caption under it, both placed by
// the same x from the card's bottom centre so they stay in line. The face spans 77 to 195 units
// above the card's edge (136 plus or minus 59) and the caption 39 to 65, which keeps 12 units
// between them. `scheme` is the number ChangeController receives on a press.
engine::Image& schemeButton(engine::Engine& e, const std::string& name, engine::GameObject& card, const Targets& t,
                            int scheme, float x, const std::string& caption, const Sprite& face) {
  engine::GameObject& o = rectObject(e, name, &card, {0.5f, 0.0f}, {118.0f, 118.0f}, {x, 136.0f});
  auto& image = addImage(o, face, colour::kWhite, true);
  bindPlayArea(o, t, "ChangeController", scheme);
  childLabel(e, name + "Caption", card, caption, 17.0f, colour::kMutedInk, {0.5f, 0.0f}, {130.0f, 26.0f}, {x, 52.0f});
  return image;
}

} // namespace

// Builds everything on the one card that dialog returns, which also fills ui.PauseAlert and
// ui.pauseAnimation. The buttons of the lower row have to be children of `row` before arrangeRow
// places them.
void buildPausePanel(engine::Engine& e, const Targets& t, CourseInterface& ui) {
  engine::GameObject& card =
      dialog(e, "PauseAlert", layer::kPause, {580.0f, 390.0f}, "PAUSED", ui.PauseAlert, ui.pauseAnimation);
  ui.MissionNo[1] = &missionPill(e, "PauseMission", "MissionNo1", card, {0.5f, 1.0f}, {0.0f, -90.0f}, false);
  wideButton(e, "ResumeButton", card, {0.5f, 0.5f}, {270.0f, 76.0f}, {0.0f, 16.0f}, "RESUME", "play", colour::kGreen, t,
             "ResumeClick");

  engine::GameObject& row = rectObject(e, "PauseButtonRow", &card, {0.5f, 0.0f}, {540.0f, 96.0f}, {0.0f, 66.0f});
  rowButton(e, "PauseRestartButton", row, "restart", "RESTART", t, "RestartClick");
  rowButton(e, "PauseLevelsButton", row, "levels", "LEVELS", t, "ChooseLevelClick");
  rowButton(e, "PauseHomeButton", row, "home", "HOME", t, "HomeClick");
  rowButton(e, "PauseControlsButton", row, "controls", "CONTROLS", t, "ControllClick");
  // Room for one more: a slot that stays switched off (so the row centres
  // without it) until a button is put in it and the row is arranged again.
  engine::GameObject& spare = rectObject(e, "PauseSpareSlot", &row, {0.5f, 0.5f}, {92.0f, 96.0f});
  spare.setActive(false);
  ui.pauseSpareSlot = &spare;
  // "Show me": the autopilot drives the rest of the attempt.
  course::showMeButton(e, row, t);
  // Runs after the last button has joined the row; one added later needs another call to get its
  // place.
  arrangeRow(row, kRowSpacing);
  // Gets the pause card because the button that opens the settings sits in that card's top left
  // corner.
  buildCourseSettings(e, card);
}

void buildControllerChooser(engine::Engine& e, const Targets& t, CourseInterface& ui) {
  // dialog takes its animation pointer by reference, so a variable has to be passed even though
  // its value is dropped here.
  engine::Animation* unused = nullptr; // shown and hidden at once, without clips
  engine::GameObject& card =
      dialog(e, "ControllerAlert", layer::kController, {520.0f, 330.0f}, "CONTROLS", ui.ControllerAlert, unused);
  bindPlayArea(menu::iconButton(e, "ControllerCloseButton", card, {1.0f, 1.0f}, {56.0f, 56.0f}, {-40.0f, -40.0f},
                                "close", colour::kRed, t.playArea, "ControllCloseClick"),
               t, "ControllCloseClick");
  // In each pair index 0 is the plain picture and 1 the selected one. The pairs are filled before
  // the buttons, because each button starts with entry 0 of its pair.
  ui.arrowTextures = {Sprite::icon("scheme_arrows"), Sprite::icon("scheme_arrows_selected")};
  ui.tiltTextures = {Sprite::icon("scheme_tilt"), Sprite::icon("scheme_tilt_selected")};
  ui.steeringTextures = {Sprite::icon("scheme_wheel"), Sprite::icon("scheme_wheel_selected")};
  // Schemes 0, 1 and 2 run from left to right. With 140 units between centres and faces 118 wide,
  // 22 units stay free between neighbours. No scheme is marked as selected here.
  ui.arrowImg = &schemeButton(e, "arrowImg", card, t, 0, -140.0f, "Buttons", ui.arrowTextures[0]);
  ui.tiltImg = &schemeButton(e, "tiltImg", card, t, 1, 0.0f, "Tilt", ui.tiltTextures[0]);
  ui.steeringImg = &schemeButton(e, "steeringImg", card, t, 2, 140.0f, "Wheel", ui.steeringTextures[0]);
}

} // namespace course
