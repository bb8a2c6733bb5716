#pragma once
// The 2D layer drawn over the world: the interface toolkit turns its panels,
// pictures and text into these quads each frame (in its late step), and the
// renderer draws them, in order, after the 3D scene.
#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Texture;

struct OverlayQuad {
  /// Corners in drawable pixels, origin at the top-left of the window.
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  /// Texture coordinates of min and max (v grows downwards, rows from the top).
  glm::vec2 uvMin{0.0f, 0.0f};
  glm::vec2 uvMax{1.0f, 1.0f};
  /// Multiplies the texture; RGBA 0..1.
  glm::vec4 color{1.0f};
  /// Null draws plain colour. Must stay alive until the frame is drawn.
  Texture* texture = nullptr;
  /// Scissor rectangle in drawable pixels from the top-left (x, y, w, h); w < 0: none.
  glm::ivec4 clip{0, 0, -1, 0};
};

/// This frame's quads in drawing order; the renderer clears it after drawing.
using OverlayList = std::vector<OverlayQuad>;

} // namespace engine
