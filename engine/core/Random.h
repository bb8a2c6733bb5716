#pragma once
#include <cstdint>

namespace engine {

/// Random integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int randomRange(int minInclusive, int maxExclusive);
/// Random float in [minInclusive, maxInclusive].
float randomRange(float minInclusive, float maxInclusive);
/// Reseeds the generator (tests and replays use a fixed seed).
void randomSeed(std::uint64_t seed);

} // namespace engine
