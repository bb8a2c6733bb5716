// libFuzzer target: console lines as a script or a hostile user may type
// them: the split into words, every word as a checked number, and the
// answer line the console would print.
#include "app/CommandLine.h"
#include "app/ConsoleNumbers.h"
#include "engine/core/TextEscape.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto words = app::splitCommandLine(line, &error);
  std::size_t bytes = 0;
  for (const auto& w : words) {
    bytes += w.size();
    const auto whole = app::wholeNumber(w, -1000, 1000);
    if (whole && (*whole < -1000 || *whole > 1000)) __builtin_trap();
    const auto wide = app::wholeInt(w, INT_MIN, INT_MAX);
    if (!wide && wide.error.empty()) __builtin_trap();
    const auto real = app::realNumber(w, -1e6, 1e6);
    if (real && (!std::isfinite(*real) || *real < -1e6 || *real > 1e6)) __builtin_trap();
    const auto f = app::realFloat(w, -1.0f, 1.0f);
    if (f && (*f < -1.0f || *f > 1.0f)) __builtin_trap();
  }
  // Words never hold more than the line did.
  if (bytes > size) __builtin_trap();
  if (!error.empty() && !words.empty()) __builtin_trap();
  // An answer stays one line of printable text (and UTF-8 letters).
  const std::string shown = engine::escapeForLine(line);
  for (unsigned char c : shown)
    if (c < 0x20 || c == 0x7f) __builtin_trap();
  if (engine::escapeForLine(shown) != shown) __builtin_trap();
  return 0;
}
