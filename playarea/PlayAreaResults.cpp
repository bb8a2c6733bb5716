// The clock, the in-play stars and the three ends of an attempt: win, crash and loss; the rating prompt.
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "playarea/PlayArea.h"
#include "playarea/StarRating.h"
#include "playarea/TimeKeeper.h"
#include "playarea/TimeKeeper_AI.h"
#include "replay/GhostRun.h"
#include "services/GoogleMobileAdsDemoScript.h"
#include "state/PrefKeys.h"
#include "state/TimeText.h"
#include "state/WinRecord.h"
#include "vehicle/VehicleController.h"
#include "world/AICarDriving.h"

#include <cmath>
#include <string>

// Runs the attempt's clock and stars, then closes the attempt as a win, a crash or a loss.
// TimerCounter, in seconds, is the source for the clock text, the stars going out and the final
// score. A win is scored and recorded before its panel opens, and may lead to the rating prompt. A
// crash offers a rewind while OneTimeRewind is nonzero and otherwise ends in the loss panel.
// GameOver is the shared flag that tells these paths the attempt has already ended.
void PlayArea::Show_Timer() {
  TimerCounter += engine().time().deltaTime();
  const state::TimeParts parts = state::timeParts(TimerCounter);
  // Recomputed from the running total instead of summed per frame, so rounding errors do not build
  // up: 1.5 s gives 1500 ms.
  Timer = std::chrono::milliseconds(std::llround(static_cast<double>(TimerCounter) * 1000.0));
  Minutes = parts.minutes;
  Seconds = parts.seconds;
  MilliSeconds = parts.millis;
  Milli = parts.hundredths;
  if (TimeText) TimeText->setText(state::timeText(TimerCounter));
}

void PlayArea::PrintStar() {
  // StarTex[0] is read below, so an empty list has to stop here.
  if (StarTex.empty()) return;
  // The result counts stars lost, and they go from the last slot backwards: 1 changes slot 2, 2
  // changes slots 2 and 1. Slot 0 is never touched, so one star stays.
  const int out = starsOut(TimerCounter, TargetTime, StarP2);
  if (out >= 1 && PlayAreaStars[2]) PlayAreaStars[2]->setSprite(StarTex[0]);
  if (out >= 2 && PlayAreaStars[1]) PlayAreaStars[1]->setSprite(StarTex[0]);
}

void PlayArea::GameWinMethod() {
  // Set before anything else, because a crash sequence waiting out its notice checks this flag and
  // then leaves the win alone.
  GameOver = true;
  GameWinScore();
  setPanelShown(PlayAreaAlert, false);
  startCloseAndPlay(nullptr, gameWinAnimation);

  auto& prefs = engine().prefs();
  // A demonstration drive is not the player's: no prompt, no event.
  if (Demo) return;
  // Once RateYesClick has stored 1 here, the prompt never comes up again. Until then kRate counts
  // down between prompts: at 0 the prompt shows and 1 is stored, the next win lowers it to 0, and
  // the win after that prompts again.
  if (prefs.getInt(state::kRateYes) != 1) {
    if (prefs.getInt(state::kRate) == 0) {
      startSequence("rateUS", rateUS());
      prefs.setInt(state::kRate, 1);
    } else {
      prefs.setInt(state::kRate, prefs.getInt(state::kRate) - 1);
    }
  }
  if (auto* hub = GoogleMobileAdsDemoScript::Instance)
    hub->LogEvent("Win", "", "Level_" + std::to_string(prefs.getInt(state::kLevel)), 0);
}

void PlayArea::GameWinScore() {
  auto& prefs = engine().prefs();
  const float t = TimerCounter;
  const WinResult result = winResult(t, TargetTime, StarP2, [](int a, int b) { return engine::randomRange(a, b); });
  // Stars are counted from 1 and sprites from 0, so 3 stars use index 2. A result of 0 would
  // become a huge index after the cast, so winResult must give at least 1.
  if (GameWinStars) GameWinStars->setSprite(GameWinStarTex[static_cast<std::size_t>(result.stars - 1)]);

  // The key is built before the level is recorded, as the stored level can move on below. Built
  // later, it could name the next level's best time.
  const std::string bestTime = state::bestTimeKey(prefs.getInt(state::kMode), subMode, prefs.getInt(state::kLevel));
  if (!Demo) {
    // The run goes with its time: a new best time keeps it as the level's ghost in the same write.
    const GhostRun* ghost = gameObject().getComponent<GhostRun>();
    // A car without a GhostRun passes an empty run, and the win is still recorded.
    state::recordWonLevel(prefs, subMode, result.stars, result.score, t,
                          ghost ? ghost->bestRunBytes() : std::vector<std::uint8_t>{});
  }
  // A demo keeps nothing, but its NEXT still goes on to the next level where that one is open.
  else if (nextLevelOpen()) prefs.setInt(state::kLevel, prefs.getInt(state::kLevel) + 1);

  // Read after the recording step, so a best time set by this very run is the one shown.
  if (GameWinBestTimeTxt) GameWinBestTimeTxt->setText(state::timeText(prefs.getFloat(bestTime)));
  // Reuses the clock's own text where there is one, so the panel and the clock cannot disagree.
  if (GameWinCurrentTimeTxt) GameWinCurrentTimeTxt->setText(TimeText ? TimeText->text() : state::timeText(t));
  if (GameWinScoreTxt) GameWinScoreTxt->setText(std::to_string(result.score));
  if (GameWinTargetTimeTxt) GameWinTargetTimeTxt->setText(state::timeText(TargetTime));
}

