/*
 * Keeps two sliders, the stored volumes and the sound in step. A drag runs through the listener
 * set in volumeSlider to moved, which stores the value, applies the volumes and reports a flipped
 * switch; showAll goes the other way, from store to sliders.
 */
#include "menu/VolumeSliders.h"

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "menu/MenuWidgets.h"
#include "state/PrefKeys.h"
#include "state/SoundPrefs.h"
#include "ui/BGSound.h"

void VolumeSliders::showAll() {
  const auto& prefs = engine().prefs();
  // Set without notifying: otherwise showing 0 for a switched-off channel would come back through
  // moved as if the player had dragged it there.
  if (musicSlider) musicSlider->setValueWithoutNotify(state::shownVolume(prefs, state::kMusicChannel));
  if (effectsSlider) effectsSlider->setValueWithoutNotify(state::shownVolume(prefs, state::kEffectsChannel));
}

void VolumeSliders::moved(const state::SoundChannel& channel, float v) {
  auto& prefs = engine().prefs();
  // Read before moveVolume, which may flip the switch; afterwards the old state is gone.
  const bool wasOn = prefs.getInt(channel.switchKey) != 0;
  const bool on = state::moveVolume(prefs, channel, v);
  BGSound::applyVolumes(prefs);
  if (on != wasOn && switched) switched();
}

namespace menu {

engine::Slider& volumeSlider(engine::Engine& e, const std::string& name, engine::GameObject& card, glm::vec2 position,
                             float width, const std::string& caption, VolumeSliders& sliders, bool music) {
  engine::Slider& slider = sliderWidget(e, name, card, {0.0f, 1.0f}, {width, 52.0f}, position, -10.0f);
  auto& label = childLabel(e, name + "Caption", slider.gameObject(), caption, 18.0f, colour::kInk, {0.0f, 1.0f},
                           {width, 22.0f}, {width * 0.5f, -11.0f});
  label.alignment = engine::Label::Align::Left;
  (music ? sliders.musicSlider : sliders.effectsSlider) = &slider;
  const state::SoundChannel& channel = music ? state::kMusicChannel : state::kEffectsChannel;
  VolumeSliders* owner = &sliders;
  // The listener keeps a bare pointer, so the VolumeSliders must outlive the slider's last
  // notification.
  slider.addListener([owner, &channel](float v) { owner->moved(channel, v); });
  return slider;
}

} // namespace menu
