// The selection half of the menu: modes, sub-modes, levels, pages, the
// panel transition and the set-up order.
#include "menu/ChooseMode.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "menu/MenuLayout.h"
#include "menu/MenuNames.h"
#include "menu/MenuProgress.h"
#include "menu/PromotionGate.h"
#include "services/GoogleMobileAdsDemoScript.h"
#include "state/PrefKeys.h"
#include "ui/BGSound.h"

#include <algorithm>

ChooseMode* ChooseMode::instance = nullptr;
// Being static, it outlives the menu object, so a value set during a course is still there when
// the next menu's start() reads it.
int ChooseMode::ModeSelectNo = 1;

namespace {

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

} // namespace

void ChooseMode::awake() { instance = this; }

// Clears the pointer only if it is still this menu's: should a newer menu have woken first, its
// pointer must survive.
void ChooseMode::onDestroy() {
  if (instance == this) instance = nullptr;
}

// The order matters: Mode and SubMode are settled first, because the stars, times, captions and
// padlocks drawn after them are all looked up by these two.
void ChooseMode::start() {
  auto& prefs = engine().prefs();
  // 1. Promotion gate.
  if (MoreGameAdsObj && menu::promotionGateOpen(prefs.getString(state::kDateTime), engine::Clock::now()))
    MoreGameAdsObj->setActive(true);
  // 2. Time runs normally in the menu whatever the course left behind.
  engine().time().setTimeScale(1.0f);
  // Sub-mode 5 is a progression: its first level is open from the start.
  menu::openFirstProgressionLevel(prefs);
  // Reopened on the sub-mode or level panel, show what will actually be played.
  if (ModeSelectNo == 2 || ModeSelectNo == 3) {
    // A stored number outside its range is ignored and the member keeps its value, 1 by default.
    // Opening on the mode panel skips this, as the player is about to choose both anyway.
    const int storedMode = prefs.getInt(state::kMode);
    const int storedSubMode = prefs.getInt(state::kSubMode);
    if (inRange(storedMode, 1, menu::kModes)) Mode = storedMode;
    if (inRange(storedSubMode, 1, menu::kSubModes)) SubMode = storedSubMode;
  }
  SetModeStars();
  SetLevelScore();
  SetLevelStars();
  showCaptions();
  CheckMode();
  ClearUnlock();
  // The side controls' share of the set-up.
  if (moreGamesButton) moreGamesButton->setActive(true);
  ChangeControlTextures();
  if (prefs.getInt(state::kFirstTimeSound) != 0) {
    Music1();
    ChangeSound1();
  } else {
    // One group: killed between the toggles and the marker, the next start
    // would toggle again and turn the sound off.
    engine::PreferenceStore::Batch soundDefaults(prefs);
    Music();
    ChangeSound();
    prefs.setInt(state::kFirstTimeSound, state::kDoneMarker);
  }
  startSequence("ChangeMoreGames", ChangeMoreGames());
}

bool ChooseMode::panelEnabled(const engine::Panel* panel) { return panel && panel->gameObject().activeSelf(); }

void ChooseMode::setPanelEnabled(engine::Panel* panel, bool enabled) {
  if (panel) panel->gameObject().setActive(enabled);
}

// Either side may be null: without anim1 the second panel opens at once, without anim2 the first
// just closes. The wait keeps the closing panel enabled until its clip has run; hiding it sooner
// would cut the animation off.
engine::Sequence ChooseMode::CloseAndPlay(engine::Animation* anim1, engine::Animation* anim2) {
  if (anim1) {
    anim1->play("Close");
    co_await engine::Wait{anim1->clipLength("Close")};
    setPanelEnabled(engine::Panel::of(anim1->gameObject()), false);
  }
  if (anim2) {
    setPanelEnabled(engine::Panel::of(anim2->gameObject()), true);
    anim2->play("Open");
  }
}

void ChooseMode::startCloseAndPlay(engine::Animation* anim1, engine::Animation* anim2) {
  startSequence("CloseAndPlay", CloseAndPlay(anim1, anim2));
}

void ChooseMode::BTPlay() { ::BTPlay(engine()); }

void ChooseMode::logChoice(const std::string& eventName, const std::string& label) {
  if (auto* hub = GoogleMobileAdsDemoScript::Instance) hub->LogEvent(eventName, "Clicked", label, 0);
}

// With ModeSelectNo at 2 only the sub-mode panel is enabled. A value outside 1 to 3 leaves these
// three panels as they were, while the settings and dialogs are hidden either way.
void ChooseMode::CheckMode() {
  if (ModeSelectNo >= 1 && ModeSelectNo <= 3) {
    setPanelEnabled(ModeAlert, ModeSelectNo == 1);
    setPanelEnabled(SubModeAlert, ModeSelectNo == 2);
    setPanelEnabled(LevelAlert, ModeSelectNo == 3);
  }
  setPanelEnabled(SettingAlert, false);
  setPanelEnabled(tryAgainAlert, false);
  setPanelEnabled(NoInternetAlert, false);
  setPanelEnabled(ExitAlert, false);
}

void ChooseMode::showCaptions() {
  if (subModeCaption) subModeCaption->setText(menu::modeCaption(Mode));
  if (levelCaption) levelCaption->setText(menu::levelCaption(Mode, SubMode));
}

void ChooseMode::SetModeStars() {
  auto& prefs = engine().prefs();
  // The smaller count bounds the loop, so neither a missing label nor a surplus one leads to a
  // mode that does not exist.
  const int labels = std::min(static_cast<int>(ModesStar.size()), menu::kModes);
  for (int m = 1; m <= labels; ++m)
    if (ModesStar[m - 1]) ModesStar[m - 1]->setText(menu::modeStarsText(prefs, m));
}

