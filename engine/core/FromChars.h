#pragma once
// std::from_chars for a double, where the standard library has only the
// integer overloads (the browser build's libc++ 13): strtod in the C locale
// with from_chars's rules (no leading space or '+', no hexadecimal).
#include <charconv>
#include <system_error>

#if !defined(__cpp_lib_to_chars)
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#endif

namespace engine {

inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value, std::chars_format::general);
#else
  const std::string text(first, last);
  const auto hex = [&](std::size_t at) { return text.size() > at + 1 && text[at] == '0' && (text[at + 1] | 0x20) == 'x'; };
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' || hex(0) ||
      (text[0] == '-' && hex(1)))
    return {first, std::errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  const auto used = end - text.c_str();
  if (used == 0) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
  value = v;
  return {first + used, std::errc()};
#endif
}

} // namespace engine
