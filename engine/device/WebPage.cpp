// What the page's script hands the game between frames: tilt, the CSS safe
// area and the browser's back button, each as the device would deliver it.
#include "engine/device/Screen.h"
#include "engine/input/Input.h"

#include <emscripten.h>

extern "C" {

/// Gravity in g along the screen's axes (x right, y up, z out of the screen),
/// worked out by the page from its orientation events.
EMSCRIPTEN_KEEPALIVE void parking_tilt(float x, float y, float z) {
  engine::Input::injectAcceleration(glm::vec3(x, y, z));
}

/// The CSS safe area in page points (left, top, right, bottom).
EMSCRIPTEN_KEEPALIVE void parking_safe_area(float left, float top, float right, float bottom) {
  engine::Screen::setReportedInsets(glm::vec4(left, top, right, bottom));
}

/// The browser's back button: the device's back key.
EMSCRIPTEN_KEEPALIVE void parking_back() { engine::Input::injectKeyTap(engine::Key::Back); }

} // extern "C"
