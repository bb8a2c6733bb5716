#pragma once
// Controller of the course scene "ParkingCity": one attempt at one level. It
// arms the level's markers, runs the clock and the stars, turns the contact
// handler's reports into a win, a crash or a loss, owns the rewind offer and
// every button of the course's panels. It sits on the camera object tagged
// "MainCamera", beside CarCamera. The course interface assigns the panel,
// label, image and slider references; one left empty only skips its step.
#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"
#include "state/Attempt.h"
#include "state/GameConstants.h"

#include <array>
#include <chrono>
#include <vector>

namespace engine {
class Animation;
class GameObject;
class Image;
class Label;
class Panel;
class Slider;
} // namespace engine

namespace vehicle {
class VehicleController;
}

class TimeKeeper_AI;

class PlayArea : public engine::Behaviour {
public:
  /// Groups per mode and level: three modes of ten levels.
  static constexpr int kLevelGroups = state::kCourses;
  /// GearButton's pivot when drive, and when reverse, is selected.
  static constexpr float kGearPivotX = 0.49f;
  static constexpr float kDrivePivotY = -0.125f;
  static constexpr float kReversePivotY = 0.26f;

  // The level's markers and groups.
  /// This level's markers in the order they must be passed; built at set-up.
  std::vector<engine::GameObject*> CheckPoint;
  /// Checkpoint and obstacle group of each level (index 10 x mode + level - 11); found by name when left empty.
  std::array<engine::GameObject*, kLevelGroups> AllCheckPoint{};
  std::array<engine::GameObject*, kLevelGroups> ObstaclePoint{};

  // Panels.
  engine::Panel* GameWinAlert = nullptr;
  engine::Panel* GameLossAlert = nullptr;
  engine::Panel* PlayAreaAlert = nullptr;
  engine::Panel* PauseAlert = nullptr;
  engine::Panel* CrashAlert = nullptr;
  engine::Panel* RewindAlert = nullptr;
  engine::Panel* ControllerAlert = nullptr;
  // Their players ("Open", "Close"); the rating prompt is only known as rateUsAnimation's panel.
  engine::Animation* gameWinAnimation = nullptr;
  engine::Animation* gameLossAnimation = nullptr;
  engine::Animation* pauseAnimation = nullptr;
  engine::Animation* rewindAnimation = nullptr;
  engine::Animation* rateUsAnimation = nullptr;

  // Control-scheme buttons; textures: element 0 normal, element 1 chosen.
  engine::Image* arrowImg = nullptr;
  engine::Image* steeringImg = nullptr;
  engine::Image* tiltImg = nullptr;
  std::array<engine::Sprite, 2> arrowTextures;
  std::array<engine::Sprite, 2> steeringTextures;
  std::array<engine::Sprite, 2> tiltTextures;

  /// The rewind slider panel with its resume button.
  engine::GameObject* RewindObject = nullptr;
  /// The player car's controller; CarCamera sets it.
  vehicle::VehicleController* PlayerController = nullptr;

  // Result texts.
  engine::Label* GameWinTargetTimeTxt = nullptr;
  engine::Label* GameWinBestTimeTxt = nullptr;
  engine::Label* GameWinScoreTxt = nullptr;
  engine::Label* GameWinCurrentTimeTxt = nullptr;
  engine::Label* GameLossTargetTimeTxt = nullptr;
  engine::Label* GameLossBestTimeTxt = nullptr;
  /// The mission number in the in-play panel, the pause panel and the results.
  std::array<engine::Label*, 3> MissionNo{};
  /// The in-play stars; StarTex[0] is the lost star.
  std::array<engine::Image*, 3> PlayAreaStars{};
  std::vector<engine::Sprite> StarTex;
  /// The win panel's star row and its pictures for one, two and three stars.
  engine::Image* GameWinStars = nullptr;
  std::array<engine::Sprite, 3> GameWinStarTex;

  engine::Slider* RewindSlider = nullptr;
  /// The drive/reverse switch: its rectangle's pivot is its state.
  engine::Image* GearButton = nullptr;
  engine::Label* TimeText = nullptr;

