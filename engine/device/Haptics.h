#pragma once
// Short vibrations: a phone's own vibrator (SDL's haptic devices) or a game
// controller's rumble, whichever the device has; nothing at all where there is
// neither (a desktop, a headless run). Every request is kept in a short list,
// so tests see what the game asked for whether or not anything shook.
#include <vector>

namespace engine {

class Haptics {
public:
  struct Request {
    float strength; // 0..1
    int milliseconds;
  };
  /// One pulse on every device that can give one; recorded either way.
  static void pulse(float strength, int milliseconds);
  /// The requests since the last clear (the last 64).
  static const std::vector<Request>& requests();
  static void clearRequests();
  /// How many devices took the last pulse (0 where there are none).
  static int lastDevices();
};

} // namespace engine
