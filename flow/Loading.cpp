#include "flow/Loading.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "flow/LevelCatalogue.h"
#include "state/PrefKeys.h"
#include "vehicle/VehicleSettings.h"

void Loading::awake() { startSequence("LoadingSequence", LoadingSequence()); }

void Loading::start() { ChangeBehaviour(); }

engine::Sequence Loading::LoadingSequence() {
  LoadData();
  // The course may have been left paused or slowed; time runs normally from here.
  engine().time().setTimeScale(1.0f);
  startSequence("LoadingTextAnim", LoadingTextAnim());
  co_await engine::Wait{timeToLoadScene};
  engine().loadSceneAsync(sceneName);
}

// The sequence restarts itself; clang takes that for endless recursion, but
// the call only makes a new sequence that starts suspended.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
engine::Sequence Loading::LoadingTextAnim() {
  setLabel("Loading");
  m_textStep = 0;
  // Shows one, two and three dots for half a second each, then starts a fresh sequence and ends,
  // so a round takes 1.5 seconds.
  for (;;) {
    setLabel(labelText() + ".");
    co_await engine::Wait{0.5f};
    ++m_textStep;
    if (m_textStep > 2) {
      setLabel("");
      startSequence("LoadingTextAnim", LoadingTextAnim());
      co_return;
    }
  }
}
#ifdef __clang__
#pragma clang diagnostic pop
#endif

void Loading::LoadData() {
  auto& prefs = engine().prefs();
  const int mode = prefs.getInt(state::kMode);
  const int level = prefs.getInt(state::kLevel);
  const auto row = flow::levelRow(mode, level);
  if (!row) return;
  // The level's car, target time and heading are one group: never one level's car with another's time.
  engine::PreferenceStore::Batch levelData(prefs);
  prefs.setInt(state::kMyCar, row->car);
  prefs.setFloat(state::kTargetTime, row->targetTime);
  prefs.setInt(state::kTurnAround, row->turnAround);
}

// The preset is global, and a car index other than 0, 1 or 2 leaves it as it was.
void Loading::ChangeBehaviour() {
  const int car = engine().prefs().getInt(state::kMyCar);
  if (car == 0 || car == 1) vehicle::VehicleSettings::global().handling = vehicle::HandlingPreset::SemiArcade;
  else if (car == 2) vehicle::VehicleSettings::global().handling = vehicle::HandlingPreset::Simulator;
}

void Loading::setLabel(std::string text) {
  if (loadingText) loadingText->setText(std::move(text));
}

// The animation reads its own text back from here to add a dot; without a label it gets an empty
// string.
std::string Loading::labelText() const { return loadingText ? loadingText->text() : std::string(); }

void Loading::registerBindings() {
  engine::ClassBinding<Loading>("Loading")
      .member("timeToLoadScene", &Loading::timeToLoadScene)
      .member("sceneName", &Loading::sceneName)
      .value("loadingText", [](engine::Engine& e) -> std::optional<std::string> {
        auto* l = e.findObjectOfType<Loading>(true);
        if (!l) return std::nullopt;
        return engine::toConsoleText(l->labelText());
      });
}
