#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::Count);
constexpr size_t kButtons = static_cast<size_t>(ControllerButton::Count);
constexpr size_t kAxes = static_cast<size_t>(ControllerAxis::Count);
constexpr int kMouseButtons = 3;

// A finger as fed since the last frame: where it is and what happened to it.
struct PendingTouch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 framePosition{0.0f}; // where the last frame saw it
  bool began = false;            // went down since the last frame
  bool moved = false;
  bool ended = false;
  bool canceled = false;
  bool reported = false;         // its end has been seen by a frame: drop it
};

// Two layers: "fed" collects events between frames, "frame" is what queries
// read. newFrame() turns the fed layer into the frame layer, so a press and
// release between two frames still shows as one "down" and one "up".
struct State {
  std::array<bool, kKeys> held{};        // fed: held now
  std::array<bool, kKeys> pressedFed{};  // fed: went down since the last frame
  std::array<bool, kKeys> releasedFed{}; // fed: went up since the last frame
  std::array<bool, kKeys> frameHeld{};
  std::array<bool, kKeys> frameDown{};
  std::array<bool, kKeys> frameUp{};

  std::vector<PendingTouch> fingers;
  std::vector<Touch> frameTouches;

  glm::vec2 mouse{0.0f};
  glm::vec2 frameMouse{0.0f};
  std::array<bool, kMouseButtons> mouseHeld{};
  std::array<bool, kMouseButtons> mousePressed{};
  std::array<bool, kMouseButtons> mouseReleased{};
  std::array<bool, kMouseButtons> frameMouseHeld{};
  std::array<bool, kMouseButtons> frameMouseDown{};
  std::array<bool, kMouseButtons> frameMouseUp{};
  float wheelFed = 0.0f;
  float frameWheel = 0.0f;

  bool haveSensor = false;
  glm::vec3 sensor{0.0f, 0.0f, -1.0f};
  glm::vec3 frameAcceleration{0.0f, 0.0f, -1.0f};
  float keyTilt = 0.0f; // desktop stand-in, -1..1 sideways

  bool controller = false;
  std::array<float, kAxes> axes{};
  std::array<bool, kButtons> buttons{};
  std::array<bool, kButtons> buttonsPressed{};
  std::array<bool, kButtons> frameButtons{};
  std::array<bool, kButtons> frameButtonsDown{};
  std::array<float, kAxes> frameAxes{};
};

State& state() {
  static State s;
  return s;
}

// Slot 0 (Key::Unknown) absorbs anything out of range and is never reported.
size_t keyIndex(Key key) {
  const auto i = static_cast<size_t>(key);
  return i < kKeys ? i : 0;
}
bool validMouse(int button) { return button >= 0 && button < kMouseButtons; }

// The finger's latest press. One that lifted and went down again before a
// frame saw the lift has two entries, the older one still to be reported.
PendingTouch* finger(int id) {
  auto& fingers = state().fingers;
  for (auto it = fingers.rbegin(); it != fingers.rend(); ++it)
    if (it->fingerId == id) return &*it;
  return nullptr;
}

} // namespace

bool Input::getKey(Key key) {
  const size_t i = keyIndex(key);
  return i != 0 && state().frameHeld[i];
}
bool Input::getKeyDown(Key key) {
  const size_t i = keyIndex(key);
  return i != 0 && state().frameDown[i];
}
bool Input::getKeyUp(Key key) {
  const size_t i = keyIndex(key);
  return i != 0 && state().frameUp[i];
}
bool Input::backKeyDown() { return getKeyDown(Key::Back) || getKeyDown(Key::Escape); }
bool Input::anyKeyDown() {
  const auto& d = state().frameDown;
  return std::any_of(d.begin() + 1, d.end(), [](bool b) { return b; });
}

