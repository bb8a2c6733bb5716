#pragma once
// The menu's promotion gate: more than 4 whole days between the stored
// reference date ("MM/dd/yyyy HH:mm:ss") and the device's local time open
// the more-games object.
#include "engine/device/Clock.h"

#include <string_view>

namespace menu {

/// A reference that does not parse keeps the gate shut (with one log line).
bool promotionGateOpen(std::string_view storedReference, const engine::LocalDateTime& now);

} // namespace menu
