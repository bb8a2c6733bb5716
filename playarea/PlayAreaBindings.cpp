// The course's buttons and members in the operation table, for scene buttons and the console.
#include "engine/core/Reflect.h"
#include "playarea/PlayArea.h"

// Publishes the course under the name "PlayArea": operations that scene buttons and the console
// call by name, plus members and read-only values the console can look up. Plain fields are bound
// directly by member pointer; durations, containers, pointers and accessor results go through
// small lambdas that turn them into text. Those lambdas look up the live PlayArea on each query
// and answer nothing when there is none, while subMode and instance are static and need no lookup.
void PlayArea::registerBindings() {
  // The names in quotes are what callers use, so renaming one breaks its callers even though the
  // code still compiles. "GameCrashMethod" is bound to startGameCrash because the method of that
  // name is a sequence, which has to be started rather than merely called.
  engine::ClassBinding<PlayArea>("PlayArea")
      // In-level controls and navigation.
      .op("PauseClick", &PlayArea::PauseClick)
      .op("TimeZero", &PlayArea::TimeZero)
      .op("ResumeClick", &PlayArea::ResumeClick)
      .op("ControllClick", &PlayArea::ControllClick)
      .op("ControllCloseClick", &PlayArea::ControllCloseClick)
      .op("ChangeController", &PlayArea::ChangeController, 0, 2)
      .op("GearClick", &PlayArea::GearClick)
      .op("RestartClick", &PlayArea::RestartClick)
      .op("RetryClick", &PlayArea::RetryClick)
      .op("NextFailedClick", &PlayArea::NextFailedClick)
      .op("HomeClick", &PlayArea::HomeClick)
      .op("ChooseSubModeClick", &PlayArea::ChooseSubModeClick)
      .op("ChooseLevelClick", &PlayArea::ChooseLevelClick)
      .op("MoreGame", &PlayArea::MoreGame)
      .op("RateUs", &PlayArea::RateUs)
      .op("BackKey", &PlayArea::BackKey)
      // Rewind offer, slider panel and rating prompt.
      .op("ShowAddRewind", &PlayArea::ShowAddRewind)
      .op("CloseRewindClick", &PlayArea::CloseRewindClick)
      .op("ResumeRewind", &PlayArea::ResumeRewind)
      .op("RateYesClick", &PlayArea::RateYesClick)
      .op("RateLaterClick", &PlayArea::RateLaterClick)
      // Steps other parts of the course call, reachable for tests and the console.
      .op("EnableDisable", &PlayArea::EnableDisable)
      .op("ChangeControlTextures", &PlayArea::ChangeControlTextures)
      .op("GameWinMethod", &PlayArea::GameWinMethod)
      .op("GameLossMethod", &PlayArea::GameLossMethod)
      .op("GameCrashMethod", &PlayArea::startGameCrash)
      .op("Rewind", &PlayArea::Rewind)
      .op("OnValueRewind", &PlayArea::OnValueRewind)
      .op("BTPlay", &PlayArea::BTPlay)
      .member("TimerCounter", &PlayArea::TimerCounter)
      .member("TargetTime", &PlayArea::TargetTime)
      .member("GameOver", &PlayArea::GameOver)
      .member("CurrentCheckPoint", &PlayArea::CurrentCheckPoint)
      .member("Minutes", &PlayArea::Minutes)
      .member("Seconds", &PlayArea::Seconds)
      .member("MilliSeconds", &PlayArea::MilliSeconds)
      .member("Milli", &PlayArea::Milli)
      .member("StarP2", &PlayArea::StarP2)
      .member("OneTimeRewind", &PlayArea::OneTimeRewind)
      .member("Demo", &PlayArea::Demo)
      .value("Timer",
             [](engine::Engine& e) -> std::optional<std::string> {
               // Looked up on every query, so no pointer to a course outlives a scene change.
               auto* p = e.findObjectOfType<PlayArea>(true);
               if (!p) return std::nullopt;
               // count() strips the duration type to leave a plain integer. The value is as recent
               // as the last Show_Timer call, which derives it from TimerCounter.
               return engine::toConsoleText(static_cast<long long>(p->Timer.count()));
             })
      .value("CheckPoint",
             [](engine::Engine& e) -> std::optional<std::string> {
               auto* p = e.findObjectOfType<PlayArea>(true);
               if (!p) return std::nullopt;
               // Gives the number of entries, not which checkpoint is current; CurrentCheckPoint
               // is bound separately for that.
               return engine::toConsoleText(p->CheckPoint.size());
             })
      .value("AI_Rewind",
             [](engine::Engine& e) -> std::optional<std::string> {
               auto* p = e.findObjectOfType<PlayArea>(true);
               if (!p) return std::nullopt;
               // The size includes null entries, which the crash and rewind loops skip, so it can
               // exceed the number of cars they handle.
               return engine::toConsoleText(p->AI_Rewind.size());
             })
      .value("ParkingPlace",
             [](engine::Engine& e) -> std::optional<std::string> {
               auto* p = e.findObjectOfType<PlayArea>(true);
               if (!p) return std::nullopt;
               // "none" means a course exists without a parking place; an empty result means there
               // is no course at all.
               return p->ParkingPlace ? "set" : "none";
             })
      .value("attemptLevel",
             [](engine::Engine& e) -> std::optional<std::string> {
               auto* p = e.findObjectOfType<PlayArea>(true);
               if (!p) return std::nullopt;
               // Asked through the accessor at query time, so the console holds no copy that could
               // go stale.
               return engine::toConsoleText(p->attemptLevel());
             })
      .value("levelIndex",
             [](engine::Engine& e) -> std::optional<std::string> {
               auto* p = e.findObjectOfType<PlayArea>(true);
               if (!p) return std::nullopt;
               return engine::toConsoleText(p->levelIndex());
             })
      .value("subMode", [](engine::Engine&) -> std::optional<std::string> { return engine::toConsoleText(subMode); })
      .value("instance", [](engine::Engine&) -> std::optional<std::string> { return instance ? "set" : "none"; });
}
