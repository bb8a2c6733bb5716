#pragma once
// Plays the scene's sound sources on the default OpenAL device. Each frame
// (late step) it moves every source's playback on, follows the listener's
// object, applies the master volume and starts and stops the device's
// voices to match the sources. Without a device (no sound card, or asked for
// none) everything but the sound itself still happens, after one log line.
#include "engine/core/System.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

class Engine;
class SoundRecorder;

class AudioSystem : public System {
public:
  /// Record: no sound card; the sound is mixed frame by frame into the WAV file `recordPath` (SoundRecorder).
  enum class Device { Default, None, Record };
  explicit AudioSystem(Device device = Device::Default, const std::string& recordPath = {});
  /// Starts opening the default device on another thread (opening it and its
  /// context takes milliseconds); the next audio system made with
  /// Device::Default takes it over, waiting for it if need be.
  static void openDefaultDeviceAhead();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// True when sound reaches a device.
  bool hasDevice() const;
  void lateUpdate(Engine& engine) override;
  /// A paused app plays nothing (a hidden tab would go on playing its music):
  /// the device is suspended until the app comes back.
  void applicationPaused(Engine& engine, bool paused) override;

  /// Listeners on active objects (the game keeps exactly one).
  static int listenerCount(const Engine& engine);
  /// Device voices in use.
  size_t voiceCount() const { return m_voices.size(); }

private:
  struct Al;
  struct Voice {
    unsigned source = 0;
    int restarts = -1;
    long long seenFrame = 0; // the last frame its source was alive
  };
  unsigned buffer(const std::string& clip);

  std::unique_ptr<Al> m_al;
  std::unique_ptr<SoundRecorder> m_recorder;
  std::map<std::uint64_t, Voice> m_voices;
  std::map<std::string, unsigned> m_buffers;
  std::set<std::string> m_missing;
  int m_lastListenerCount = 1;
  long long m_frame = 0;
  bool m_suspended = false;
};

} // namespace engine
