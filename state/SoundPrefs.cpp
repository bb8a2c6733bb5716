/*
 * Keeps a volume and a switch for each sound channel, so that turning the sound off leaves the
 * last audible volume stored for its return.
 */
#include "state/SoundPrefs.h"

#include "engine/store/PreferenceStore.h"
#include "state/PlayerPrefs.h"
#include "state/PrefKeys.h"

#include <algorithm>
#include <cmath>

namespace state {
namespace {
// Below this a slider is at its end: the switch is off.
constexpr float kOff = 0.01f;
} // namespace

const SoundChannel kMusicChannel{kMusicVolume, kSoundImage};
const SoundChannel kEffectsChannel{kEffectsVolume, kSoundImage1};

float lastVolume(const engine::PreferenceStore& prefs, const SoundChannel& c) {
  // The volumes arrive with set 4; before it an unwritten key would read 0.
  if (prefs.getInt(kPlayerPrefsFirstRun) < 4) return 1.0f;
  const float v = prefs.getFloat(c.volumeKey);
  return std::isfinite(v) && v >= kOff ? std::min(v, 1.0f) : 1.0f;
}

float shownVolume(const engine::PreferenceStore& prefs, const SoundChannel& c) {
  return prefs.getInt(c.switchKey) != 0 ? lastVolume(prefs, c) : 0.0f;
}

bool moveVolume(engine::PreferenceStore& prefs, const SoundChannel& c, float v) {
  // Has to come first: a first run after this write would put the volume back to 1.
  runPlayerPrefsFirstRun(prefs);
  const bool on = std::isfinite(v) && v >= kOff;
  engine::PreferenceStore::Batch batch(prefs);
  if (on) prefs.setFloat(c.volumeKey, std::min(v, 1.0f));
  prefs.setInt(c.switchKey, on ? 1 : 0);
  batch.commit();
  return on;
}

} // namespace state
