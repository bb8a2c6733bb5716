/*
 * Keeps the playback state of sources and listeners as plain values, with no device calls.
 * Constructors enter each object in a process-wide registry and destructors take it out again;
 * whoever drives playback walks that list and calls advance(). play() and stop() set the state
 * that advance() carries towards the clip's end. Group and master volumes are shared by the whole
 * process.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

std::uint64_t nextId() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

float g_masterVolume = 1.0f;
std::array<float, 2> g_groupVolume{1.0f, 1.0f};
// NaN needs its own test: its comparisons are false, so std::clamp would hand it back unchanged.
float clampedVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// The scene holds thousands of objects and a few dozen sounds: the audio
// system reads these lists, not the scene.
std::vector<AudioSource*>& sourceRegistry() {
  // Built on first use, so a source constructed during static initialisation still finds its list.
  static std::vector<AudioSource*> sources;
  return sources;
}
std::vector<AudioListener*>& listenerRegistry() {
  static std::vector<AudioListener*> listeners;
  return listeners;
}
template <typename T> void forget(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

AudioSource::AudioSource() : m_id(nextId()) { sourceRegistry().push_back(this); }
AudioSource::AudioSource(std::string clip) : m_clip(std::move(clip)), m_id(nextId()) {
  sourceRegistry().push_back(this);
}
AudioSource::~AudioSource() { forget(sourceRegistry(), this); }
const std::vector<AudioSource*>& AudioSource::all() { return sourceRegistry(); }

void AudioSource::play() {
  m_playing = true;
  m_time = 0.0f;
  // Counts even while already playing: the changed number is what makes the device start over.
  ++m_playCount;
}

void AudioSource::stop() {
  m_playing = false;
  m_time = 0.0f;
}

void AudioSource::setVolume(float v) { m_volume = clampedVolume(v); }

float AudioSource::heardVolume() const { return m_volume * AudioListener::groupVolume(group); }

void AudioSource::setPitch(float p) {
  // A NaN leaves the former pitch in place, unlike a volume, which drops to 0.
  if (std::isnan(p)) return;
  m_pitch = std::clamp(p, 0.1f, 4.0f);
}

float AudioSource::clipLength() const { return AudioClips::length(m_clip); }

void AudioSource::advance(float dt) {
  // Written as a negation so that a NaN step is refused too.
  if (!m_playing || !(dt > 0.0f)) return;
  const float len = clipLength();
  // An unknown clip has no end we could know of: it stays "playing" until stopped.
  if (len <= 0.0f) return;
  m_time += dt * m_pitch;
  if (m_time < len) return;
  if (m_loop) {
    // fmod also covers a step longer than the clip: with length 0.5, a position of 1.2 wraps to
    // 0.2.
    m_time = std::fmod(m_time, len);
  } else {
    m_playing = false;
    m_time = 0.0f;
  }
}

AudioListener::AudioListener() { listenerRegistry().push_back(this); }
AudioListener::~AudioListener() { forget(listenerRegistry(), this); }
const std::vector<AudioListener*>& AudioListener::all() { return listenerRegistry(); }

float AudioListener::volume() { return g_masterVolume; }

void AudioListener::setVolume(float v) { g_masterVolume = clampedVolume(v); }

float AudioListener::groupVolume(AudioGroup group) { return g_groupVolume[static_cast<size_t>(group)]; }

void AudioListener::setGroupVolume(AudioGroup group, float v) { g_groupVolume[static_cast<size_t>(group)] = clampedVolume(v); }

} // namespace engine
