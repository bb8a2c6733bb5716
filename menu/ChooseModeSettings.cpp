// The side half of the menu: sound switches, control scheme, settings and
// exit dialogs, notices, store links, the poster and the picture rotation.
#include "menu/ChooseMode.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "menu/MenuLinks.h"
#include "menu/VolumeSliders.h"
#include "services/GoogleMobileAdsDemoScript.h"
#include "state/PrefKeys.h"
#include "ui/BGSound.h"

namespace {

// Looked up by name at each call rather than kept, and null when the object or its component is
// absent, so callers test the result.
BGSound* soundKeeper(engine::Engine& e) {
  engine::GameObject* o = e.find("ForSound");
  return o ? o->getComponent<BGSound>() : nullptr;
}

void show(engine::Image* image, const engine::Sprite& sprite) {
  if (image) image->setSprite(sprite);
}

} // namespace

// Polls the back key once per update and hands it to the same BackKey operation that the console
// can call.
void ChooseMode::update() {
  if (engine::Input::backKeyDown()) BackKey();
}

// Opens the exit dialog only while it is not already up, so a second press neither restarts its
// animation nor closes it.
void ChooseMode::BackKey() {
  if (!panelEnabled(ExitAlert)) startCloseAndPlay(nullptr, exitAnimation);
}

// Flips the stored music switch and makes sound and picture follow. Without a keeper it leaves
// before touching the setting, so the stored value can't drift from what is heard. Any nonzero
// value counts as on.
void ChooseMode::Music() {
  BGSound* keeper = soundKeeper(engine());
  if (!keeper) return;
  auto& prefs = engine().prefs();
  if (prefs.getInt(state::kSoundImage) != 0) {
    keeper->Stop_BG_Sound();
    show(musicImg, onOffTexture[1]);
    prefs.setInt(state::kSoundImage, 0);
  } else {
    keeper->Play_BG_Sound();
    show(musicImg, onOffTexture[0]);
    prefs.setInt(state::kSoundImage, 1);
  }
  if (volumes) volumes->showAll();
}

// Applies the stored music switch without changing it, unlike Music. It doesn't refresh the
// sliders itself; the sliders' callback runs ChangeSound1 right after, and that does.
void ChooseMode::Music1() {
  BGSound* keeper = soundKeeper(engine());
  if (!keeper) return;
  if (engine().prefs().getInt(state::kSoundImage) != 0) {
    // Coming back to the menu while the music still plays keeps it flowing.
    if (!keeper->BG_Sound || !keeper->BG_Sound->isPlaying()) keeper->Play_BG_Sound();
    show(musicImg, onOffTexture[0]);
  } else {
    keeper->Stop_BG_Sound();
    show(musicImg, onOffTexture[1]);
  }
}

// Flips the effects switch, which is stored apart from the music one. Nothing is started or
// stopped here, only the setting, the picture and the sliders change.
void ChooseMode::ChangeSound() {
  auto& prefs = engine().prefs();
  if (prefs.getInt(state::kSoundImage1) != 0) {
    show(soundImg, onOffTexture[1]);
    prefs.setInt(state::kSoundImage1, 0);
  } else {
    show(soundImg, onOffTexture[0]);
    prefs.setInt(state::kSoundImage1, 1);
  }
  if (volumes) volumes->showAll();
}

// Picture 0 is the "on" face and 1 the "off" face, so a stored 1 picks index 0 and a stored 0
// picks index 1.
void ChooseMode::ChangeSound1() {
  show(soundImg, onOffTexture[engine().prefs().getInt(state::kSoundImage1) != 0 ? 0 : 1]);
  if (volumes) volumes->showAll();
}

void ChooseMode::ChangeController(int no) {
  BTPlay();
  if (no < 0 || no > 2) {
    engine::logWarn("menu: there is no control scheme {}", no);
    return;
  }
  // Stored before the redraw, because ChangeControlTextures reads the scheme back from the
  // preferences. A number outside 0 to 2 has already returned, leaving the old choice in place.
  engine().prefs().setInt(state::kController, no);
  ChangeControlTextures();
}

