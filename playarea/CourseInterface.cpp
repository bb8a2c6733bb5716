/*
 * Assembles the whole course interface into one CourseInterface record and passes its pointers to
 * the controllers that work with it. buildCoursePanels runs the part builders over a shared `ui`,
 * each filling its own fields, and then puts the finished parts into their starting state.
 * buildCourseInterface calls it and copies the fields to the level controller, the car camera and,
 * if there is one, the contact handler. The starting state comes last because it dereferences
 * pointers that the builders fill.
 */
#include "playarea/CourseInterface.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "playarea/PlayArea.h"
#include "replay/RunWatch.h"
#include "world/CarCamera.h"
#include "world/CarCollision.h"

namespace course {

CourseInterface buildCoursePanels(engine::Engine& e, engine::Behaviour& playArea, engine::Behaviour& carCamera) {
  const Targets t{playArea, carCamera};
  CourseInterface ui;
  buildPlayPanel(e, t, ui);
  buildParkingIndicators(e, ui);
  buildCrashAndRewind(e, t, ui);
  // The results come before the pause panel: the loss panel repeats the win panel's mission label.
  buildWinPanel(e, t, ui);
  // Copies the pointer held in ui.MissionNo[2] at this moment, so called before buildWinPanel it
  // would take a null label.
  buildLossPanel(e, t, ui);
  buildRatePrompt(e, t, ui);
  // The controller arrives as a plain Behaviour. The run watch needs a real PlayArea, so with
  // another controller the cast gives null and the panels are built without it.
  if (auto* pa = dynamic_cast<PlayArea*>(&playArea)) replay::addRunWatch(e, *pa, t);
  buildPausePanel(e, t, ui);
  buildControllerChooser(e, t, ui);
  // Until the level's set-up runs only the in-play panel shows.
  for (engine::Panel* p : {ui.PauseAlert, ui.GameWinAlert, ui.GameLossAlert, ui.CrashAlert, ui.RewindAlert,
                           ui.ControllerAlert, ui.RateUsAlert})
    p->setEnabled(false);
  ui.RewindObject->setActive(false);
  // The contact handler shows the bar and the notices when they apply.
  ui.FillBar->transform().parent()->gameObject().setActive(false);
  // This image sits on the notice card itself, so switching its object off takes the sign, title
  // and text along.
  ui.TurnAround->gameObject().setActive(false);
  ui.ClearCheckpoint->gameObject().setActive(false);
  // The car camera marks the starting view at its start too; until then the picture already says it.
  ui.CameraImg[kStartView]->color = kChosenView;
  return ui;
}

CourseInterface buildCourseInterface(engine::Engine& e, PlayArea& pa, CarCamera& camera, CarCollision* contacts) {
  CourseInterface ui = buildCoursePanels(e, pa, camera);
  pa.GameWinAlert = ui.GameWinAlert;
  pa.GameLossAlert = ui.GameLossAlert;
  pa.PlayAreaAlert = ui.PlayAreaAlert;
  pa.PauseAlert = ui.PauseAlert;
  pa.CrashAlert = ui.CrashAlert;
  pa.RewindAlert = ui.RewindAlert;
  pa.ControllerAlert = ui.ControllerAlert;
  pa.gameWinAnimation = ui.gameWinAnimation;
  pa.gameLossAnimation = ui.gameLossAnimation;
  pa.pauseAnimation = ui.pauseAnimation;
  pa.rewindAnimation = ui.rewindAnimation;
  pa.rateUsAnimation = ui.rateUsAnimation;
  pa.arrowImg = ui.arrowImg;
  pa.steeringImg = ui.steeringImg;
  pa.tiltImg = ui.tiltImg;
  pa.arrowTextures = ui.arrowTextures;
  pa.steeringTextures = ui.steeringTextures;
  pa.tiltTextures = ui.tiltTextures;
  pa.RewindObject = ui.RewindObject;
  pa.GameWinTargetTimeTxt = ui.GameWinTargetTimeTxt;
  pa.GameWinBestTimeTxt = ui.GameWinBestTimeTxt;
  pa.GameWinScoreTxt = ui.GameWinScoreTxt;
  pa.GameWinCurrentTimeTxt = ui.GameWinCurrentTimeTxt;
  pa.GameLossTargetTimeTxt = ui.GameLossTargetTimeTxt;
  pa.GameLossBestTimeTxt = ui.GameLossBestTimeTxt;
  // Index 0 is the in-play label, 1 the pause panel's and 2 the win panel's. The loss panel's
  // label is not in the array; it follows number 2 through a LabelMirror.
  pa.MissionNo = ui.MissionNo;
  pa.PlayAreaStars = ui.PlayAreaStars;
  pa.StarTex.assign(ui.StarTex.begin(), ui.StarTex.end());
  pa.GameWinStars = ui.GameWinStars;
  pa.GameWinStarTex = ui.GameWinStarTex;
  pa.RewindSlider = ui.RewindSlider;
  pa.GearButton = ui.GearButton;
  pa.TimeText = ui.TimeText;
  camera.CameraImg = ui.CameraImg;
  // Without a car contact handler the bar and notices still exist, but stay switched off as
  // buildCoursePanels left them.
  if (contacts) {
    contacts->FillBar = ui.FillBar;
    contacts->TurnAround = ui.TurnAround;
    contacts->ClearCheckpoint = ui.ClearCheckpoint;
    contacts->ParkingBarCaption = ui.ParkingBarCaption;
  }
  return ui;
}

} // namespace course
