// The course's buttons: pause and resume, the control scheme, the drive/reverse
// switch and the ways out of a level.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menu/ChooseMode.h"
#include "playarea/PlayArea.h"
#include "services/GoogleMobileAdsDemoScript.h"
#include "state/PrefKeys.h"
#include "vehicle/VehicleController.h"

#include <glm/glm.hpp>

namespace {
const glm::vec2 kDrivePivot{PlayArea::kGearPivotX, PlayArea::kDrivePivotY};
const glm::vec2 kReversePivot{PlayArea::kGearPivotX, PlayArea::kReversePivotY};

bool samePivot(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}
} // namespace

void PlayArea::PauseClick() {
  BTPlay();
  m_paused = true;
  if (pauseAnimation) startCloseAndPlay(nullptr, pauseAnimation);
  else setPanelShown(PauseAlert, true);
  invoke("TimeZero", 1.0f, [this] { TimeZero(); });
  engine::AudioListener::setVolume(0.0f);
}

void PlayArea::TimeZero() { engine().time().setTimeScale(0.0f); }

void PlayArea::ResumeClick() {
  BTPlay();
  m_paused = false;
  // A resume within the first second would otherwise be followed by the pending freeze.
  cancelInvoke("TimeZero");
  if (pauseAnimation) startCloseAndPlay(pauseAnimation, nullptr);
  else setPanelShown(PauseAlert, false);
  engine().time().setTimeScale(1.0f);
  engine::AudioListener::setVolume(1.0f);
}

void PlayArea::onApplicationPause(bool paused) {
  if (paused && !m_paused && !GameOver) PauseClick();
}

void PlayArea::BackKey() {
  // The topmost dialog goes first: the scheme chooser, then the pause panel.
  if (panelShown(ControllerAlert)) ControllCloseClick();
  else if (m_paused) ResumeClick();
  else if (!GameOver) PauseClick();
}

void PlayArea::ControllClick() {
  BTPlay();
  setPanelShown(ControllerAlert, true);
}

void PlayArea::ControllCloseClick() {
  BTPlay();
  setPanelShown(ControllerAlert, false);
}

void PlayArea::ChangeController(int no) {
  BTPlay();
  engine().prefs().setInt(state::kController, no);
  if (vehicle::VehicleController* car = playerController()) car->controlScheme = no;
  ChangeControlTextures(no);
}

void PlayArea::GearClick() {
  BTPlay();
  vehicle::VehicleController* car = playerController();
  if (car) car->setSemiAutomaticGear(true);
  if (!GearButton) return;
  engine::RectTransform& rt = GearButton->rectTransform();
  const bool toReverse = samePivot(rt.pivot(), kDrivePivot);
  rt.setPivot(toReverse ? kReversePivot : kDrivePivot);
  if (car) {
    car->shiftTo(toReverse ? -1 : 0);
    car->setNeutral(false);
  }
}

void PlayArea::ShowGear(int gear) {
  if (!GearButton) return;
  engine::RectTransform& rt = GearButton->rectTransform();
  const glm::vec2 want = gear == -1 ? kReversePivot : kDrivePivot;
  // Asked every frame: a moved pivot is a changed screen, so only when it moves.
  if (!samePivot(rt.pivot(), want)) rt.setPivot(want);
}

void PlayArea::leaveTo(const char* scene, int modeSelectNo) {
  if (modeSelectNo != 0) ChooseMode::ModeSelectNo = modeSelectNo;
  engine().loadScene(scene);
  engine().time().setTimeScale(1.0f);
  engine::AudioListener::setVolume(1.0f);
  if (modeSelectNo == 1)
    if (auto* hub = GoogleMobileAdsDemoScript::Instance) hub->LogScreen("Home_Screen");
}

void PlayArea::RestartClick() {
  BTPlay();
  leaveTo("Loading", 0);
}

void PlayArea::RetryClick() {
  // The win advanced "Level"; the level to replay is the one this attempt began with (level 9 too).
  auto& prefs = engine().prefs();
  prefs.setInt(state::kMode, m_attempt.mode);
  prefs.setInt(state::kLevel, m_attempt.level);
  RestartClick();
}

bool PlayArea::nextLevelOpen() const {
  auto& prefs = engine().prefs();
  const int l = prefs.getInt(state::kLevel);
  if (l + 1 > 10) return false;
  return prefs.getInt(state::unlockLevelKey(prefs.getInt(state::kMode), prefs.getInt(state::kSubMode))) >= l + 1;
}

void PlayArea::NextFailedClick() {
  BTPlay();
  // Level 10 has no next level, and a locked one (sub-mode 5) is refused: the button shows its lock.
  if (!nextLevelOpen()) return;
  auto& prefs = engine().prefs();
  prefs.setInt(state::kLevel, prefs.getInt(state::kLevel) + 1);
  engine().loadScene("Loading");
}

void PlayArea::HomeClick() {
  BTPlay();
  leaveTo("ChooseMode", 1);
}

void PlayArea::ChooseSubModeClick() {
  BTPlay();
  leaveTo("ChooseMode", 2);
}

void PlayArea::ChooseLevelClick() {
  BTPlay();
  leaveTo("ChooseMode", 3);
}

void PlayArea::MoreGame() {
  BTPlay();
  if (auto* hub = GoogleMobileAdsDemoScript::Instance) hub->MoreGames();
}

void PlayArea::RateUs() {
  BTPlay();
  if (auto* hub = GoogleMobileAdsDemoScript::Instance) hub->RateUs();
}
