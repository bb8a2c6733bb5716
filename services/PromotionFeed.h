#pragma once
// The promotion feed's text format: fields cut at every comma, each trimmed
// of spaces, tabs and line breaks; field 0 the poster's address, 1 the
// promoted app's store link, 2 its name; later fields are ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

struct PromotionFields {
  std::optional<std::string> textureLink; // field 0
  std::optional<std::string> appLink;     // field 1
  std::optional<std::string> appName;     // field 2
  /// All three present: the poster can be fetched.
  bool complete() const { return textureLink && appLink && appName; }
};

/// The text cut at every comma, untrimmed (an empty text gives one empty field).
std::vector<std::string> splitFeed(std::string_view text);
/// Trims spaces, tabs, line breaks (and the other ASCII white space) at both ends.
std::string trimField(std::string_view field);
/// The fields present, trimmed, up to the first missing one.
PromotionFields readPromotionFields(const std::vector<std::string>& split);

} // namespace services
