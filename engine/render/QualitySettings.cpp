#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {
namespace {
int g_level = QualitySettings::kLevels - 1;
}

int QualitySettings::level() { return g_level; }
void QualitySettings::setLevel(int level) { g_level = std::clamp(level, 0, kLevels - 1); }

} // namespace engine
