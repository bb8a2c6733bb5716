#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSource::play() {
  m_playing = true;
  ++m_playCount;
}

void AudioSource::stop() { m_playing = false; }

} // namespace engine
