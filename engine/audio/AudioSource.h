#pragma once
// A sound source on a scene object. Until an audio device is attached the
// source only tracks its state (headless runs stay silent).
#include "engine/core/Component.h"

#include <string>

namespace engine {

class AudioSource : public Component {
public:
  AudioSource() = default;
  explicit AudioSource(std::string clip) : m_clip(std::move(clip)) {}

  /// Plays the clip from its start.
  void play();
  void stop();
  bool isPlaying() const { return m_playing; }
  bool loop() const { return m_loop; }
  void setLoop(bool loop) { m_loop = loop; }
  float volume() const { return m_volume; }
  void setVolume(float v) { m_volume = v; }
  const std::string& clip() const { return m_clip; }
  void setClip(std::string clip) { m_clip = std::move(clip); }
  /// How many times play() was called (tests check that a sound played).
  int playCount() const { return m_playCount; }

private:
  std::string m_clip;
  bool m_playing = false;
  bool m_loop = false;
  float m_volume = 1.0f;
  int m_playCount = 0;
};

/// The point from which sounds are heard; the game keeps exactly one.
class AudioListener : public Component {};

} // namespace engine
