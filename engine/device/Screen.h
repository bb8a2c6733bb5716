#pragma once
// The screen the game draws on: its size and safe area in pixels. The window
// (or the headless runner) writes it; the interface reads it.
#include <glm/glm.hpp>

#include <optional>

namespace engine {

struct SafeArea {
  // Measured from the screen's bottom-left corner, in pixels.
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const SafeArea&) const = default;
};

class Screen {
public:
  static int width();
  static int height();
  /// The safe area; the whole screen when the platform reports none.
  static SafeArea safeArea();
  static void setSize(int width, int height);
  /// Insets in pixels from each edge (a notch, rounded corners, system bars).
  static void setInsets(float left, float top, float right, float bottom);
  /// Insets the platform itself reports, in window points (left, top, right,
  /// bottom; a page's CSS safe area); the window scales them to pixels.
  static void setReportedInsets(std::optional<glm::vec4> points);
  static std::optional<glm::vec4> reportedInsets();
};

} // namespace engine
