/*
 * Cuts the feed text at commas and reads the first three pieces, trimmed, as the promotion's
 * fields.
 */
#include "services/PromotionFeed.h"

namespace services {

std::vector<std::string> splitFeed(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      // Whatever follows the last comma is a field too, even when empty: "a,,b," gives "a", "",
      // "b" and "".
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

std::string trimField(std::string_view field) {
  constexpr std::string_view space = " \t\r\n\v\f";
  const size_t first = field.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  const size_t last = field.find_last_not_of(space);
  return std::string(field.substr(first, last - first + 1));
}

PromotionFields readPromotionFields(const std::vector<std::string>& split) {
  PromotionFields f;
  // Presence depends on the count alone: a blank field is trimmed to an empty text but still
  // counts as present for complete().
  if (split.size() > 0) f.textureLink = trimField(split[0]);
  if (split.size() > 1) f.appLink = trimField(split[1]);
  if (split.size() > 2) f.appName = trimField(split[2]);
  return f;
}

} // namespace services
