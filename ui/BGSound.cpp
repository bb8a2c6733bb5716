/*
 * Carries one sound object across scene loads and serves requests for its music and click. The
 * first copy to awake claims the static pointer and sets the mixer levels; a later copy destroys
 * its own object. BTPlay reaches the keeper by object name, while the console readouts go through
 * the pointer.
 */
#include "ui/BGSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/store/PreferenceStore.h"
#include "state/PrefKeys.h"
#include "state/SoundPrefs.h"

BGSound* BGSound::instance = nullptr;

void BGSound::awake() {
  if (instance && instance != this) {
    engine().destroy(gameObject());
    // Leaving here keeps a duplicate from taking over the pointer or outliving its scene.
    return;
  }
  instance = this;
  engine().dontDestroyOnLoad(gameObject());
  applyVolumes(engine().prefs());
}

void BGSound::applyVolumes(const engine::PreferenceStore& prefs) {
  // The switches start and stop the sounds themselves; the mixer holds the level they play at.
  engine::AudioListener::setGroupVolume(engine::AudioGroup::Music, state::lastVolume(prefs, state::kMusicChannel));
  engine::AudioListener::setGroupVolume(engine::AudioGroup::Effects, state::lastVolume(prefs, state::kEffectsChannel));
}

void BGSound::onDestroy() {
  // A duplicate is destroyed while the real keeper lives, so only the owner may clear the pointer.
  if (instance == this) instance = nullptr;
}

void BGSound::Play_BG_Sound() {
  if (BG_Sound) BG_Sound->play();
}

void BGSound::Stop_BG_Sound() {
  if (BG_Sound) BG_Sound->stop();
}

void BGSound::BT_Sound_Effect() {
  // The switch is read at each click, so a change counts from the next press.
  if (engine().prefs().getInt(state::kSoundImage1) == 1 && BT_Sound) BT_Sound->play();
}

void BTPlay(engine::Engine& engine) {
  if (engine::GameObject* o = engine.find("ForSound"))
    if (auto* keeper = o->getComponent<BGSound>()) keeper->BT_Sound_Effect();
}

void BGSound::registerBindings() {
  engine::ClassBinding<BGSound>("BGSound")
      .op("Play_BG_Sound", &BGSound::Play_BG_Sound)
      .op("Stop_BG_Sound", &BGSound::Stop_BG_Sound)
      .op("BT_Sound_Effect", &BGSound::BT_Sound_Effect)
      .value("musicPlaying", [](engine::Engine&) -> std::optional<std::string> {
        // No value, rather than false, tells a missing keeper or source from silent music.
        if (!instance || !instance->BG_Sound) return std::nullopt;
        return engine::toConsoleText(instance->BG_Sound->isPlaying());
      })
      .value("clicks", [](engine::Engine&) -> std::optional<std::string> {
        if (!instance || !instance->BT_Sound) return std::nullopt;
        return engine::toConsoleText(instance->BT_Sound->playCount());
      });
}
