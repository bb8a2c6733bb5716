/*
 * Keeps the screen size and edge insets in file-wide variables and works out the safe area from
 * them on each call, so the setters can run in any order.
 */
#include "engine/device/Screen.h"

#include <algorithm>

namespace engine {
namespace {
// Headless runs see the reference layout's size.
int g_width = 1032;
int g_height = 600;
float g_left = 0, g_top = 0, g_right = 0, g_bottom = 0;
// In points, not pixels, so safeArea() leaves it out.
std::optional<glm::vec4> g_reported;
} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

SafeArea Screen::safeArea() {
  SafeArea s;
  s.x = g_left;
  // The origin is at the bottom left: height 600 with insets of 40 above and 20 below gives y 20
  // and height 540.
  s.y = g_bottom;
  s.width = std::max(0.0f, static_cast<float>(g_width) - g_left - g_right);
  s.height = std::max(0.0f, static_cast<float>(g_height) - g_top - g_bottom);
  return s;
}

void Screen::setSize(int width, int height) {
  g_width = std::max(1, width);
  g_height = std::max(1, height);
}

void Screen::setInsets(float left, float top, float right, float bottom) {
  g_left = std::max(0.0f, left);
  g_top = std::max(0.0f, top);
  g_right = std::max(0.0f, right);
  g_bottom = std::max(0.0f, bottom);
}

void Screen::setReportedInsets(std::optional<glm::vec4> points) { g_reported = points; }
std::optional<glm::vec4> Screen::reportedInsets() { return g_reported; }

} // namespace engine
