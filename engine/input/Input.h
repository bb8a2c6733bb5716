#pragma once
// Device input as the game sees it, one state per run: keys ("held", "went
// down this frame", "went up this frame"), the device back key, touches (the
// mouse's left button counts as one), the accelerometer and a game
// controller. The window feeds it from SDL events; the console and tests
// inject the same events. Events arriving between two frames become visible
// together in the next frame; "down"/"up" edges last exactly that frame. A
// finger id shows at most once a frame: a finger that lifts and presses again
// before a frame saw the lift shows the lift first, the new press after it.
// Headless and without injection everything simply stays at rest.
#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace engine {

enum class Key {
  Unknown = 0,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Left,
  Right,
  Up,
  Down,
  Space,
  Enter,
  Escape,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  PageUp,
  PageDown,
  Home,
  End,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Comma,
  Period,
  Minus,
  Equals,
  Back, // the device back key (Android back; Escape also counts, see backKeyDown)
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  /// Screen pixels measured from the bottom-left corner.
  glm::vec2 position{0.0f};
  /// Movement since the last frame, in pixels.
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

enum class ControllerAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
enum class ControllerButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};

class Input {
public:
  /// The finger id the mouse's left button reports as a touch.
  static constexpr int kMouseFingerId = -1;

  // Keys.
  static bool getKey(Key key);
  static bool getKeyDown(Key key);
  static bool getKeyUp(Key key);
  /// The device back key went down this frame (Escape on desktop).
  static bool backKeyDown();
  static bool anyKeyDown();

  // Touches (this frame's, including those that ended this frame).
  static int touchCount();
  /// Touch i of this frame; a default Touch when out of range.
  static Touch getTouch(int index);
  static const std::vector<Touch>& touches();

  // Mouse (pixels from the bottom-left).
  static glm::vec2 mousePosition();
  static bool mouseButton(int button); // 0 left, 1 right, 2 middle
  static bool mouseButtonDown(int button);
  static bool mouseButtonUp(int button);
  static float mouseWheel();

  /// Accelerometer in g (x right, y up the screen, z out of the screen);
  /// (0, 0, -1) lying face up. On desktop Q and E tilt it left and right.
  static glm::vec3 acceleration();

  // Game controller (the first one connected).
  static bool controllerConnected();
  /// Sticks -1..1 (up is +), triggers 0..1.
  static float controllerAxis(ControllerAxis axis);
  static bool controllerButton(ControllerButton button);
  static bool controllerButtonDown(ControllerButton button);

  // Feeding, from the window or injected by the console and tests.
  static void injectKey(Key key, bool down);
  /// One press and release that reads as "went down" in the next frame.
  static void injectKeyTap(Key key);
  /// A finger goes down, moves or lifts (position in pixels from the bottom-left).
  static void injectTouchDown(int fingerId, glm::vec2 position);
  static void injectTouchMove(int fingerId, glm::vec2 position);
  static void injectTouchUp(int fingerId, glm::vec2 position);
  static void injectTouchCancel(int fingerId);
  static void injectMouseMove(glm::vec2 position);
  static void injectMouseButton(int button, bool down);
  static void injectMouseWheel(float delta);
  /// A real accelerometer reading; once one arrives the desktop keys no longer tilt.
  static void injectAcceleration(glm::vec3 g);
  static void injectControllerConnected(bool connected);
  static void injectControllerAxis(ControllerAxis axis, float value);
  static void injectControllerButton(ControllerButton button, bool down);

  /// Makes what was fed since the last call this frame's state; run once at
  /// the start of every frame (the input system does it in beginFrame).
  static void newFrame(float unscaledDeltaTime = 1.0f / 60.0f);
  /// Back to rest: nothing held, no touches (tests; focus lost).
  static void reset();

  /// The key of a name as the enum spells it ("W", "Num1", "Escape", "Back",
  /// "F11"; case-insensitive); Key::Unknown for any other text.
  static Key keyFromName(std::string_view name);
};

} // namespace engine
