#pragma once
#include <string_view>

namespace engine {

/// What one quality level switches on.
struct QualityPreset {
  std::string_view name;
  int msaaSamples;    // multisampling of the 3D view (read each frame; the interface has none)
  bool shadows;       // blob shadows under objects that cast one
  bool fog;           // distance fade (off: the far edge simply ends)
  bool specular;      // the sun's highlight on glossy materials
  float drawDistance; // multiplier of each camera's far clip (0.5 .. 1)
  float renderScale;  // the 3D view's resolution, fixed (0.5 .. 1), or 0: it follows the frame time
};

/// Graphics quality presets, selected by 0-based index. Level 5 is the highest.
class QualitySettings {
public:
  static constexpr int kLevels = 6;
  static int level();
  /// Out-of-range indices are clamped into 0..kLevels-1.
  static void setLevel(int level);
  /// The preset of the current level.
  static const QualityPreset& current();
  /// The preset of a level (clamped like setLevel).
  static const QualityPreset& preset(int level);
};

} // namespace engine
