#pragma once
// The course's interface: the in-play panel, the parking bar and notices,
// the crash notice, the rewind offer and slider, the pause, control-scheme,
// win, loss and rating panels. Every object carries the name of the member
// it fills ("PlayAreaAlert", "MissionNo0", "CameraImg4", ...), so the
// console and tests find it; every button runs its controller's operation
// through the operation table.
#include "engine/ui/Sprite.h"
#include "playarea/CourseWidgets.h"

#include <array>
#include <vector>

class CarCamera;
class CarCollision;
class PlayArea;

namespace engine {
class Animation;
class Engine;
class GameObject;
class Image;
class Label;
class Panel;
class Slider;
} // namespace engine

namespace course {

/// What the builders made, by the member it is meant for.
struct CourseInterface {
  // Panels and their animation players.
  engine::Panel* PlayAreaAlert = nullptr;
  engine::Panel* PauseAlert = nullptr;
  engine::Panel* GameWinAlert = nullptr;
  engine::Panel* GameLossAlert = nullptr;
  engine::Panel* CrashAlert = nullptr;
  engine::Panel* RewindAlert = nullptr;
  engine::Panel* ControllerAlert = nullptr;
  engine::Panel* RateUsAlert = nullptr;
  engine::Animation* gameWinAnimation = nullptr;
  engine::Animation* gameLossAnimation = nullptr;
  engine::Animation* pauseAnimation = nullptr;
  engine::Animation* rewindAnimation = nullptr;
  engine::Animation* rateUsAnimation = nullptr;

  // In-play panel.
  engine::Label* TimeText = nullptr;
  std::array<engine::Image*, 3> PlayAreaStars{};
  std::array<engine::Label*, 3> MissionNo{};
  engine::Image* GearButton = nullptr;
  std::vector<engine::Image*> CameraImg;
  /// The value each view button passes to ChangeCameraAngle (same order as CameraImg).
  std::vector<int> cameraAngles;

  // Control-scheme chooser.
  engine::Image* arrowImg = nullptr;
  engine::Image* steeringImg = nullptr;
  engine::Image* tiltImg = nullptr;
  std::array<engine::Sprite, 2> arrowTextures;
  std::array<engine::Sprite, 2> steeringTextures;
  std::array<engine::Sprite, 2> tiltTextures;

  // Stars of the in-play panel and the win panel.
  std::array<engine::Sprite, 2> StarTex; // 0 lost, 1 earned
  engine::Image* GameWinStars = nullptr;
  std::array<engine::Sprite, 3> GameWinStarTex;

  // Results.
  engine::Label* GameWinTargetTimeTxt = nullptr;
  engine::Label* GameWinBestTimeTxt = nullptr;
  engine::Label* GameWinScoreTxt = nullptr;
  engine::Label* GameWinCurrentTimeTxt = nullptr;
  engine::Label* GameLossTargetTimeTxt = nullptr;
  engine::Label* GameLossBestTimeTxt = nullptr;

  // Rewind.
  engine::GameObject* RewindObject = nullptr;
  engine::Slider* RewindSlider = nullptr;

  // The player car's parking indicators.
  engine::Image* FillBar = nullptr;
  engine::Image* TurnAround = nullptr;
  engine::Image* ClearCheckpoint = nullptr;
  engine::Label* ParkingBarCaption = nullptr;

  /// Where the pause panel keeps room for one more round button (64 x 64, caption under it).
  engine::GameObject* pauseSpareSlot = nullptr;
};

/// View button values: only 40 (in-car) and 360 (top) are fixed; the rest are chase angles.
inline constexpr std::array<int, 5> kCameraAngles{40, 360, 180, 90, 0};
/// The view button shown as chosen when a level starts (the plain chase view).
inline constexpr int kStartView = 4;
/// The chosen view button's tint, light green (104, 255, 0).
inline constexpr glm::vec4 kChosenView{104.0f / 255.0f, 1.0f, 0.0f, 1.0f};

// The builders, one per part of the interface (CourseHud.cpp, CourseAlerts.cpp,
// CourseMenus.cpp, CourseResults.cpp). Each fills its part of `ui`.
void buildPlayPanel(engine::Engine& e, const Targets& t, CourseInterface& ui);
void buildParkingIndicators(engine::Engine& e, CourseInterface& ui);
void buildCrashAndRewind(engine::Engine& e, const Targets& t, CourseInterface& ui);
void buildPausePanel(engine::Engine& e, const Targets& t, CourseInterface& ui);
void buildControllerChooser(engine::Engine& e, const Targets& t, CourseInterface& ui);
void buildWinPanel(engine::Engine& e, const Targets& t, CourseInterface& ui);
void buildLossPanel(engine::Engine& e, const Targets& t, CourseInterface& ui);
void buildRatePrompt(engine::Engine& e, const Targets& t, CourseInterface& ui);

/// Builds every part; the buttons bind to the two controllers given.
CourseInterface buildCoursePanels(engine::Engine& e, engine::Behaviour& playArea, engine::Behaviour& carCamera);

/// Builds the interface and hands every piece to the member it is meant for:
/// the level controller's panels, labels and images, the car camera's view
/// buttons and the contact handler's bar and notices (when there is a car).
CourseInterface buildCourseInterface(engine::Engine& e, PlayArea& playArea, CarCamera& carCamera,
                                     CarCollision* contacts);

} // namespace course
