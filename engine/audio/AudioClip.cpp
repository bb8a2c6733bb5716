/*
 * Keeps one process-wide table of sound clips by name and fills it once with the synthesised game
 * sounds.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Synth.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

// std::less<> lets find() search with a string_view without building a string.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& library() {
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
  return clips;
}

} // namespace

// The name is copied before the clip is moved from. Replacing a clip releases the old one, so
// pointers from an earlier find() must not be kept across it.
void AudioClips::add(AudioClip clip) {
  std::string name = clip.name;
  library()[name] = std::make_shared<const AudioClip>(std::move(clip));
}

const AudioClip* AudioClips::find(std::string_view name) {
  auto it = library().find(name);
  return it == library().end() ? nullptr : it->second.get();
}

float AudioClips::length(std::string_view name) {
  const AudioClip* c = find(name);
  return c ? c->length() : 0.0f;
}

void AudioClips::addGameSounds() {
  static std::once_flag once;
  std::call_once(once, [] {
    add(synth::click());
    add(synth::menuMusic());
    add(synth::engineHum());
    add(synth::tyreSqueal());
    add(synth::crashThud());
    add(synth::winChime());
    add(synth::markerDing());
  });
}

} // namespace engine
