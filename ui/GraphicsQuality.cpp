#include "ui/GraphicsQuality.h"

#include "engine/core/Engine.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "state/PlayerPrefs.h"

#include <algorithm>
#include <array>
#include <cmath>

GraphicsChoice graphicsChoice(int quality) {
  // Automatic is the game's own level (5); low draws half as far without shadows or fog at half
  // resolution, medium keeps shadows and fog at three quarters, high everything at full resolution.
  static constexpr std::array<GraphicsChoice, 4> kChoices{{{5, 0.0f}, {0, 0.5f}, {2, 0.75f}, {5, 1.0f}}};
  return kChoices[static_cast<size_t>(std::clamp(quality, 0, 3))];
}

void applyGraphicsQuality(engine::Engine& engine) {
  const float stored = state::steppedValue(engine.prefs(), state::kGraphicsQuality);
  const GraphicsChoice c = graphicsChoice(static_cast<int>(std::lround(stored)));
  engine::QualitySettings::setLevel(c.level);
  if (auto* render = engine.system<engine::RenderSystem>()) render->renderScale().choose(c.scale);
}
