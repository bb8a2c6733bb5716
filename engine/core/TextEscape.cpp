/*
 * Turns arbitrary bytes into text that stays on one line. Printable ASCII is copied straight
 * through, ASCII controls become escapes, and bytes from 0x80 up go through the UTF-8 decoder,
 * whose result decides between copying the sequence, escaping its code point or escaping a single
 * bad byte.
 */
#include "engine/core/TextEscape.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Length of the valid UTF-8 sequence at s[i] and its code point; 0 when invalid.
size_t decode(std::string_view s, size_t i, char32_t& cp) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  size_t n = 0;
  // Lead bytes 0xC0 and 0xC1 are left out because they could only start overlong forms. For E2 80
  // A8, the lead gives 2, then 0x80, then 0x2028.
  if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
  else return 0;
  // Must precede the loop, or a sequence cut off at the end would be read past the view.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool hidden(char32_t cp) {
  return (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F || cp == 0x061C;
}

} // namespace

std::string escapeForLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x80) out += fmt::format("\\x{:02x}", c);
    if (c < 0x80) {
      ++i;
      continue;
    }
    char32_t cp = 0;
    const size_t n = decode(text, i, cp);
    if (n == 0) {
      out += fmt::format("\\x{:02x}", c);
      // Skipping just one byte lets decoding pick up again at the next: C3 41 becomes \xc3
      // followed by A.
      ++i;
    } else {
      if (hidden(cp)) out += fmt::format("\\u{:04x}", static_cast<unsigned>(cp));
      else out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

} // namespace engine
