#pragma once
// A sound source on a scene object. It keeps its own state (playing, clip,
// loop, volume, pitch, position in the clip) so headless runs and tests see
// the same behaviour; the audio system, when it has a device, makes it heard.
#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// What a sound belongs to, for the mixer: each group has a volume of its own.
enum class AudioGroup { Effects, Music };

class AudioSource : public Component {
public:
  AudioSource();
  explicit AudioSource(std::string clip);
  ~AudioSource() override;
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  /// Every source alive, in creation order: the audio system walks this
  /// instead of every object of the scene.
  static const std::vector<AudioSource*>& all();

  /// Plays the clip from its start.
  void play();
  void stop();
  /// True from play() until stop(), or until a clip that does not loop has played to its end.
  bool isPlaying() const { return m_playing; }
  bool loop() const { return m_loop; }
  void setLoop(bool loop) { m_loop = loop; }
  float volume() const { return m_volume; }
  /// Volume 0..1 (clamped; NaN counts as 0).
  void setVolume(float v);
  /// Playback speed and pitch together; 1 is as recorded (clamped to 0.1..4).
  float pitch() const { return m_pitch; }
  void setPitch(float p);
  /// Heard from where its object is (true) or straight into both ears (false, the default).
  bool spatial = false;
  /// The mixer's group it plays in (an effect unless told).
  AudioGroup group = AudioGroup::Effects;
  /// What the device is given: its own volume times its group's (the master volume comes on top).
  float heardVolume() const;
  const std::string& clip() const { return m_clip; }
  void setClip(std::string clip) { m_clip = std::move(clip); }
  /// How many times play() was called (tests check that a sound played).
  int playCount() const { return m_playCount; }
  /// Seconds into the clip.
  float time() const { return m_time; }
  /// Length of the clip in seconds; 0 when no such clip is known.
  float clipLength() const;

  /// Moves playback on by dt seconds of real time (the audio system does it each frame).
  void advance(float dt);

  /// Stable identity for the audio system (addresses may be reused).
  std::uint64_t id() const { return m_id; }
  /// Bumped by every play(), so the device restarts the sound.
  int restartCount() const { return m_playCount; }

private:
  std::string m_clip;
  bool m_playing = false;
  bool m_loop = false;
  float m_volume = 1.0f;
  float m_pitch = 1.0f;
  float m_time = 0.0f;
  int m_playCount = 0;
  std::uint64_t m_id = 0;
};

/// The point from which sounds are heard; the game keeps exactly one.
class AudioListener : public Component {
public:
  AudioListener();
  ~AudioListener() override;
  AudioListener(const AudioListener&) = delete;
  AudioListener& operator=(const AudioListener&) = delete;
  /// Every listener alive, in creation order.
  static const std::vector<AudioListener*>& all();
  /// The master volume 0..1 for every sound (pausing sets it to 0).
  static float volume();
  static void setVolume(float v);
  /// A group's volume 0..1 (1 until set; clamped, NaN counts as 0).
  static float groupVolume(AudioGroup group);
  static void setGroupVolume(AudioGroup group, float v);
};

} // namespace engine
