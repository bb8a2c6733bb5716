#include "tools/beeps/BeepTrack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

namespace beeps {
namespace {

std::uint32_t u32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Power at one frequency over a window (Goertzel), per sample.
double powerAt(const float* x, int n, double hz, int rate) {
  const double w = 2.0 * std::numbers::pi * hz / rate;
  const double c = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (int i = 0; i < n; ++i) {
    const double s0 = x[i] + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return (s1 * s1 + s2 * s2 - c * s1 * s2) / (static_cast<double>(n) * n);
}

constexpr double kStep = 0.005;       // s between measurements
constexpr double kWindow = 0.010;     // s measured each time
constexpr double kBeepLongest = 0.15; // s: longer is the steady tone
constexpr double kBeepShortest = 0.03; // s: a beep lasts 70 ms (48 at the front's higher pitch); shorter runs are other sounds passing the pitch
constexpr double kEven = 0.3;          // the weakest step's power against the strongest, inside the run's middle
constexpr double kClear = 8.0;        // the pitch's power over its neighbours' while it sounds
constexpr double kFloor = 1e-5;       // power of a sine of amplitude ~0.006: below it, silence

} // namespace

const char* sideName(Side s) { return s == Side::Front ? "front" : "rear"; }

bool readWav(const std::string& path, Recording& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = path + ": not a WAV file";
    return false;
  }
  int channels = 0, bits = 0, format = 0;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::uint32_t size = u32(&b[at + 4]);
    const unsigned char* body = &b[at + 8];
    const std::size_t room = b.size() - at - 8;
    if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16 && room >= 16) {
      format = u16(body);
      channels = u16(body + 2);
      out.rate = static_cast<int>(u32(body + 4));
      bits = u16(body + 14);
      if (format == 0xFFFE && size >= 26 && room >= 26) format = u16(body + 24); // the sub-format's first word
    } else if (std::memcmp(&b[at], "data", 4) == 0) {
      if (channels <= 0 || out.rate <= 0 || !((format == 1 && bits == 16) || (format == 3 && bits == 32))) {
        error = path + ": only 16-bit or 32-bit float samples are read";
        return false;
      }
      // A header a killed writer never finished says 0 or too much: the rest of the file is the data.
      const std::size_t bytes = size == 0 || size > room ? room : size;
      const std::size_t frame = static_cast<std::size_t>(channels) * (bits / 8);
      out.mono.resize(bytes / frame);
      for (std::size_t i = 0; i < out.mono.size(); ++i) {
        float sum = 0.0f;
        for (int ch = 0; ch < channels; ++ch) {
          const unsigned char* s = body + i * frame + static_cast<std::size_t>(ch) * (bits / 8);
          if (bits == 16) {
            sum += static_cast<float>(static_cast<std::int16_t>(u16(s))) / 32768.0f;
          } else {
            const std::uint32_t v = u32(s);
            float f = 0.0f;
            std::memcpy(&f, &v, 4);
            sum += std::isfinite(f) ? f : 0.0f;
          }
        }
        out.mono[i] = sum / static_cast<float>(channels);
      }
      return true;
    }
    at += 8 + size + (size & 1u);
  }
  error = path + ": no sound data";
  return false;
}

std::vector<Sound> findBeeps(const Recording& r) {
  std::vector<Sound> found;
  if (r.rate <= 0) return found;
  const int window = static_cast<int>(kWindow * r.rate);
  const int step = static_cast<int>(kStep * r.rate);
  const std::array<double, 2> pitch = {1000.0, 1450.0}; // rear, front
  std::array<int, 2> runStart = {-1, -1};
  std::array<std::vector<double>, 2> runPower;
  const auto close = [&](int side, int endStep) {
    if (runStart[side] < 0) return;
    Sound s;
    s.start = runStart[side] * kStep;
    s.length = (endStep - runStart[side]) * kStep + kWindow - kStep;
    s.side = side == 1 ? Side::Front : Side::Rear;
    s.tone = s.length > kBeepLongest;
    // The sensors sound at an even loudness from end to end; a chime's note at the same pitch dies away.
    const auto& pw = runPower[side];
    const size_t cut = pw.size() / 5;
    double lo = 1e30, hi = 0.0;
    for (size_t i = cut; i + cut < pw.size(); ++i) {
      lo = std::min(lo, pw[i]);
      hi = std::max(hi, pw[i]);
    }
    const bool even = !pw.empty() && lo >= kEven * hi;
    if (even && s.length >= kBeepShortest) found.push_back(s);
    runStart[side] = -1;
    runPower[side].clear();
  };
  int k = 0;
  for (std::size_t at = 0; at + static_cast<std::size_t>(window) <= r.mono.size(); at += static_cast<std::size_t>(step), ++k) {
    const float* x = &r.mono[at];
    for (int side = 0; side < 2; ++side) {
      const double p = powerAt(x, window, pitch[side], r.rate);
      // Neighbours a window's resolution away on each side (the window blurs a pitch over about 100 Hz).
      const double beside = std::max(powerAt(x, window, pitch[side] - 200.0, r.rate),
                                     powerAt(x, window, pitch[side] + 200.0, r.rate));
      const bool on = p > kFloor && p > kClear * beside;
      if (on && runStart[side] < 0) runStart[side] = k;
      if (on) runPower[side].push_back(p);
      if (!on) close(side, k);
    }
  }
  close(0, k);
  close(1, k);
  std::sort(found.begin(), found.end(), [](const Sound& a, const Sound& b) { return a.start < b.start; });
  return found;
}

} // namespace beeps
