#include "engine/device/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

std::vector<Haptics::Request> g_requests;
int g_lastDevices = 0;

struct Vibrators {
  bool tried = false;
  std::vector<SDL_Haptic*> open;
};

Vibrators& vibrators() {
  static Vibrators v;
  return v;
}

// The devices' own vibrators, opened once. Only where SDL runs (a window is
// open): a headless run never starts a subsystem for nothing.
const std::vector<SDL_Haptic*>& ownVibrators() {
  Vibrators& v = vibrators();
  if (v.tried || SDL_WasInit(SDL_INIT_VIDEO) == 0) return v.open;
  v.tried = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return v.open;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (!h) continue;
    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
      v.open.push_back(h);
    else
      SDL_HapticClose(h);
  }
  return v.open;
}

} // namespace

void Haptics::pulse(float strength, int milliseconds) {
  const float s = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 0.0f;
  const int ms = std::clamp(milliseconds, 1, 1000);
  if (g_requests.size() >= 64) g_requests.erase(g_requests.begin());
  g_requests.push_back({s, ms});
  g_lastDevices = 0;
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
    // Controllers the window opened: both motors, the heavy one a little less.
    const auto high = static_cast<Uint16>(s * 65535.0f);
    const auto low = static_cast<Uint16>(s * 0.7f * 65535.0f);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_GameController* c = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
        if (SDL_GameControllerRumble(c, low, high, static_cast<Uint32>(ms)) == 0) ++g_lastDevices;
  }
  // A phone's vibrator, where no controller took it.
  if (g_lastDevices == 0)
    for (SDL_Haptic* h : ownVibrators())
      if (SDL_HapticRumblePlay(h, s, static_cast<Uint32>(ms)) == 0) ++g_lastDevices;
}

const std::vector<Haptics::Request>& Haptics::requests() { return g_requests; }

void Haptics::clearRequests() { g_requests.clear(); }

int Haptics::lastDevices() { return g_lastDevices; }

} // namespace engine
