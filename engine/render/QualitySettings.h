#pragma once

namespace engine {

/// Graphics quality presets, selected by 0-based index. Level 5 is the highest.
class QualitySettings {
public:
  static constexpr int kLevels = 6;
  static int level();
  /// Out-of-range indices are clamped into 0..kLevels-1.
  static void setLevel(int level);
};

} // namespace engine
