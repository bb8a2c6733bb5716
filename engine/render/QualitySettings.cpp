#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {
int g_level = QualitySettings::kLevels - 1;

// From a slow phone to the game's own level (5). Fog stays on from "Simple"
// up because it hides the course's far edge; the cheapest levels draw less far instead.
// The two cheapest fix the 3D view's resolution low; the others let it
// follow the frame time (the game runs at level 5).
constexpr std::array<QualityPreset, QualitySettings::kLevels> kPresets{{
    {"Fastest", 0, false, false, false, 0.5f, 0.5f},
    {"Fast", 0, true, false, false, 0.6f, 0.75f},
    {"Simple", 0, true, true, false, 0.75f, 0.0f},
    {"Good", 2, true, true, true, 0.9f, 0.0f},
    {"Beautiful", 4, true, true, true, 1.0f, 0.0f},
    {"Fantastic", 4, true, true, true, 1.0f, 0.0f},
}};
} // namespace

int QualitySettings::level() { return g_level; }
void QualitySettings::setLevel(int level) { g_level = std::clamp(level, 0, kLevels - 1); }
const QualityPreset& QualitySettings::current() { return kPresets[static_cast<size_t>(g_level)]; }
const QualityPreset& QualitySettings::preset(int level) {
  return kPresets[static_cast<size_t>(std::clamp(level, 0, kLevels - 1))];
}

} // namespace engine
