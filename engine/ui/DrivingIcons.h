#pragma once
// The icons of the driving screen (listed in Sprite.h under "Driving"):
// camera views, rewind, crash, the parking notices, the gear knob and the
// small signs of the results. Painted with the same pen as the other icons.
#include "engine/ui/Bitmap.h"

#include <string_view>

namespace engine {

/// Whether the name is one of the driving icons.
bool isDrivingIconName(std::string_view name);
/// Paints the named driving icon over the bitmap; false for other names.
bool paintDrivingIcon(Bitmap& bitmap, std::string_view name);

} // namespace engine
