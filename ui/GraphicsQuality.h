#pragma once
// The player's graphics quality ("GraphicsQuality"): automatic keeps the
// game's own level, whose 3D view follows the frame time; low, medium and
// high fix the quality level and the 3D view's resolution.
namespace engine {
class Engine;
}

/// Hands the stored choice to the renderer (every frame after it is drawn so).
void applyGraphicsQuality(engine::Engine& engine);

/// The quality level (engine::QualitySettings) and the fixed 3D view scale of a
/// choice (0 automatic .. 3 high); a scale of 0 leaves the scale to the program.
struct GraphicsChoice {
  int level;
  float scale;
};
GraphicsChoice graphicsChoice(int quality);
