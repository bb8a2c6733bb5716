#pragma once
// The music's and the effects' volumes beside their specified on/off
// switches. A switch sits at the low end of its slider: a slider moved to 0
// turns the switch off, and a switch turned on again brings back the last
// volume set above 0.
namespace engine {
class PreferenceStore;
}

namespace state {

/// The last volume (0..1) set above 0 for the music and for the effects; 1 at first run.
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kEffectsVolume = "EffectsVolume";

/// A volume's key and the on/off switch it belongs with.
struct SoundChannel {
  const char* volumeKey;
  const char* switchKey;
};
/// The music ("SoundImage") and the sound effects ("SoundImage1").
extern const SoundChannel kMusicChannel;
extern const SoundChannel kEffectsChannel;

/// The volume last set above 0 (the first-run value before any).
float lastVolume(const engine::PreferenceStore& prefs, const SoundChannel& c);
/// What the slider shows: the last volume while the switch is on, 0 while it is off.
float shownVolume(const engine::PreferenceStore& prefs, const SoundChannel& c);
/// The slider moved to `v` (clamped to 0..1): at 0 the switch goes off and the
/// last volume is kept; above 0 the volume is kept and the switch goes on.
/// Returns whether the switch is on.
bool moveVolume(engine::PreferenceStore& prefs, const SoundChannel& c, float v);

} // namespace state
