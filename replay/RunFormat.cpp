/*
 * Turns pose tracks into compact bytes and back. encodeRun writes a seven-byte header, then for
 * each track a sample count and the change in each field from sample to sample; decodeRun adds the
 * changes up again in the same order, so the two must be altered together. Reads go through
 * Reader, whose ok flag stays false after a failure, and decodeRun returns either all the tracks
 * or nothing.
 */
#include "replay/RunFormat.h"

#include <algorithm>
#include <array>

namespace replay {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'P', 'R', 'U', 'N'};
// Ten hours of samples: far beyond any attempt, and it bounds what a damaged count may ask for.
constexpr std::uint64_t kMaxSamples = 10ull * 3600 * kSamplesPerSecond;

// Seven bits go in each byte, lowest first, and a set top bit means more follow: 300 becomes 0xAC,
// 0x02.
void putVarint(std::vector<std::uint8_t>& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

// Zigzag moves the sign to the lowest bit, so small changes either way stay short: 0, -1, 1, -2
// become 0, 1, 2, 3.
void putSigned(std::vector<std::uint8_t>& out, std::int64_t v) {
  putVarint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  bool ok = true;

  // Past the end this yields 0 and clears ok, so a value counts only once ok has been tested.
  std::uint8_t byte() {
    if (at >= bytes.size()) {
      ok = false;
      return 0;
    }
    return bytes[at++];
  }
  std::uint64_t varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64 && ok; shift += 7) {
      const std::uint8_t b = byte();
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) return v;
    }
    ok = false;
    return 0;
  }
  std::int64_t signedVarint() {
    const std::uint64_t z = varint();
    return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
  }
};

// Wrapping to 16 signed bits picks the short way round: 65000 to 100 gives 636, and decodeRun's
// 16-bit sum wraps back to 100.
std::int64_t turnDelta(std::uint16_t from, std::uint16_t to) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(to - from));
}

} // namespace

std::vector<std::uint8_t> encodeRun(std::span<const PoseTrack> tracks) {
  std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
  const std::size_t n = std::min(tracks.size(), kMaxTracks);
  out.push_back(kRunFormatVersion);
  out.push_back(static_cast<std::uint8_t>(kSamplesPerSecond));
  out.push_back(static_cast<std::uint8_t>(n));
  for (std::size_t t = 0; t < n; ++t) {
    const auto& samples = tracks[t].samples();
    putVarint(out, samples.size());
    QuantisedPose prev;
    for (const QuantisedPose& q : samples) {
      // Widened first, because the difference of two 32-bit positions may not fit in 32 bits.
      putSigned(out, static_cast<std::int64_t>(q.x) - prev.x);
      putSigned(out, static_cast<std::int64_t>(q.y) - prev.y);
      putSigned(out, static_cast<std::int64_t>(q.z) - prev.z);
      putSigned(out, turnDelta(prev.pitch, q.pitch));
      putSigned(out, turnDelta(prev.yaw, q.yaw));
      putSigned(out, turnDelta(prev.roll, q.roll));
      prev = q;
    }
  }
  return out;
}

std::optional<std::vector<PoseTrack>> decodeRun(std::span<const std::uint8_t> bytes) {
  Reader r{bytes};
  for (std::uint8_t m : kMagic)
    if (r.byte() != m) return std::nullopt;
  if (r.byte() != kRunFormatVersion || r.byte() != kSamplesPerSecond) return std::nullopt;
  const std::size_t n = r.byte();
  // A missing count byte reads as 0, which would pass for a run without tracks; ok tells them
  // apart.
  if (!r.ok || n > kMaxTracks) return std::nullopt;
  std::vector<PoseTrack> tracks(n);
  for (PoseTrack& track : tracks) {
    const std::uint64_t count = r.varint();
    // Each sample takes six bytes at least: a count beyond what is left is damage.
    if (!r.ok || count > kMaxSamples || count > (bytes.size() - r.at) / 6) return std::nullopt;
    std::vector<QuantisedPose> samples;
    samples.reserve(count);
    std::int64_t x = 0, y = 0, z = 0;
    QuantisedPose q;
    for (std::uint64_t i = 0; i < count; ++i) {
      x += r.signedVarint();
      y += r.signedVarint();
      z += r.signedVarint();
      q.pitch = static_cast<std::uint16_t>(q.pitch + r.signedVarint());
      q.yaw = static_cast<std::uint16_t>(q.yaw + r.signedVarint());
      q.roll = static_cast<std::uint16_t>(q.roll + r.signedVarint());
      if (!r.ok || x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX || z < INT32_MIN || z > INT32_MAX)
        return std::nullopt;
      q.x = static_cast<std::int32_t>(x);
      q.y = static_cast<std::int32_t>(y);
      q.z = static_cast<std::int32_t>(z);
      samples.push_back(q);
    }
    track.setSamples(std::move(samples));
  }
  // Bytes left over after the last track also mean damage.
  if (r.at != bytes.size()) return std::nullopt;
  return tracks;
}

} // namespace replay
