/*
 * Parses the stored date and compares it with the given time, answering false when parsing fails.
 */
#include "menu/PromotionGate.h"

#include "engine/core/Log.h"

namespace menu {

bool promotionGateOpen(std::string_view storedReference, const engine::LocalDateTime& now) {
  const auto reference = engine::Clock::parseExact(storedReference);
  if (!reference) {
    engine::logWarn("menu: reference date \"{}\" is not MM/dd/yyyy HH:mm:ss; more games stay hidden", storedReference);
    return false;
  }
  // Strictly more: 4 whole days keep it shut, 5 open it.
  return engine::Clock::wholeDaysBetween(*reference, now) > 4;
}

} // namespace menu