// Each crash contact may start another sequence under this name; the same name lets the first to
// finish stop the rest.
void PlayArea::startGameCrash() { startSequence("GameCrashMethod", GameCrashMethod()); }

engine::Sequence PlayArea::GameCrashMethod() {
  auto& prefs = engine().prefs();
  if (auto* hub = GoogleMobileAdsDemoScript::Instance)
    hub->LogEvent("Crashed", "", "Level_" + std::to_string(prefs.getInt(state::kLevel)), 0);
  if (OneTimeRewind != 0) {
    // Freezes the traffic where it stands: no more samples, no physics movement, no accident
    // check. ResumeRewind makes the bodies dynamic again and restarts the check.
    for (TimeKeeper_AI* k : AI_Rewind) {
      if (!k) continue;
      k->isRecording = false;
      if (k->rb) k->rb->setKinematic(true);
      if (k->AICar) {
        k->AICar->IsRunnable = false;
        k->AICar->stopSequence("AccidentCheck");
      }
    }
    // Set before the wait, so the back key and an app switch cannot open the pause panel over the
    // crash notice. ResumeRewind clears it when play goes on.
    GameOver = true;
    TimeKeeper::isRecording = false;
    if (vehicle::VehicleController* car = playerController()) car->setCanControl(false);
    setPanelShown(PlayAreaAlert, false);
    setPanelShown(CrashAlert, true);
    co_await engine::Wait{1.5f};
    setPanelShown(CrashAlert, false);
    setPanelShown(RewindAlert, true);
    if (rewindAnimation) rewindAnimation->play("Open");
    // Spent only when the offer appears: with 1 left, this crash offers a rewind and leaves 0, so
    // the next one takes the loss branch.
    OneTimeRewind = OneTimeRewind - 1;
  } else {
    setPanelShown(CrashAlert, true);
    // Unlike the rewind branch, GameOver is still unset during this wait, which is why it is
    // checked afterwards.
    co_await engine::Wait{1.5f};
    setPanelShown(CrashAlert, false);
    // Parked to a win while the crash notice showed: the win stands.
    if (!GameOver) GameLossMethod();
  }
  // The first of a burst of crash contacts to get here ends the others: one offer, or one loss.
  stopSequence("GameCrashMethod");
}

// Reached from a crash with no rewind left and from declining the offer. It only reads the best
// time; a loss stores nothing.
void PlayArea::GameLossMethod() {
  GameOver = true;
  auto& prefs = engine().prefs();
  const float best =
      prefs.getFloat(state::bestTimeKey(prefs.getInt(state::kMode), subMode, prefs.getInt(state::kLevel)));
  if (GameLossBestTimeTxt) GameLossBestTimeTxt->setText(state::timeText(best));
  if (GameLossTargetTimeTxt) GameLossTargetTimeTxt->setText(state::timeText(TargetTime));
  setPanelShown(PlayAreaAlert, false);
  startCloseAndPlay(nullptr, gameLossAnimation);
}

engine::Sequence PlayArea::rateUS() {
  // Holds the prompt back so the win panel starts opening first.
  co_await engine::Wait{0.7f};
  startCloseAndPlay(nullptr, rateUsAnimation);
}

void PlayArea::RateYesClick() {
  if (auto* hub = GoogleMobileAdsDemoScript::Instance) hub->RateUs();
  startCloseAndPlay(rateUsAnimation, nullptr);
  // Stored even when there is no service object to open the rating page, so the prompt stops
  // either way.
  engine().prefs().setInt(state::kRateYes, 1);
}

// Stores nothing: kRate was set to 1 when the prompt was started, so it returns on the second win
// from now.
void PlayArea::RateLaterClick() { startCloseAndPlay(rateUsAnimation, nullptr); }
