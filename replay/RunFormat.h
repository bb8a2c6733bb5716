#pragma once
// The stored form of a run's tracks, versioned:
//
//   "PRUN"  version (1 byte, now 1)  samples a second (1 byte)  tracks (1 byte)
//   per track: sample count (varint), then per sample six zigzag varints, each
//   the change from the sample before (from zero for the first): x, y, z in
//   centimetres, pitch, yaw, roll in 65536ths of a turn (the short way round).
//
// A car at parking speed moves under 64 cm in a tenth of a second, so most
// changes take one byte: about 6 to 9 bytes a sample.
#include "replay/PoseTrack.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace replay {

inline constexpr std::uint8_t kRunFormatVersion = 1;
/// Tracks a run may hold (the player's car and the traffic of a course).
inline constexpr std::size_t kMaxTracks = 64;

std::vector<std::uint8_t> encodeRun(std::span<const PoseTrack> tracks);
/// The tracks of a stored run; nothing when the bytes are not a run of a known
/// version, were cut short, or name another rate than kSamplesPerSecond.
std::optional<std::vector<PoseTrack>> decodeRun(std::span<const std::uint8_t> bytes);

} // namespace replay
