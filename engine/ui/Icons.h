#pragma once
// Our procedural icons (the names are listed in Sprite.h), painted at the
// pixel size they are shown at. "panel" and "button" are painted once per
// corner radius as nine-slice sources and stretched by the drawing code.
#include "engine/ui/Bitmap.h"

#include <string_view>

namespace engine {

/// Whether the name is one of our icons.
bool isIconName(std::string_view name);
/// The icon at w x h pixels; empty (and one log line per name) for unknown names.
Bitmap paintIcon(std::string_view name, int width, int height);

/// A nine-slice source for "panel" / "button": corners of `radius` pixels and,
/// for the panel, a soft shadow `shadow` pixels wide; the middle row and
/// column (one pixel each) stretch.
struct NineSlice {
  Bitmap bitmap;
  int border = 0;  ///< pixels from each edge to the stretched middle
  int outset = 0;  ///< pixels the picture reaches beyond the widget's rectangle (the shadow)
};
NineSlice paintNineSlice(std::string_view name, int radius);

} // namespace engine
