#pragma once
// The game's own sound written to a WAV file instead of a sound card: an
// OpenAL Soft loopback device that the audio system mixes frame by frame, so
// the recording keeps the game's clock however slowly the machine draws (a
// real-time device falls behind a loaded machine and stretches the gaps).
// 44.1 kHz, 16-bit stereo; the header is kept whole as it goes, so a run that
// is killed still leaves a file that plays.
#include <AL/alc.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SoundRecorder {
public:
  static constexpr int kRate = 44100;
  /// A loopback device with its context, writing to `path`; nothing (and `error` set) when the library has no
  /// loopback or the file cannot be written.
  static std::unique_ptr<SoundRecorder> open(const std::string& path, std::string& error);
  SoundRecorder() = default; // does nothing until opened
  ~SoundRecorder();
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  ALCdevice* device() const { return m_device; }
  ALCcontext* context() const { return m_context; }
  /// Mixes what plays from the last call up to `seconds` on the game's unscaled clock and appends it.
  void mixUntil(double seconds);
  /// Sample frames written so far.
  std::int64_t frames() const { return m_frames; }

private:
  void writeHeader();

  ALCdevice* m_device = nullptr;
  ALCcontext* m_context = nullptr;
  std::ofstream m_file;
  std::vector<std::int16_t> m_buffer;
  std::int64_t m_frames = 0;
  std::int64_t m_headerFrames = 0;
};

} // namespace engine