  // The clock.
  /// Elapsed time as last shown.
  std::chrono::milliseconds Timer{0};
  /// Seconds of game time since the attempt began.
  float TimerCounter = 0.0f;
  /// Target time after the sub-mode rule (s).
  float TargetTime = 0.0f;
  bool GameOver = false;
  /// Markers passed.
  int CurrentCheckPoint = 0;
  engine::GameObject* ParkingPlace = nullptr;
  /// Sub-mode of the attempt, 1..5; 0 until the first course starts.
  static int subMode;
  int Minutes = 0;
  int Seconds = 0;
  int MilliSeconds = 0;
  /// Hundredths.
  int Milli = 0;
  /// Two-star limit, whole seconds.
  int StarP2 = 0;
  /// Rewinds left in this attempt.
  int OneTimeRewind = 1;
  /// Recorders of the traffic cars present at set-up.
  std::vector<TimeKeeper_AI*> AI_Rewind;
  /// The player car's sound object ("All Audio Sources"); CarCamera sets it.
  engine::GameObject* CarSounds = nullptr;
  /// The running controller, or null outside the course.
  static PlayArea* instance;

  /// The autopilot is driving: a win then stores no stars, time or score and sends no "Win".
  bool Demo = false;

  // Lifecycle.
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  /// Sent away (a hidden tab, another app in front): the course pauses as its pause button does; coming back
  /// leaves it paused.
  void onApplicationPause(bool paused) override;

  // Set-up and markers.
  void getLevelObject();
  void EnableDisable();
  /// Highlights the stored scheme; the argument is not used.
  void ChangeControlTextures(int no = 0);
  void BTPlay();
  /// The shared panel transition, started on this controller under its name.
  void startCloseAndPlay(engine::Animation* anim1, engine::Animation* anim2);

  // Clock, stars and results.
  void Show_Timer();
  void PrintStar();
  void GameWinMethod();
  /// Records the win's stars, time and score and fills the win panel; advances the level.
  void GameWinScore();
  /// The crash; start it by name: startSequence("GameCrashMethod", GameCrashMethod()).
  engine::Sequence GameCrashMethod();
  /// Starts one crash sequence under its name (what the contact handler does).
  void startGameCrash();
  void GameLossMethod();
  engine::Sequence rateUS();
  void RateYesClick();
  void RateLaterClick();

  // Rewind.
  void ShowAddRewind();
  void CloseRewindClick();
  void Rewind();
  void OnValueRewind();
  void ResumeRewind();

  // Buttons.
  void PauseClick();
  void TimeZero();
  void ResumeClick();
  void ControllClick();
  void ControllCloseClick();
  void ChangeController(int no);
  void GearClick();
  void RestartClick();
  void RetryClick();
  void NextFailedClick();
  void HomeClick();
  void ChooseSubModeClick();
  void ChooseLevelClick();
  void MoreGame();
  void RateUs();
  /// The device back key: opens the pause panel, or closes it when open.
  void BackKey();

  /// Keeps GearButton's pivot in step with a shift made without it (keyboard, the demo's driver): gear -1
  /// reverse, else drive.
  void ShowGear(int gear);
  /// Whether the level after the stored one exists and is open in the stored mode and sub-mode.
  bool nextLevelOpen() const;
  /// Paused or pausing (the pause panel is open).
  bool paused() const { return m_paused; }
  /// The attempt being played: read once as the course starts and handed over by the scene (a controller
  /// built on its own reads the store as it wakes). Nothing on the course reads the choice from the store again.
  const state::Attempt& attempt() const { return m_attempt; }
  void setAttempt(const state::Attempt& attempt);
  /// The level this attempt began with (replay goes back to it).
  int attemptLevel() const { return m_attempt.level; }
  /// The level index of this attempt's groups, 0..29.
  int levelIndex() const { return m_attempt.course(); }

  static bool panelShown(const engine::Panel* panel);
  static void setPanelShown(engine::Panel* panel, bool shown);

  static void registerBindings();

private:
  /// PlayerController, or the active "Player" car's controller before CarCamera has set it.
  vehicle::VehicleController* playerController();
  void leaveTo(const char* scene, int modeSelectNo);

  bool m_paused = false;
  state::Attempt m_attempt;
  bool m_hasAttempt = false;
};
