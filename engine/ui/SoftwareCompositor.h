#pragma once
// Draws overlay quads into an RGBA8 buffer on the CPU, the way the renderer
// blends them (straight alpha "over", bilinear sampling, scissor). Tests and
// tools use it to look at the interface without a GPU.
#include "engine/render/Overlay.h"
#include "engine/ui/Bitmap.h"

namespace engine {

/// Composites the quads, in order, over `target`.
void compositeOverlay(const OverlayList& quads, Bitmap& target);

} // namespace engine
