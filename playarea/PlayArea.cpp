#include "playarea/PlayArea.h"

#include "engine/core/Engine.h"
#include "engine/ui/Panel.h"
#include "ui/BTPlay.h"
#include "ui/CloseAndPlay.h"

int PlayArea::subMode = 0;
PlayArea* PlayArea::instance = nullptr;

void PlayArea::awake() { instance = this; }
void PlayArea::start() {}
void PlayArea::update() {}
void PlayArea::onDestroy() {
  if (instance == this) instance = nullptr;
}
void PlayArea::getLevelObject() {}
void PlayArea::EnableDisable() {}
void PlayArea::ChangeControlTextures(int) {}
void PlayArea::BTPlay() { ::BTPlay(engine()); }
void PlayArea::startCloseAndPlay(engine::Animation* anim1, engine::Animation* anim2) {
  ::startCloseAndPlay(*this, anim1, anim2);
}
void PlayArea::Show_Timer() {}
void PlayArea::PrintStar() {}
void PlayArea::GameWinMethod() {}
engine::Sequence PlayArea::GameCrashMethod() { co_return; }
void PlayArea::startGameCrash() { startSequence("GameCrashMethod", GameCrashMethod()); }
void PlayArea::GameLossMethod() {}
engine::Sequence PlayArea::rateUS() { co_return; }
void PlayArea::RateYesClick() {}
void PlayArea::RateLaterClick() {}
void PlayArea::ShowAddRewind() {}
void PlayArea::CloseRewindClick() {}
void PlayArea::Rewind() {}
void PlayArea::OnValueRewind() {}
void PlayArea::ResumeRewind() {}
void PlayArea::PauseClick() {}
void PlayArea::TimeZero() {}
void PlayArea::ResumeClick() {}
void PlayArea::ControllClick() {}
void PlayArea::ControllCloseClick() {}
void PlayArea::ChangeController(int) {}
void PlayArea::GearClick() {}
void PlayArea::RestartClick() {}
void PlayArea::RetryClick() {}
void PlayArea::NextFailedClick() {}
void PlayArea::HomeClick() {}
void PlayArea::ChooseSubModeClick() {}
void PlayArea::ChooseLevelClick() {}
void PlayArea::MoreGame() {}
void PlayArea::RateUs() {}
void PlayArea::BackKey() {}
void PlayArea::ShowGear(int) {}
bool PlayArea::panelShown(const engine::Panel* panel) { return panel && panel->isShown(); }
void PlayArea::setPanelShown(engine::Panel* panel, bool shown) {
  if (panel) panel->setEnabled(shown);
}
