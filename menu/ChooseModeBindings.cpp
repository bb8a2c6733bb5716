// The menu's buttons and members in the operation table, for scene buttons and the console.
#include "engine/core/Reflect.h"
#include "menu/ChooseMode.h"
#include "menu/MenuProgress.h"

// Ties each name to a member function or variable, so a button or a console line can reach it by
// text alone. The layout code passes the same strings, such as "SettingcloseClick" with its small
// c, so renaming one here means renaming it there too. The match is by spelling, and the C++
// compiler can't check it.
void ChooseMode::registerBindings() {
  // The two numbers after some operations are the lowest and highest argument: ChangeController
  // has 0 and 2, the same range its body tests before storing a scheme. The two values at the end
  // are read through captureless lambdas, so they show state shared by the class, and instance is
  // reported only as "set" or "none", not as an address.
  engine::ClassBinding<ChooseMode>("ChooseMode")
      .op("ModeSelect", &ChooseMode::ModeSelect, 1, menu::kModes)
      .op("SubModeClick", &ChooseMode::SubModeClick, 1, menu::kSubModes)
      .op("SelectLevel", &ChooseMode::SelectLevel, 1, menu::kLevels)
      .op("BackSubMode", &ChooseMode::BackSubMode)
      .op("BackLevel", &ChooseMode::BackLevel)
      .op("LeftArrowClick", &ChooseMode::LeftArrowClick)
      .op("RightArrowClick", &ChooseMode::RightArrowClick)
      .op("ClearUnlock", &ChooseMode::ClearUnlock)
      .op("Music", &ChooseMode::Music)
      .op("ChangeSound", &ChooseMode::ChangeSound)
      .op("ChangeController", &ChooseMode::ChangeController, 0, 2)
      .op("SettingClick", &ChooseMode::SettingClick)
      .op("SettingcloseClick", &ChooseMode::SettingcloseClick)
      .op("ExitButtonClick", &ChooseMode::ExitButtonClick)
      .op("ExitYesClick", &ChooseMode::ExitYesClick)
      .op("ExitNoClick", &ChooseMode::ExitNoClick)
      .op("CloseInternetAlert", &ChooseMode::CloseInternetAlert)
      .op("CloseTryAgainAlert", &ChooseMode::CloseTryAgainAlert)
      .op("RateUs", &ChooseMode::RateUs)
      .op("MoreGame", &ChooseMode::MoreGame)
      .op("MoreGamesClick", &ChooseMode::MoreGamesClick)
      .op("Shareclick", &ChooseMode::Shareclick)
      .op("PosterClick", &ChooseMode::PosterClick)
      .op("ClosePoster", &ChooseMode::ClosePoster)
      .op("CheckMode", &ChooseMode::CheckMode)
      .op("SetModeStars", &ChooseMode::SetModeStars)
      .op("SetLevelStars", &ChooseMode::SetLevelStars)
      .op("SetLevelScore", &ChooseMode::SetLevelScore)
      .op("Music1", &ChooseMode::Music1)
      .op("ChangeSound1", &ChooseMode::ChangeSound1)
      .op("ChangeControlTextures", &ChooseMode::ChangeControlTextures)
      .op("BackKey", &ChooseMode::BackKey)
      .op("SetModeSelectNo", &ChooseMode::SetModeSelectNo)
      .member("Mode", &ChooseMode::Mode)
      .member("SubMode", &ChooseMode::SubMode)
      .member("no", &ChooseMode::no)
      .value("ModeSelectNo",
             [](engine::Engine&) -> std::optional<std::string> { return engine::toConsoleText(ModeSelectNo); })
      .value("instance", [](engine::Engine&) -> std::optional<std::string> { return instance ? "set" : "none"; });
}
