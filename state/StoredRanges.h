#pragma once
// The range each stored number means something in. A value outside it (a
// tampered store, a flipped bit) is read as the nearest value inside, so no
// caller does arithmetic on a number the game never writes.
#include <cstdint>
#include <string_view>

namespace state {

/// The stored int of key brought into its key's range (unknown keys pass as they are).
std::int32_t storedIntInRange(std::string_view key, std::int32_t value);
/// The stored float of key brought into its key's range; a value that is
/// not a finite number reads as 0 ("none").
float storedFloatInRange(std::string_view key, float value);
/// Makes every store of the process read through the two above.
void limitStoredValues();

} // namespace state
