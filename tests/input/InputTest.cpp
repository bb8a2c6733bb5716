// Input edges: what was fed between two frames shows in the next frame, and
// "went down"/"went up" last exactly that one frame.
#include "engine/input/Input.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;

// Input is static state shared by the whole test program, so it is cleared on both sides of each
// test; a key left held would otherwise show up in the next one.
struct InputTest : ::testing::Test {
  void SetUp() override { Input::reset(); }
  void TearDown() override { Input::reset(); }
  // Stands in for the engine's step: events injected since the last call take effect here. Sixty
  // calls make one second of input time.
  static void frame() { Input::newFrame(1.0f / 60.0f); }
};

TEST_F(InputTest, KeyDownAndUpLastExactlyOneFrame) {
  Input::injectKey(Key::W, true);
  EXPECT_FALSE(Input::getKey(Key::W)); // not before the next frame
  frame();
  EXPECT_TRUE(Input::getKeyDown(Key::W));
  EXPECT_TRUE(Input::getKey(Key::W));
  EXPECT_TRUE(Input::anyKeyDown());
  frame();
  EXPECT_FALSE(Input::getKeyDown(Key::W));
  EXPECT_TRUE(Input::getKey(Key::W));
  Input::injectKey(Key::W, true); // a repeat is not a new press
  frame();
  EXPECT_FALSE(Input::getKeyDown(Key::W));
  Input::injectKey(Key::W, false);
  // The release edge and the end of the held state arrive in the same frame.
  frame();
  EXPECT_TRUE(Input::getKeyUp(Key::W));
  EXPECT_FALSE(Input::getKey(Key::W));
  frame();
  EXPECT_FALSE(Input::getKeyUp(Key::W));
}

TEST_F(InputTest, TapBetweenFramesIsSeenOnce) {
  // Press and release fall between the same two frames, yet the key must read as held for one
  // frame, or code that polls getKey would miss the tap.
  Input::injectKeyTap(Key::Space);
  frame();
  EXPECT_TRUE(Input::getKeyDown(Key::Space));
  EXPECT_TRUE(Input::getKeyUp(Key::Space));
  EXPECT_TRUE(Input::getKey(Key::Space));
  frame();
  EXPECT_FALSE(Input::getKeyDown(Key::Space));
  EXPECT_FALSE(Input::getKey(Key::Space));
}

TEST_F(InputTest, BackKeyIsEscapeOrTheDeviceKey) {
  for (Key k : {Key::Escape, Key::Back}) {
    Input::injectKeyTap(k);
    frame();
    EXPECT_TRUE(Input::backKeyDown());
    // Clears the first key's edge, so that the second pass proves its own key.
    frame();
    EXPECT_FALSE(Input::backKeyDown());
  }
  // Out-of-range keys are ignored, never indexed.
  Input::injectKey(Key::Count, true);
  Input::injectKey(static_cast<Key>(9999), true);
  frame();
  EXPECT_FALSE(Input::getKey(static_cast<Key>(9999)));
  // Also covers Key::Count, which is not queried by itself.
  EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, TouchPhasesThroughALife) {
  Input::injectTouchDown(3, {100, 50});
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::getTouch(0).fingerId, 3);
  EXPECT_EQ(Input::getTouch(0).position, glm::vec2(100, 50));
  frame();
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
  Input::injectTouchMove(3, {110, 40});
  frame();
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
  // The delta is the new position minus the previous one: (110, 40) - (100, 50) = (10, -10).
  EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(10, -10));
  Input::injectTouchUp(3, {110, 40});
  frame();
  // A lifted finger stays in the list for the frame that reports Ended and leaves it in the next,
  // so readers can still see where it went up.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::getTouch(0).fingerId, engine::Touch{}.fingerId); // out of range: a default touch
  EXPECT_EQ(Input::getTouch(-1).phase, engine::Touch{}.phase);
}

