// The level controller's set-up, the checkpoint sequence and its small shared steps.
#include "playarea/PlayArea.h"

#include "engine/anim/AnimatedMarker.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "playarea/LevelChoice.h"
#include "playarea/TimeKeeper_AI.h"
#include "services/GoogleMobileAdsDemoScript.h"
#include "state/PrefKeys.h"
#include "ui/BTPlay.h"
#include "ui/CloseAndPlay.h"
#include "vehicle/VehicleController.h"

#include <fmt/format.h>

#include <string>

// Static, so the value outlives the controller; each start() reads it afresh from the store.
int PlayArea::subMode = 0;
PlayArea* PlayArea::instance = nullptr;

namespace {

constexpr const char* kMarkerName = "Star Yellow";

// Gives null for a missing or childless marker, which lets the marker helpers skip it.
engine::GameObject* firstChild(engine::GameObject* marker) {
  if (!marker || marker->transform().childCount() == 0) return nullptr;
  return &marker->transform().child(0)->gameObject();
}

// The marker's animation (and whatever else makes it the live marker) wakes with its tag.
void armMarker(engine::GameObject* marker) {
  engine::GameObject* touch = firstChild(marker);
  if (!touch) return;
  touch->setTag("CheckPoint");
  for (engine::Behaviour* b : touch->getComponents<engine::Behaviour>()) b->setEnabled(true);
}

// Shows the marker after the live one as a preview. Its child is untagged, so it does not carry
// the "CheckPoint" tag until armMarker sets it.
void showNextMarker(engine::GameObject* marker) {
  if (!marker) return;
  marker->setActive(true);
  if (engine::GameObject* touch = firstChild(marker)) touch->setTag("Untagged");
}

// Once the attempt is over the live marker's star stands still: behind the
// result panels and the rewind offer nothing is left to reach, and a course
// where nothing else moves then needs no new frames.
void holdMarker(engine::GameObject* marker, bool held) {
  // Only the child's AnimatedMarker is held; the marker itself stays active and keeps its tag.
  engine::GameObject* touch = firstChild(marker);
  if (!touch) return;
  if (auto* anim = touch->getComponent<engine::AnimatedMarker>()) anim->held = held;
}

} // namespace

void PlayArea::awake() {
  instance = this;
  if (!m_hasAttempt) setAttempt(storedAttempt(engine().prefs()));
}

void PlayArea::setAttempt(const state::Attempt& attempt) {
  m_attempt = attempt;
  m_hasAttempt = true;
}

// Clears the pointer only if it is still this object, so a controller that woke later keeps its
// registration.
void PlayArea::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayArea::start() {
  auto& prefs = engine().prefs();
  engine().time().setTimeScale(1.0f);

  setPanelShown(PlayAreaAlert, true);
  for (engine::Panel* p : {PauseAlert, GameLossAlert, GameWinAlert, CrashAlert, RewindAlert, ControllerAlert})
    setPanelShown(p, false);
  if (RewindObject) RewindObject->setActive(false);

  getLevelObject();
  subMode = m_attempt.subMode;

  if (RewindSlider) RewindSlider->addListener([this](float) { OnValueRewind(); });

  const std::string mission = fmt::format("{:02d}", m_attempt.mission());
  for (engine::Label* l : MissionNo)
    if (l) l->setText(mission);

  OneTimeRewind = m_attempt.rewinds;
  TargetTime = m_attempt.targetTime;
  StarP2 = m_attempt.twoStarLimit;

  // The traffic of this level's groups and of the scene itself; the other courses' cars stay asleep.
  AI_Rewind.clear();
  for (engine::GameObject* o : engine().objects())
    if (o->activeInHierarchy())
      for (TimeKeeper_AI* k : o->getComponents<TimeKeeper_AI>()) AI_Rewind.push_back(k);

  if (auto* hub = GoogleMobileAdsDemoScript::Instance) hub->LogScreen("PlayArea");

  if (vehicle::VehicleController* car = playerController()) car->controlScheme = prefs.getInt(state::kController);
  ChangeControlTextures(0);
}

