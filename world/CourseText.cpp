#include "world/CourseText.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace world {
namespace {

// A course file is a few kilobytes; this is far above any real one.
constexpr std::uintmax_t kMostBytes = 256 * 1024;

std::string failed(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

} // namespace

// JSON has no infinity or NaN, but a number too big for a double would stop
// the whole parse without saying where; such numbers are swapped for this
// marker text first, so the field that holds one is named in its fault.
const char* const kNonFinite = "\x01non-finite";

std::string markNonFinite(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < text.size())
        out += text[++i];
      else if (c == '"')
        inString = false;
      ++i;
      continue;
    }
    if (c == '"') {
      inString = true;
      out += c;
      ++i;
      continue;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      size_t j = i + 1;
      while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.' ||
                                 text[j] == 'e' || text[j] == 'E' || text[j] == '+' || text[j] == '-'))
        ++j;
      const std::string token = text.substr(i, j - i);
      const double v = std::strtod(token.c_str(), nullptr);
      if (std::isinf(v))
        out += "\"\\u0001non-finite\"";
      else
        out += token;
      i = j;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

std::optional<std::string> readCourseText(const std::string& path, std::string& why) {
  // Non-blocking, so opening a FIFO returns at once; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = failed("cannot be read");
    return std::nullopt;
  }
  struct stat st {};
  std::optional<std::string> text;
  if (::fstat(fd, &st) != 0) why = failed("cannot be read");
  else if (S_ISDIR(st.st_mode)) why = "is a folder, not a course file";
  else if (!S_ISREG(st.st_mode)) why = "is not a regular file";
  else if (static_cast<std::uintmax_t>(st.st_size) > kMostBytes)
    why = fmt::format("is {} bytes; a course file holds at most {}", st.st_size, kMostBytes);
  else {
    std::string data(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    ssize_t n = 0;
    while (got < data.size() && (n = ::read(fd, data.data() + got, data.size() - got)) > 0)
      got += static_cast<size_t>(n);
    if (n < 0) why = failed("cannot be read");
    else text = data.substr(0, got);
  }
  ::close(fd);
  return text;
}

} // namespace world
