#pragma once
// Sound clips by name: mono 16-bit samples our own code synthesises. Sources
// name the clip they play; the audio system uploads a clip on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 22050;
  std::vector<std::int16_t> samples;
  /// Length in seconds.
  float length() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

class AudioClips {
public:
  /// Adds or replaces a clip under its name.
  static void add(AudioClip clip);
  /// The clip of that name, or null.
  static const AudioClip* find(std::string_view name);
  /// Length in seconds of a named clip; 0 when there is none.
  static float length(std::string_view name);
  /// The game's own sounds: "click", "music_menu", "engine", "skid", "crash", "win". Idempotent.
  static void addGameSounds();
};

} // namespace engine
