/*
 * Renders OpenAL's output into a WAV file through a loopback device, which mixes only when asked.
 * open() writes a provisional header, then creates the device and context; mixUntil() appends the
 * samples due by a given time; writeHeader() goes back to update the sizes, about once per
 * recorded second and again in the destructor. m_frames links them: it is both the clock position
 * reached and the length the header states.
 */
#include "engine/audio/SoundRecorder.h"

#include <AL/al.h>
#include <AL/alc.h>
#if !defined(__EMSCRIPTEN__) && __has_include(<AL/alext.h>)
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#endif

#include <cmath>

namespace engine {
namespace {

constexpr int kChannels = 2;

// Lowest byte first, as WAV requires: 44100 is 0xAC44 and is stored as 44 AC 00 00.
void put32(char* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xffu);
}
void putTag(char* at, const char* tag) {
  for (int i = 0; i < 4; ++i) at[i] = tag[i];
}
void put16(char* at, std::uint16_t v) {
  at[0] = static_cast<char>(v & 0xffu);
  at[1] = static_cast<char>(v >> 8);
}

} // namespace

std::unique_ptr<SoundRecorder> SoundRecorder::open(const std::string& path, std::string& error) {
#if defined(ALC_SOFT_loopback) && defined(AL_ALEXT_PROTOTYPES)
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    error = "the sound library has no loopback device";
    return nullptr;
  }
  // Each early return below destroys this object, and its destructor closes whatever had been
  // opened by then.
  auto r = std::make_unique<SoundRecorder>();
  r->m_file.open(path, std::ios::binary | std::ios::trunc);
  if (!r->m_file) {
    error = "cannot write " + path;
    return nullptr;
  }
  // Reserves the first 44 bytes, so the samples follow the header.
  r->writeHeader();
  r->m_device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!r->m_device || alcIsRenderFormatSupportedSOFT(r->m_device, kRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT) != ALC_TRUE) {
    error = "the loopback device cannot mix 16-bit stereo";
    return nullptr;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               kRate,
#ifdef ALC_MAX_AUXILIARY_SENDS
                               ALC_MAX_AUXILIARY_SENDS,
                               0,
#endif
                               0};
  r->m_context = alcCreateContext(r->m_device, attributes);
  if (!r->m_context) {
    error = "cannot start the loopback device";
    return nullptr;
  }
  return r;
#else
  (void)path;
  error = "no loopback device in this build";
  return nullptr;
#endif
}

SoundRecorder::~SoundRecorder() {
  if (m_file) writeHeader();
  if (m_context) {
    // A context should not be destroyed while current, so it is detached first, but only if it is
    // this one.
    if (alcGetCurrentContext() == m_context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
  }
  if (m_device) alcCloseDevice(m_device);
}

void SoundRecorder::mixUntil(double seconds) {
#if defined(ALC_SOFT_loopback) && defined(AL_ALEXT_PROTOTYPES)
  // Counted from the absolute time, so rounding never adds up: 0.016 s gives 706 frames and 0.032
  // s gives 1411, so the second call mixes 705.
  const auto due = static_cast<std::int64_t>(std::llround(seconds * kRate));
  // A clock that stands still or steps back adds nothing.
  if (due <= m_frames || !m_device) return;
  const auto count = static_cast<std::size_t>(due - m_frames);
  m_buffer.resize(count * kChannels);
  // The count is in sample frames, while the buffer holds two values for each.
  alcRenderSamplesSOFT(m_device, m_buffer.data(), static_cast<ALCsizei>(count));
  // The file is little-endian, as the machines the game runs on are.
  m_file.write(reinterpret_cast<const char*>(m_buffer.data()), static_cast<std::streamsize>(m_buffer.size() * 2));
  m_frames = due;
  // About once a second the header catches up, so a killed run leaves a whole file.
  if (m_frames - m_headerFrames >= kRate) writeHeader();
#else
  (void)seconds;
#endif
}

void SoundRecorder::writeHeader() {
  // Two bytes per sample: one second is 44100 * 2 * 2 = 176400 bytes.
  const auto dataBytes = static_cast<std::uint32_t>(m_frames * kChannels * 2);
  char h[44];
  putTag(h, "RIFF");
  // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the data.
  put32(h + 4, 36 + dataBytes);
  putTag(h + 8, "WAVE");
  putTag(h + 12, "fmt ");
  put32(h + 16, 16);
  put16(h + 20, 1); // integer samples
  put16(h + 22, kChannels);
  put32(h + 24, kRate);
  put32(h + 28, kRate * kChannels * 2);
  put16(h + 32, kChannels * 2);
  put16(h + 34, 16);
  putTag(h + 36, "data");
  put32(h + 40, dataBytes);
  const auto end = m_file.tellp();
  m_file.seekp(0);
  m_file.write(h, sizeof h);
  // Returns to the end so the next samples are appended. On the first call the end was 0, and the
  // position just after the header is already right.
  if (end > 44) m_file.seekp(end);
  // Pushes header and samples out of the stream's buffer, so they survive if the process is
  // killed.
  m_file.flush();
  m_headerFrames = m_frames;
}

} // namespace engine