int Input::touchCount() { return static_cast<int>(state().frameTouches.size()); }
Touch Input::getTouch(int index) {
  const auto& t = state().frameTouches;
  if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
  return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() { return state().frameTouches; }

glm::vec2 Input::mousePosition() { return state().frameMouse; }
bool Input::mouseButton(int b) { return validMouse(b) && state().frameMouseHeld[static_cast<size_t>(b)]; }
bool Input::mouseButtonDown(int b) { return validMouse(b) && state().frameMouseDown[static_cast<size_t>(b)]; }
bool Input::mouseButtonUp(int b) { return validMouse(b) && state().frameMouseUp[static_cast<size_t>(b)]; }
float Input::mouseWheel() { return state().frameWheel; }

glm::vec3 Input::acceleration() { return state().frameAcceleration; }

bool Input::controllerConnected() { return state().controller; }
float Input::controllerAxis(ControllerAxis a) {
  const auto i = static_cast<size_t>(a);
  return i < kAxes ? state().frameAxes[i] : 0.0f;
}
bool Input::controllerButton(ControllerButton b) {
  const auto i = static_cast<size_t>(b);
  return i < kButtons && state().frameButtons[i];
}
bool Input::controllerButtonDown(ControllerButton b) {
  const auto i = static_cast<size_t>(b);
  return i < kButtons && state().frameButtonsDown[i];
}

void Input::injectKey(Key key, bool down) {
  const size_t i = keyIndex(key);
  if (i == 0) return;
  auto& s = state();
  if (down && !s.held[i]) s.pressedFed[i] = true;
  if (!down && s.held[i]) s.releasedFed[i] = true;
  s.held[i] = down;
}

void Input::injectKeyTap(Key key) {
  injectKey(key, true);
  injectKey(key, false);
}

void Input::injectTouchDown(int id, glm::vec2 position) {
  auto& s = state();
  if (PendingTouch* f = finger(id); f && !f->ended) {
    // A second "down" for a finger we think is down: the lift was lost; treat as a move.
    f->position = position;
    f->moved = true;
    return;
  }
  PendingTouch t;
  t.fingerId = id;
  t.position = position;
  t.framePosition = position;
  t.began = true;
  s.fingers.push_back(t);
}

void Input::injectTouchMove(int id, glm::vec2 position) {
  if (PendingTouch* f = finger(id); f && !f->ended) {
    f->position = position;
    f->moved = true;
  }
}

void Input::injectTouchUp(int id, glm::vec2 position) {
  if (PendingTouch* f = finger(id); f && !f->ended) {
    f->position = position;
    f->ended = true;
  }
}

void Input::injectTouchCancel(int id) {
  if (PendingTouch* f = finger(id); f && !f->ended) {
    f->ended = true;
    f->canceled = true;
  }
}

void Input::injectMouseMove(glm::vec2 position) {
  auto& s = state();
  s.mouse = position;
  if (s.mouseHeld[0]) injectTouchMove(kMouseFingerId, position);
}

void Input::injectMouseButton(int button, bool down) {
  if (!validMouse(button)) return;
  auto& s = state();
  const auto i = static_cast<size_t>(button);
  if (down && !s.mouseHeld[i]) s.mousePressed[i] = true;
  if (!down && s.mouseHeld[i]) s.mouseReleased[i] = true;
  const bool was = s.mouseHeld[i];
  s.mouseHeld[i] = down;
  // The left button doubles as a finger, so touch-only code works with a mouse.
  if (button == 0 && down && !was) injectTouchDown(kMouseFingerId, s.mouse);
  if (button == 0 && !down && was) injectTouchUp(kMouseFingerId, s.mouse);
}

void Input::injectMouseWheel(float delta) { state().wheelFed += delta; }

void Input::injectAcceleration(glm::vec3 g) {
  auto& s = state();
  s.haveSensor = true;
  s.sensor = g;
}

void Input::injectControllerConnected(bool connected) {
  auto& s = state();
  s.controller = connected;
  if (!connected) {
    s.axes = {};
    s.buttons = {};
  }
}

void Input::injectControllerAxis(ControllerAxis a, float value) {
  const auto i = static_cast<size_t>(a);
  if (i < kAxes) state().axes[i] = std::clamp(value, -1.0f, 1.0f);
}

void Input::injectControllerButton(ControllerButton b, bool down) {
  const auto i = static_cast<size_t>(b);
  if (i >= kButtons) return;
  auto& s = state();
  if (down && !s.buttons[i]) s.buttonsPressed[i] = true;
  s.buttons[i] = down;
}

void Input::newFrame(float unscaledDeltaTime) {
  auto& s = state();
  for (size_t i = 0; i < kKeys; ++i) {
    s.frameDown[i] = s.pressedFed[i];
    s.frameUp[i] = s.releasedFed[i];
    // A tap between frames reads as held for the frame it went down in.
    s.frameHeld[i] = s.held[i] || s.pressedFed[i];
  }
  s.pressedFed = {};
  s.releasedFed = {};

  // Touches: those that ended last frame are gone; the rest report their phase.
  // A finger id shows once a frame: a press that followed a lift not yet
  // reported waits for the frame after that lift, so every press and every
  // release of a quick double tap is seen.
  s.frameTouches.clear();
  for (auto& f : s.fingers) {
    const bool shown = std::any_of(s.frameTouches.begin(), s.frameTouches.end(),
                                   [&f](const Touch& t) { return t.fingerId == f.fingerId; });
    if (shown) continue;
    Touch t;
    t.fingerId = f.fingerId;
    t.position = f.position;
    t.deltaPosition = f.began ? glm::vec2(0.0f) : f.position - f.framePosition;
    if (f.canceled)
      t.phase = TouchPhase::Canceled;
    else if (f.began)
      t.phase = TouchPhase::Began; // a tap inside one frame shows "Began" first, "Ended" next frame
    else if (f.ended)
      t.phase = TouchPhase::Ended;
    else if (f.moved && t.deltaPosition != glm::vec2(0.0f))
      t.phase = TouchPhase::Moved;
    else
      t.phase = TouchPhase::Stationary;
    s.frameTouches.push_back(t);
    // Those that began and ended in one gap report "Ended" next frame.
    f.reported = f.ended && t.phase != TouchPhase::Began;
    f.framePosition = f.position;
    f.moved = false;
    f.began = false;
  }
  // Ended or canceled fingers have been reported; keep those still down or still to report.
  std::erase_if(s.fingers, [](const PendingTouch& f) { return f.reported; });

  s.frameMouse = s.mouse;
  for (size_t i = 0; i < kMouseButtons; ++i) {
    s.frameMouseDown[i] = s.mousePressed[i];
    s.frameMouseUp[i] = s.mouseReleased[i];
    s.frameMouseHeld[i] = s.mouseHeld[i] || s.mousePressed[i];
  }
  s.mousePressed = {};
  s.mouseReleased = {};
  s.frameWheel = s.wheelFed;
  s.wheelFed = 0.0f;

  if (s.haveSensor) {
    s.frameAcceleration = s.sensor;
  } else {
    // Desktop stand-in: Q and E tilt the "phone" sideways, easing back when released.
    const float target = (s.held[keyIndex(Key::E)] ? 1.0f : 0.0f) - (s.held[keyIndex(Key::Q)] ? 1.0f : 0.0f);
    const float rate = std::max(0.0f, unscaledDeltaTime) * 3.0f;
    if (s.keyTilt < target)
      s.keyTilt = std::min(target, s.keyTilt + rate);
    else
      s.keyTilt = std::max(target, s.keyTilt - rate);
    const float x = 0.6f * s.keyTilt; // about 37 degrees at full tilt
    s.frameAcceleration = glm::vec3(x, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - x * x)));
  }

  s.frameAxes = s.axes;
  s.frameButtonsDown = s.buttonsPressed;
  for (size_t i = 0; i < kButtons; ++i) s.frameButtons[i] = s.buttons[i] || s.buttonsPressed[i];
  s.buttonsPressed = {};
}

void Input::reset() { state() = State{}; }

Key Input::keyFromName(std::string_view name) {
  static constexpr std::array<std::string_view, kKeys> kNames{
      "Unknown", "A",         "B",          "C",        "D",         "E",       "F",        "G",      "H",
      "I",       "J",         "K",          "L",        "M",         "N",       "O",        "P",      "Q",
      "R",       "S",         "T",          "U",        "V",         "W",       "X",        "Y",      "Z",
      "Num0",    "Num1",      "Num2",       "Num3",     "Num4",      "Num5",    "Num6",     "Num7",   "Num8",
      "Num9",    "Left",      "Right",      "Up",       "Down",      "Space",   "Enter",    "Escape", "Backspace",
      "Tab",     "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "PageUp", "PageDown",
      "Home",    "End",       "Insert",     "Delete",   "F1",        "F2",      "F3",       "F4",     "F5",
      "F6",      "F7",        "F8",         "F9",       "F10",       "F11",     "F12",      "Comma",  "Period",
      "Minus",   "Equals",    "Back"};
  const auto same = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  for (size_t i = 1; i < kNames.size(); ++i)
    if (same(kNames[i], name)) return static_cast<Key>(i);
  return Key::Unknown;
}

} // namespace engine
