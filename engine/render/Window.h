#pragma once
// The game's window: SDL2 with an OpenGL ES 3.0 context, resizable, high-DPI
// aware, fullscreen on F11 or Alt+Enter. Works in a desktop session, under
// Xvfb and with SDL_VIDEODRIVER=offscreen. It feeds engine::Input and keeps
// engine::Screen at the drawable size and safe area.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WindowSettings {
  std::string title = "Car Parking";
  int width = 1032, height = 600; // in window points
  bool fullscreen = false;
  bool resizable = true;
  /// Multisampling; 0 off. Falls back to none when the driver refuses.
  int msaaSamples = 4;
  /// Insets in pixels used when the platform reports no safe area
  /// (left, top, right, bottom); simulates a notch on desktop.
  std::optional<glm::vec4> fallbackInsets;
  /// No visible window: an offscreen context (SDL's offscreen driver) for
  /// screenshots from headless runs.
  bool offscreen = false;
};

/// What the window's events asked for since the last poll.
struct WindowEvents {
  bool quit = false;
  /// Set when visibility changed: true when the app went to the background
  /// (minimised, hidden), false when it came back.
  std::optional<bool> paused;
  /// Keyboard focus went to another window: held keys are let go.
  bool focusLost = false;
  bool resized = false;
};

class Window {
public:
  /// Opens the window and its context; null with an error text when it cannot.
  static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Handles every pending event: input goes to engine::Input, window
  /// changes to engine::Screen.
  WindowEvents pollEvents();
  /// Shows the frame.
  void swap();
  /// Sleeps until an event is pending (left for pollEvents) or seconds have passed; true when one is.
  bool waitForEvent(double seconds);
  void toggleFullscreen();
  /// Resizes the window (points); Screen follows once the event arrives in pollEvents().
  void setSize(int width, int height);
  bool fullscreen() const { return m_fullscreen; }
  int drawableWidth() const { return m_drawableW; }
  int drawableHeight() const { return m_drawableH; }
  /// The frame drawn so far, as RGBA rows from the top (read before swap()).
  std::vector<uint8_t> readPixels() const;
  /// Writes the frame drawn so far as a PNG; false (logged) on failure.
  bool writeScreenshot(const std::string& path) const;

private:
  Window() = default;
  void refreshScreen();

  struct Sdl;
  std::unique_ptr<Sdl> m_sdl;
  WindowSettings m_settings;
  bool m_fullscreen = false;
  int m_drawableW = 1, m_drawableH = 1;
};

/// Writes RGBA rows (from the top) as a PNG; false on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace engine