void PlayArea::getLevelObject() {
  const auto i = static_cast<std::size_t>(m_attempt.course());

  // A scene that assigns no groups has them found by name.
  if (!ObstaclePoint[i]) ObstaclePoint[i] = engine().findIncludingInactive(fmt::format("ObstaclePoint{}", i));
  if (!AllCheckPoint[i]) AllCheckPoint[i] = engine().findIncludingInactive(fmt::format("AllCheckPoint{}", i));
  if (ObstaclePoint[i]) ObstaclePoint[i]->setActive(true);
  if (AllCheckPoint[i]) AllCheckPoint[i]->setActive(true);

  CheckPoint.clear();
  if (engine::GameObject* group = AllCheckPoint[i]) {
    if (group->activeInHierarchy() && group->name() == kMarkerName) CheckPoint.push_back(group);
    for (engine::Transform* d : group->transform().descendants()) {
      engine::GameObject& o = d->gameObject();
      if (o.activeInHierarchy() && o.name() == kMarkerName) CheckPoint.push_back(&o);
    }
  }
  for (engine::GameObject* m : CheckPoint) m->setActive(false);
  if (!CheckPoint.empty()) {
    CheckPoint[0]->setActive(true);
    armMarker(CheckPoint[0]);
  }
  if (CheckPoint.size() > 1) showNextMarker(CheckPoint[1]);

  ParkingPlace = engine().findWithTag("ParkingPlace");
  if (ParkingPlace) ParkingPlace->setActive(false);
}

// Moves the course on by one marker. With five markers, the first call hides marker 0, arms 1 and
// previews 2; the second hides 1, arms 2, previews 3 and, as the count is now 2 = 5 - 3, switches
// on the parking place.
void PlayArea::EnableDisable() {
  const int n = static_cast<int>(CheckPoint.size());
  int c = CurrentCheckPoint;
  if (c < 0 || c >= n) return; // every marker passed already
  CheckPoint[static_cast<std::size_t>(c)]->setActive(false);
  // Arms the marker already previewed, giving it the "CheckPoint" tag and enabling its child's
  // behaviours.
  if (c + 1 < n) armMarker(CheckPoint[static_cast<std::size_t>(c + 1)]);
  c = c + 1;
  CurrentCheckPoint = c;
  if (c + 1 < n) showNextMarker(CheckPoint[static_cast<std::size_t>(c + 1)]);
  if (c == n - 3 && ParkingPlace) ParkingPlace->setActive(true);
}

// Exactly one button gets its chosen picture: 0 is arrows, 1 is tilt, and every other stored value
// counts as the wheel.
void PlayArea::ChangeControlTextures(int /*no*/) {
  const int scheme = engine().prefs().getInt(state::kController);
  const bool arrows = scheme == 0;
  const bool tilt = scheme == 1;
  const bool wheel = !arrows && !tilt;
  if (arrowImg) arrowImg->setSprite(arrowTextures[arrows ? 1 : 0]);
  if (steeringImg) steeringImg->setSprite(steeringTextures[wheel ? 1 : 0]);
  if (tiltImg) tiltImg->setSprite(tiltTextures[tilt ? 1 : 0]);
}

void PlayArea::BTPlay() { ::BTPlay(engine()); }

void PlayArea::startCloseAndPlay(engine::Animation* anim1, engine::Animation* anim2) {
  ::startCloseAndPlay(*this, anim1, anim2);
}

// The back key is handled before the clock, and it still works after the attempt is over, when the
// clock and stars stand still.
void PlayArea::update() {
  if (engine::Input::backKeyDown()) BackKey();
  if (!GameOver) {
    Show_Timer();
    PrintStar();
  }
  // The count equals the list size once the last marker is passed, hence the range test. Passing
  // GameOver each frame also releases the star again if the flag is cleared.
  if (CurrentCheckPoint >= 0 && CurrentCheckPoint < static_cast<int>(CheckPoint.size()))
    holdMarker(CheckPoint[static_cast<std::size_t>(CurrentCheckPoint)], GameOver);
  // During a rewind the slider follows the index shared by the recorders.
  if (TimeKeeper::isRewinding && RewindSlider) RewindSlider->setValue(static_cast<float>(TimeKeeper::indexVal));
  // The switch shows the gearbox whoever shifted it: "show me" drives without it.
  if (vehicle::VehicleController* car = playerController()) ShowGear(car->targetGear() < 0 ? -1 : 0);
}

// The fallback found by tag is not stored, so a later assignment to PlayerController takes effect
// on the next call.
vehicle::VehicleController* PlayArea::playerController() {
  if (PlayerController) return PlayerController;
  if (engine::GameObject* car = engine().findWithTag("Player")) return car->getComponent<vehicle::VehicleController>();
  return nullptr;
}

bool PlayArea::panelShown(const engine::Panel* panel) { return panel && panel->isShown(); }

// Hiding disables only the panel component and leaves its object active. Showing enables the
// component first, then wakes the object if it was switched off itself; an inactive parent is not
// changed.
void PlayArea::setPanelShown(engine::Panel* panel, bool shown) {
  if (!panel) return;
  panel->setEnabled(shown);
  // A panel kept as a switched-off object is switched on too, as the panel transition does.
  if (shown && !panel->gameObject().activeSelf()) panel->gameObject().setActive(true);
}