void ChooseMode::SetLevelStars() {
  auto& prefs = engine().prefs();
  for (size_t i = 0; i < LevelStars.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    // levelStars() has to return 0 to 3, since its result indexes the four pictures of StarTex
    // directly.
    if (LevelStars[i]) LevelStars[i]->setSprite(StarTex[menu::levelStars(prefs, Mode, SubMode, level)]);
  }
}

// Times depend on mode and sub-mode, titles on the mode alone. Each list is walked by its own
// length, so they need not be equally long.
void ChooseMode::SetLevelScore() {
  auto& prefs = engine().prefs();
  for (size_t i = 0; i < LevelScores.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    if (LevelScores[i]) LevelScores[i]->setText(menu::bestTimeText(prefs, Mode, SubMode, level));
  }
  for (size_t i = 0; i < LevelTitles.size(); ++i)
    if (LevelTitles[i]) LevelTitles[i]->setText(menu::levelTitleText(Mode, static_cast<int>(i) + 1));
}

// Puts every padlock back before opening the first few. Going from a sub-mode with five open
// levels to one with two must lock levels 3 to 5 again.
void ChooseMode::ClearUnlock() {
  for (engine::Image* lock : LevelLocks)
    if (lock) lock->gameObject().setActive(true);
  // Capped at the number of padlocks, so a larger count of open levels cannot index past the list.
  const int open = std::min(menu::openLevels(engine().prefs(), Mode, SubMode), static_cast<int>(LevelLocks.size()));
  for (int i = 0; i < open; ++i)
    if (LevelLocks[i]) LevelLocks[i]->gameObject().setActive(false);
}

// The click sounds even for a refused number, but nothing is stored or changed then. Level stars,
// times and padlocks are left alone here because they also need the sub-mode; SubModeClick()
// redraws them.
void ChooseMode::ModeSelect(int ModeNo) {
  BTPlay();
  if (!inRange(ModeNo, 1, menu::kModes)) {
    engine::logWarn("menu: there is no mode {}", ModeNo);
    return;
  }
  engine().prefs().setInt(state::kMode, ModeNo);
  Mode = ModeNo;
  showCaptions();
  startCloseAndPlay(modeAnimation, subModeAnimation);
  logChoice("Mode_" + std::to_string(ModeNo), "ModeSelected");
}

// Fills the level panel within this call, while CloseAndPlay() is still waiting for the sub-mode
// panel to close, so the player does not see the previous sub-mode's results.
void ChooseMode::SubModeClick(int SubModeNo) {
  BTPlay();
  if (!inRange(SubModeNo, 1, menu::kSubModes)) {
    engine::logWarn("menu: there is no sub-mode {}", SubModeNo);
    return;
  }
  SubMode = SubModeNo;
  showCaptions();
  SetLevelStars();
  SetLevelScore();
  startCloseAndPlay(subModeAnimation, chooseLevelAnimation);
  // Stored so that start() can restore the choice when the menu reopens on the sub-mode or level
  // panel.
  engine().prefs().setInt(state::kSubMode, SubModeNo);
  ClearUnlock();
  logChoice("SubMode_" + std::to_string(SubModeNo), "SubModeSelected");
}

void ChooseMode::SelectLevel(int LevelNo) {
  BTPlay();
  if (!inRange(LevelNo, 1, menu::kLevels)) {
    engine::logWarn("menu: there is no level {}", LevelNo);
    return;
  }
  // Levels open in sequence, so a count is enough: with three open, level 3 loads and level 4 only
  // shakes its padlock.
  if (menu::openLevels(engine().prefs(), Mode, SubMode) < LevelNo) {
    // Locked: the click, and the padlock shakes.
    const auto i = static_cast<std::size_t>(LevelNo - 1);
    if (i < LevelLocks.size() && LevelLocks[i])
      if (auto* shake = LevelLocks[i]->gameObject().getComponent<engine::Animation>()) shake->play(menu::kLockShake);
    return;
  }
  logChoice("level" + std::to_string(LevelNo), "LevelSelected");
  // Must be written before the scene change: Loading::LoadData() finds the catalogue row from this
  // level and the mode that ModeSelect() stored.
  engine().prefs().setInt(state::kLevel, LevelNo);
  engine().loadScene("Loading");
}

// Redraws the star totals before the mode panel comes back into view.
void ChooseMode::BackSubMode() {
  BTPlay();
  SetModeStars();
  startCloseAndPlay(subModeAnimation, modeAnimation);
}

void ChooseMode::BackLevel() {
  BTPlay();
  startCloseAndPlay(chooseLevelAnimation, subModeAnimation);
}

// Acts only from the first page at rest; a tap during a page turn is dropped without a sound. The
// pivot is compared exactly, so the page clips must end on precisely 0.5 and 1.5, or the arrows
// stop responding.
void ChooseMode::RightArrowClick() {
  if (!levelRt || !chooseLevelAnimation) return;
  if (levelRt->pivot().x != 0.5f || chooseLevelAnimation->isPlaying()) return;
  BTPlay();
  chooseLevelAnimation->play("Right Arrow");
}

// The mirror case: works only from the second page, where the pivot rests at 1.5.
void ChooseMode::LeftArrowClick() {
  if (!levelRt || !chooseLevelAnimation) return;
  if (levelRt->pivot().x != 1.5f || chooseLevelAnimation->isPlaying()) return;
  BTPlay();
  chooseLevelAnimation->play("Left Arrow");
}
