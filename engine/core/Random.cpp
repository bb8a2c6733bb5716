/*
 * Draws integers and floats from one shared Mersenne Twister, so both kinds of call advance the
 * same sequence and reseeding restarts it for both.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& generator() {
  static std::mt19937_64 gen{0x5eed5eedULL};
  return gen;
}
} // namespace

int randomRange(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: (0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(generator());
}

float randomRange(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
  return dist(generator());
}

void randomSeed(std::uint64_t seed) { generator().seed(seed); }

} // namespace engine
