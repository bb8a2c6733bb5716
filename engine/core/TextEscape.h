#pragma once
// Text from outside (a feed, a server's error, a stored string) shown on one
// line of the log or of a console answer. Whatever could break the line or
// make it read as something else is written as an escape: control bytes
// (\n, \r, \t, \x1b ...), DEL, bytes that are not valid UTF-8, the C1
// controls (U+0080..U+009F, such as U+0085), the line and paragraph
// separators U+2028 and U+2029, and the bidirectional controls (U+202E
// ...). Everything else, including valid UTF-8 letters, passes unchanged.
#include <string>
#include <string_view>

namespace engine {

std::string escapeForLine(std::string_view text);

} // namespace engine