// Lights exactly one of the three buttons. Stored 0 gives arrows 1, tilt 0, wheel 0; any value
// other than 0 or 1 falls to the wheel, so even an odd stored number shows a choice.
void ChooseMode::ChangeControlTextures(int /*unused*/) {
  const int scheme = engine().prefs().getInt(state::kController);
  show(arrowImg, arrowTextures[scheme == 0 ? 1 : 0]);
  show(tiltImg, tiltTextures[scheme == 1 ? 1 : 0]);
  show(steeringImg, steeringTextures[scheme != 0 && scheme != 1 ? 1 : 0]);
}

void ChooseMode::SettingClick() {
  BTPlay();
  // The first argument is the animation to close and the second the one to open; null skips that
  // half. SettingcloseClick passes them the other way round.
  startCloseAndPlay(nullptr, settingAnimation);
}

void ChooseMode::SettingcloseClick() {
  BTPlay();
  startCloseAndPlay(settingAnimation, nullptr);
}

void ChooseMode::ExitButtonClick() {
  BTPlay();
  startCloseAndPlay(nullptr, exitAnimation);
}

void ChooseMode::ExitYesClick() { engine().quit(); }

void ChooseMode::ExitNoClick() {
  BTPlay();
  startCloseAndPlay(exitAnimation, nullptr);
}

void ChooseMode::CloseInternetAlert() {
  BTPlay();
  startCloseAndPlay(noInternetAnimation, nullptr);
}

void ChooseMode::CloseTryAgainAlert() {
  BTPlay();
  startCloseAndPlay(tryAgainAnimation, nullptr);
}

void ChooseMode::RateUs() {
  BTPlay();
  if (auto* hub = GoogleMobileAdsDemoScript::Instance) menu::openLink(engine(), hub->applink);
}

void ChooseMode::MoreGame() {
  BTPlay();
  // The makers' developer page belongs to the hub; without one there is nowhere to go.
  if (auto* hub = GoogleMobileAdsDemoScript::Instance) hub->MoreGames();
}

void ChooseMode::MoreGamesClick() {
  BTPlay();
  // no is the index the rotation last showed, and bundleId runs parallel to moregamesTex, so the
  // page opened belongs to the picture on screen. With three ids, 0 to 2 pass.
  if (no < 0 || static_cast<size_t>(no) >= bundleId.size()) {
    engine::logWarn("menu: no store id for more-games picture {}", no);
    return;
  }
  menu::openLink(engine(), menu::appDetailsLink(engine(), bundleId[static_cast<size_t>(no)]));
}

void ChooseMode::Shareclick() { BTPlay(); }

void ChooseMode::PosterClick() {
  BTPlay();
  if (auto* hub = GoogleMobileAdsDemoScript::Instance) {
    menu::openLink(engine(), hub->applinkURL);
    hub->LogEvent(hub->marketingAppName, "OpenLink", "Clicked", 0);
  }
  // Outside the hub test, so the poster closes even when there was no link to open.
  if (bg) bg->play("Close");
}

void ChooseMode::ClosePoster() {
  BTPlay();
  if (bg) bg->play("Close");
}

// An index outside the list leaves the current picture as it is.
void ChooseMode::showMoreGamesPicture() {
  if (no >= 0 && static_cast<size_t>(no) < moregamesTex.size())
    show(moregamesImage, moregamesTex[static_cast<size_t>(no)]);
}

// A coroutine with no end of its own once it has pictures. It takes the count once at the start,
// so a list that changes length later is not noticed here.
engine::Sequence ChooseMode::ChangeMoreGames() {
  if (moregamesTex.empty()) {
    engine::logInfo("menu: no more-games pictures to rotate");
    co_return;
  }
  const int count = static_cast<int>(moregamesTex.size());
  no = engine().prefs().getInt(state::kMoreGames);
  // A list shorter than when the index was stored starts over at the first picture.
  if (no < 0 || no >= count) no = 0;
  showMoreGamesPicture();
  for (;;) {
    co_await engine::Wait{2.0f};
    ++no;
    if (no >= count) no = 0;
    // Saved at every step, so the next menu resumes where this one stopped. With three pictures
    // the index runs 0, 1, 2, 0.
    engine().prefs().setInt(state::kMoreGames, no);
    showMoreGamesPicture();
  }
}
