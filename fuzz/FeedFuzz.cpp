// libFuzzer target: the promotion feed's text, as any server might send it.
#include "services/PromotionFeed.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto split = services::splitFeed(text);
  const auto fields = services::readPromotionFields(split);
  // Trimming never grows a field, and the split keeps every byte but the commas.
  std::size_t bytes = 0;
  for (const auto& f : split) bytes += f.size();
  if (bytes + split.size() - 1 != size) __builtin_trap();
  if (fields.textureLink && fields.textureLink->size() > split[0].size()) __builtin_trap();
  return 0;
}
