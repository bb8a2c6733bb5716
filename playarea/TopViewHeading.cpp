/*
 * Applies the stored choice of the top view's way up to the chase camera and keeps the button and
 * its caption in step. The preference is the one source: update() reads it each frame and copies
 * it into the camera's view, while Toggle() only rewrites it and runs update() so the change shows
 * at once.
 */
#include "playarea/TopViewHeading.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "playarea/PlayArea.h"
#include "state/AidPrefs.h"
#include "ui/BTPlay.h"
#include "vehicle/ChaseCamera.h"

bool TopViewHeading::northUp() const { return engine().prefs().getInt(state::kTopViewNorthUp) != 0; }

void TopViewHeading::update() {
  auto* chase = engine().findObjectOfType<vehicle::ChaseCamera>();
  if (!chase) return;
  const bool north = northUp();
  if (chase->view().northUp != north) {
    vehicle::ChaseView v = chase->view();
    v.northUp = north;
    chase->setView(v);
  }
  const PlayArea* pa = PlayArea::instance;
  // Without a PlayArea the attempt counts as still running, so the camera alone decides.
  const bool top = chase->camera() && chase->camera()->isActiveAndEnabled() &&
                   chase->pitchAngle() >= vehicle::ChaseView::kOverheadPitch;
  const bool shown = top && !(pa && pa->GameOver);
  if (button && button->activeSelf() != shown) button->setActive(shown);
  // The caption names the way up in force, not the one a press would bring.
  if (caption) caption->setText(north ? "N UP" : "CAR UP");
}

void TopViewHeading::Toggle() {
  ::BTPlay(engine());
  engine().prefs().setInt(state::kTopViewNorthUp, northUp() ? 0 : 1);
  update();
}

void TopViewHeading::registerBindings() {
  engine::ClassBinding<TopViewHeading>("TopViewHeading")
      .op("Toggle", &TopViewHeading::Toggle)
      .value("northUp", [](engine::Engine& e) -> std::optional<std::string> {
        auto* t = e.findObjectOfType<TopViewHeading>(true);
        if (!t) return std::nullopt;
        return engine::toConsoleText(t->northUp());
      });
}