// A touch has a single phase per frame, so a tap made between two frames is spread over two; a key
// tap instead shows both of its edges in one.
TEST_F(InputTest, QuickTapShowsBeganThenEnded) {
  Input::injectTouchDown(1, {5, 5});
  Input::injectTouchUp(1, {5, 5});
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoQuickTapsOfOneFingerBetweenTwoFramesShowOneAfterTheOther) {
  for (int tap = 0; tap < 2; ++tap) {
    // The taps differ in x, 5 and then 6, so the position tells which of them a frame is showing.
    Input::injectTouchDown(1, {5.0f + static_cast<float>(tap), 5});
    Input::injectTouchUp(1, {5.0f + static_cast<float>(tap), 5});
  }
  const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
  // Four events of one finger take four frames, one phase each: frames 0 and 1 belong to the first
  // tap, 2 and 3 to the second, which has to wait until the first has shown Ended.
  for (size_t i = 0; i < std::size(phases); ++i) {
    frame();
    ASSERT_EQ(Input::touchCount(), 1) << i;
    EXPECT_EQ(Input::getTouch(0).phase, phases[i]) << i;
    EXPECT_EQ(Input::getTouch(0).position.x, i < 2 ? 5.0f : 6.0f) << i;
  }
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoFingersAndACancel) {
  Input::injectTouchDown(1, {10, 10});
  Input::injectTouchDown(2, {900, 10});
  frame();
  EXPECT_EQ(Input::touchCount(), 2);
  Input::injectTouchCancel(2);
  Input::injectTouchMove(2, {0, 0}); // after the cancel: ignored
  frame();
  // Like a lifted finger, a cancelled one is listed for one last frame. It keeps its last
  // position, (900, 10), not the (0, 0) of the late move.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::getTouch(1).position, glm::vec2(900, 10));
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  // An index is not an identity: entries are told apart by fingerId, because the list shrinks as
  // fingers leave.
  EXPECT_EQ(Input::getTouch(0).fingerId, 1);
  // Moves and lifts of fingers that never went down are ignored.
  Input::injectTouchMove(42, {1, 1});
  Input::injectTouchUp(43, {1, 1});
  frame();
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, MouseLeftButtonIsATouch) {
  // The pointer is moved before the press, so the touch begins at (200, 300).
  Input::injectMouseMove({200, 300});
  Input::injectMouseButton(0, true);
  frame();
  EXPECT_TRUE(Input::mouseButtonDown(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).fingerId, Input::kMouseFingerId);
  EXPECT_EQ(Input::getTouch(0).position, glm::vec2(200, 300));
  Input::injectMouseMove({220, 300});
  frame();
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
  EXPECT_FALSE(Input::mouseButtonDown(0));
  EXPECT_TRUE(Input::mouseButton(0));
  Input::injectMouseButton(0, false);
  frame();
  EXPECT_TRUE(Input::mouseButtonUp(0));
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  // The right button is no touch; bad buttons are ignored.
  Input::injectMouseButton(1, true);
  Input::injectMouseButton(7, true);
  frame();
  EXPECT_TRUE(Input::mouseButton(1));
  EXPECT_FALSE(Input::mouseButton(7));
  // The left button's touch has gone after its Ended frame, and the right button has added none.
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AccelerometerKeysUntilARealSensorSpeaks) {
  frame();
  EXPECT_EQ(Input::acceleration(), glm::vec3(0, 0, -1)); // lying face up
  Input::injectKey(Key::E, true);
  // The tilt is given a full second to build up under the held key before it is checked.
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_GT(Input::acceleration().x, 0.5f);
  // Tilting turns the vector without changing its length, which stays at 1 g as for a device at
  // rest.
  EXPECT_NEAR(glm::length(Input::acceleration()), 1.0f, 1e-4f);
  // E is released before Q is pressed, so the second tilt comes from Q alone.
  Input::injectKey(Key::E, false);
  Input::injectKey(Key::Q, true);
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_LT(Input::acceleration().x, -0.5f);
  // Q is still held here, yet the next frame returns the injected reading exactly: once a sensor
  // has reported, the keys no longer add to it.
  Input::injectAcceleration({0.25f, -0.1f, -0.95f});
  frame();
  EXPECT_EQ(Input::acceleration(), glm::vec3(0.25f, -0.1f, -0.95f));
}

TEST_F(InputTest, ControllerButtonsAndAxes) {
  Input::injectControllerConnected(true);
  // 3 lies outside the axis range and reads back as 1.
  Input::injectControllerAxis(engine::ControllerAxis::LeftX, 3.0f); // clamped
  Input::injectControllerButton(engine::ControllerButton::A, true);
  frame();
  EXPECT_TRUE(Input::controllerConnected());
  EXPECT_EQ(Input::controllerAxis(engine::ControllerAxis::LeftX), 1.0f);
  EXPECT_TRUE(Input::controllerButtonDown(engine::ControllerButton::A));
  frame();
  EXPECT_FALSE(Input::controllerButtonDown(engine::ControllerButton::A));
  EXPECT_TRUE(Input::controllerButton(engine::ControllerButton::A));
  // A was never released and the axis never centred; disconnecting must clear both, or a pulled
  // controller would go on steering.
  Input::injectControllerConnected(false);
  frame();
  EXPECT_FALSE(Input::controllerButton(engine::ControllerButton::A));
  EXPECT_EQ(Input::controllerAxis(engine::ControllerAxis::LeftX), 0.0f);
}

TEST_F(InputTest, KeysByName) {
  EXPECT_EQ(Input::keyFromName("W"), Key::W);
  EXPECT_EQ(Input::keyFromName("escape"), Key::Escape);
  EXPECT_EQ(Input::keyFromName("Num7"), Key::Num7);
  EXPECT_EQ(Input::keyFromName("F11"), Key::F11);
  EXPECT_EQ(Input::keyFromName("Back"), Key::Back);
  // Names must match in full, so a longer word that starts with a key's name fails, and the enum's
  // own markers are not key names.
  for (const char* bad : {"", "Unknown", "Count", "Escapee", "F13"})
    EXPECT_EQ(Input::keyFromName(bad), Key::Unknown) << bad;
}

TEST_F(InputTest, InputSystemAdvancesEveryEngineFrame) {
  engine::Engine e;
  // No test frame() is called here: the system alone has to advance the input on each engine step,
  // which the one-frame press edge proves.
  e.addSystem(std::make_unique<engine::InputSystem>());
  Input::injectKey(Key::Up, true);
  e.step(1.0 / 60.0);
  EXPECT_TRUE(Input::getKeyDown(Key::Up));
  e.step(1.0 / 60.0);
  EXPECT_FALSE(Input::getKeyDown(Key::Up));
  EXPECT_TRUE(Input::getKey(Key::Up));
}

} // namespace
