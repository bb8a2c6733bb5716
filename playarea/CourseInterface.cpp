#include "playarea/CourseInterface.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"

namespace course {

CourseInterface buildCoursePanels(engine::Engine& e, engine::Behaviour& playArea, engine::Behaviour& carCamera) {
  const Targets t{playArea, carCamera};
  CourseInterface ui;
  buildPlayPanel(e, t, ui);
  buildParkingIndicators(e, ui);
  buildCrashAndRewind(e, t, ui);
  // The results come before the pause panel: the loss panel repeats the win panel's mission label.
  buildWinPanel(e, t, ui);
  buildLossPanel(e, t, ui);
  buildRatePrompt(e, t, ui);
  buildPausePanel(e, t, ui);
  buildControllerChooser(e, t, ui);
  // Until the level's set-up runs only the in-play panel shows.
  for (engine::Panel* p : {ui.PauseAlert, ui.GameWinAlert, ui.GameLossAlert, ui.CrashAlert, ui.RewindAlert,
                           ui.ControllerAlert, ui.RateUsAlert})
    p->setEnabled(false);
  ui.RewindObject->setActive(false);
  // The car camera marks the starting view at its start too; until then the picture already says it.
  ui.CameraImg[kStartView]->color = kChosenView;
  return ui;
}

} // namespace course
