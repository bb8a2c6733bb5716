#pragma once
// Clips everything below its object to its rectangle (a sliding page strip
// seen through a window). Masks nest: the visible part is the intersection.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

} // namespace engine
