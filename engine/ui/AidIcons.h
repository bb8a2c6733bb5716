#pragma once
// The driving aids' pictures, painted by the same code as the other icons:
//   "sensors_FR"  the parking sensors: a car seen from above, nose up, with arcs
//                 before and behind it; F and R are the bands 0..4 of the front and
//                 rear sensors (0 nothing in range, 4 nearest). A band lights that
//                 many arcs from the outside in, each band its own colour, and the
//                 nearest band turns the inner arc into a solid bar, so the bands
//                 differ in count and shape as well as colour.
#include "engine/ui/Bitmap.h"

#include <string_view>

namespace engine {

/// Whether the name is one of the aids' icons.
bool isAidIconName(std::string_view name);
/// Paints the named aid icon over the bitmap; false for other names.
bool paintAidIcon(Bitmap& bitmap, std::string_view name);

} // namespace engine
