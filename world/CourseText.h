#pragma once
// The text of a course file before it is parsed: read only from a regular
// file of bounded size, and with numbers too big for a double marked so that
// the field holding one can be named.
#include <optional>
#include <string>

namespace world {

/// What a number too big for a double is replaced with (a JSON string).
extern const char* const kNonFinite;

/// The text with every number too big for a double swapped for kNonFinite.
std::string markNonFinite(const std::string& text);

/// The whole of a course file, or nothing and why it cannot be used: only a
/// regular file is read (a FIFO would hang the start), up to 256 KiB.
std::optional<std::string> readCourseText(const std::string& path, std::string& why);

} // namespace world
