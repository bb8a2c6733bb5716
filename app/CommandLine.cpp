/*
 * Cuts a console line into words in one pass over its characters, with quotes joining onto the
 * word around them: ab"c d" is the single word abc d.
 */
#include "app/CommandLine.h"

#include <utility>

namespace app {

std::vector<std::string> splitCommandLine(const std::string& line, std::string* error) {
  std::vector<std::string> words;
  std::string cur;
  bool inQuotes = false;
  // Tells an empty quoted word from no word, so "" can be passed as an argument.
  bool have = false;
  for (char c : line) {
    if (inQuotes) {
      if (c == '"') inQuotes = false;
      else cur += c;
      continue;
    }
    if (c == '#') break;
    if (c == '"') {
      inQuotes = true;
      have = true;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (have) words.push_back(std::exchange(cur, {}));
      have = false;
    } else {
      cur += c;
      have = true;
    }
  }
  if (inQuotes) {
    if (error) *error = "unterminated quote";
    return {};
  }
  if (have) words.push_back(cur);
  return words;
}

} // namespace app
