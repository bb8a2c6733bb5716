#pragma once
// Controller of the scene "ChooseMode": the mode, sub-mode and level panels,
// the settings, sound switches, exit dialog, store links and the poster.
// The scene assigns every reference below; a reference left empty only
// skips the step that needs it.
#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Animation;
class GameObject;
class Image;
class Label;
class Panel;
class RectTransform;
} // namespace engine

class VolumeSliders;

class ChooseMode : public engine::Behaviour {
public:
  /// The live menu, or null outside the menu scene. The promotion feed shows its poster through it.
  static ChooseMode* instance;
  /// Which panel the menu opens with: 1 modes, 2 sub-modes, 3 levels. The course sets it before it returns here.
  static int ModeSelectNo;

  // Selection.
  int Mode = 1;
  int SubMode = 1;
  engine::Panel* ModeAlert = nullptr;
  engine::Panel* SubModeAlert = nullptr;
  engine::Panel* LevelAlert = nullptr;
  engine::Animation* modeAnimation = nullptr;
  engine::Animation* subModeAnimation = nullptr;
  /// Also holds the page clips "Left Arrow" and "Right Arrow".
  engine::Animation* chooseLevelAnimation = nullptr;
  /// Star total per mode; element m-1 belongs to mode m.
  std::vector<engine::Label*> ModesStar;
  /// Per level button (element l-1 is level l): star picture, best time, lock.
  std::vector<engine::Image*> LevelStars;
  std::vector<engine::Label*> LevelScores;
  /// The title of each level's course, over its number.
  std::vector<engine::Label*> LevelTitles;
  std::vector<engine::Image*> LevelLocks;
  /// Pictures for 0, 1, 2 and 3 stars.
  std::array<engine::Sprite, 4> StarTex;
  /// Say on the sub-mode and level panels which mode (and sub-mode) they show.
  engine::Label* subModeCaption = nullptr;
  engine::Label* levelCaption = nullptr;
  /// The strip of level buttons: pivot x 0.5 on the first page, 1.5 on the second.
  engine::RectTransform* levelRt = nullptr;

  // Settings, dialogs and notices.
  engine::Panel* SettingAlert = nullptr;
  engine::Animation* settingAnimation = nullptr;
  engine::Panel* ExitAlert = nullptr;
  engine::Animation* exitAnimation = nullptr;
  engine::Panel* NoInternetAlert = nullptr;
  engine::Animation* noInternetAnimation = nullptr;
  engine::Panel* tryAgainAlert = nullptr;
  engine::Animation* tryAgainAnimation = nullptr;
  engine::Animation* sidePanelAnimation = nullptr;

  // Switches: element 0 "on", element 1 "off".
  engine::Image* musicImg = nullptr;
  engine::Image* soundImg = nullptr;
  /// The volume sliders the two switches end (they follow the switches).
  VolumeSliders* volumes = nullptr;
  std::array<engine::Sprite, 2> onOffTexture;
  // Control schemes: element 0 normal, element 1 chosen.
  engine::Image* arrowImg = nullptr;
  engine::Image* steeringImg = nullptr;
  engine::Image* tiltImg = nullptr;
  std::array<engine::Sprite, 2> arrowTextures;
  std::array<engine::Sprite, 2> steeringTextures;
  std::array<engine::Sprite, 2> tiltTextures;

  /// The poster's animation ("Open", "Close").
  engine::Animation* bg = nullptr;
  /// The poster's picture, filled by the promotion feed.
  engine::Image* posterImage = nullptr;

  // More games.
  engine::GameObject* MoreGameAdsObj = nullptr;
  engine::GameObject* moreGamesButton = nullptr;
  engine::Image* moregamesImage = nullptr;
  std::vector<engine::Sprite> moregamesTex;
  /// Store application id of each picture's app (same order as moregamesTex).
  std::vector<std::string> bundleId;
  /// Index of the picture shown now.
  int no = 0;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // Selection buttons.
  void ModeSelect(int ModeNo);
  void SubModeClick(int SubModeNo);
  void SelectLevel(int LevelNo);
  void BackSubMode();
  void BackLevel();
  void LeftArrowClick();
  void RightArrowClick();
  void ClearUnlock();

  // Settings and side buttons.
  void Music();
  void ChangeSound();
  void ChangeController(int no);
  void SettingClick();
  void SettingcloseClick();
  void ExitButtonClick();
  void ExitYesClick();
  void ExitNoClick();
  void CloseInternetAlert();
  void CloseTryAgainAlert();
  void RateUs();
  void MoreGame();
  void MoreGamesClick();
  void Shareclick();
  void PosterClick();
  void ClosePoster();

  // Internal steps, public so the console and tests can run them.
  void CheckMode();
  void SetModeStars();
  void SetLevelStars();
  void SetLevelScore();
  void Music1();
  void ChangeSound1();
  /// Highlights the stored scheme; the argument is not used.
  void ChangeControlTextures(int unused = 0);
  /// The panel transition: "Close" on anim1, wait its length, hide its panel; then show anim2's panel and play "Open".
  engine::Sequence CloseAndPlay(engine::Animation* anim1, engine::Animation* anim2);
  /// Starts CloseAndPlay under its name.
  void startCloseAndPlay(engine::Animation* anim1, engine::Animation* anim2);
  /// The more-games picture rotation, started by name at set-up.
  engine::Sequence ChangeMoreGames();
  /// The device back key: opens the exit dialog unless it is already open.
  void BackKey();
  void BTPlay();
  /// Sets the class-wide ModeSelectNo (the console's way to reopen the menu on another panel).
  void SetModeSelectNo(int value) { ModeSelectNo = value; }

  /// Whether a panel (or any scene object) is enabled: shown as a layer.
  static bool panelEnabled(const engine::Panel* panel);
  static void setPanelEnabled(engine::Panel* panel, bool enabled);

  static void registerBindings();

private:
  void logChoice(const std::string& eventName, const std::string& label);
  void showMoreGamesPicture();
  void showCaptions();
};
