/*
 * Checks which control a press reaches and what it does there, with a menu panel and a dialog laid
 * over it on a canvas of higher sort order. Most tests call a UiSystem directly with canvas
 * points, while the input tests inject touches or mouse events and let a frame deliver them.
 * Buttons report through a bound method that records a number, so the recorded list shows which
 * buttons clicked and in what order. A click needs both a press and a release on the same
 * uncovered button.
 */
#include "UiFixture.h"

#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiSystem.h"

#include <functional>

namespace {

// Target of every button in the fixture. It keeps the argument of each call in order, so a test
// can compare the whole click history at once.
struct Counter : engine::Behaviour {
  std::vector<int> got;
  void Hit(int n) { got.push_back(n); }
};

// A menu panel with two buttons, and a dialog above it with a dimmed
// full-screen background and its own button.
struct HitTest : UiFixture {
  // Driven by hand: the fixture doesn't add it to the engine, so pointers move only when a test
  // says so.
  engine::UiSystem ui;
  Counter* ctrl = nullptr;
  engine::Panel* menu = nullptr;
  engine::Panel* dialog = nullptr;
  engine::Button* play = nullptr;
  engine::Button* settings = nullptr;
  engine::Button* dialogYes = nullptr;

  // Makes a 120 x 60 button placed from its parent's centre, whose click calls Hit(arg) on ctrl
  // through the class and method names. ctrl must already exist, since it is dereferenced here.
  engine::Button& button(const char* name, glm::vec2 pos, engine::GameObject& parent, int arg) {
    engine::GameObject& o = box(name, {0.5f, 0.5f}, {120, 60}, pos, &parent);
    o.addComponent<engine::Image>().setIcon("button");
    auto& b = o.addComponent<engine::Button>();
    b.bind(*ctrl, "UiHitCounter", "Hit", arg);
    return b;
  }

  void SetUp() override {
    UiFixture::SetUp();
    // SetUp runs before every test, but the class binding is registered once per process.
    static bool bound = false;
    if (!bound) engine::ClassBinding<Counter>("UiHitCounter").op("Hit", &Counter::Hit);
    bound = true;
    ctrl = &e.createObject("Controller").addComponent<Counter>();
    canvas->getComponent<engine::Canvas>()->sortOrder = 0;
    engine::GameObject& m = e.createObject("ModeAlert", &canvas->transform());
    engine::ensureRect(m).stretch();
    menu = &m.addComponent<engine::Panel>();
    play = &button("Play", {-200, 0}, m, 1);
    settings = &button("Settings", {200, 0}, m, 2);

    engine::GameObject& root = e.createObject("DialogCanvas");
    // Above the menu's canvas, which has order 0, so the dialog wins wherever the two overlap.
    root.addComponent<engine::Canvas>().sortOrder = 5;
    engine::ensureRect(root).stretch();
    engine::GameObject& d = e.createObject("ExitAlert", &root.transform());
    engine::ensureRect(d).stretch();
    dialog = &d.addComponent<engine::Panel>();
    d.addComponent<engine::Image>().color = {0, 0, 0, 0.5f}; // the dimmed background catches presses
    // Same offset as Settings in the menu: a press at that point reaches Yes while the dialog is
    // open and Settings once it is closed.
    dialogYes = &button("Yes", {200, 0}, d, 3);
    dialog->setEnabled(false);
  }
  // In canvas units, as pointerDown and hitTest expect. Play, for example, is centred at (316,
  // 300) on the 1032 x 600 canvas.
  glm::vec2 centre(engine::Button& b) { return b.rectTransform().canvasRect().center(); }
  void tap(glm::vec2 p, int finger = 0) {
    ui.pointerDown(e, finger, p);
    ui.pointerUp(e, finger, p);
  }
};

TEST_F(HitTest, TheTopmostShownControlGetsThePress) {
  EXPECT_EQ(engine::UiSystem::hitTest(e, centre(*play)).control, play);
  tap(centre(*play));
  tap(centre(*settings));
  EXPECT_EQ(ctrl->got, (std::vector<int>{1, 2}));
  // A point near the lower-left corner, away from both buttons, has no control.
  EXPECT_EQ(engine::UiSystem::hitTest(e, {5, 5}).control, nullptr);
}

TEST_F(HitTest, AnOpenDialogSwallowsPressesMeantForTheMenuBelow) {
  dialog->setEnabled(true);
  tap(centre(*play)); // lands on the dialog's background
  // A hit has two parts: the control to press, and the catcher, the object that stops the press. A
  // plain image can be a catcher with no control, which is how the background blocks Play.
  const engine::UiSystem::Hit h = engine::UiSystem::hitTest(e, centre(*play));
  EXPECT_EQ(h.control, nullptr);
  ASSERT_NE(h.catcher, nullptr);
  EXPECT_EQ(h.catcher->name(), "ExitAlert");
  tap(centre(*dialogYes)); // the dialog's own button is on top of Settings
  EXPECT_EQ(ctrl->got, std::vector<int>{3});
  dialog->setEnabled(false);
  tap(centre(*settings));
  EXPECT_EQ(ctrl->got, (std::vector<int>{3, 2}));
}

TEST_F(HitTest, ALaterSiblingCoversAnEarlierOneAndAHiddenPanelCatchesNothing) {
  // Added to the same parent after Play and placed over it, so it is drawn and hit first.
  engine::GameObject& cover = box("Cover", {0.5f, 0.5f}, {200, 200}, {-200, 0}, &menu->gameObject());
  cover.addComponent<engine::Image>();
  EXPECT_EQ(engine::UiSystem::hitTest(e, centre(*play)).catcher, &cover);
  cover.getComponent<engine::Image>()->raycastTarget = false; // a picture that lets presses through
  EXPECT_EQ(engine::UiSystem::hitTest(e, centre(*play)).control, play);
  menu->setEnabled(false);
  // With its panel hidden, neither Play nor the menu's other content may stop a press.
  EXPECT_EQ(engine::UiSystem::hitTest(e, centre(*play)).catcher, nullptr);
}

TEST_F(HitTest, AReleaseOffTheButtonOrOverACoverIsNoClick) {
  ui.pointerDown(e, 0, centre(*play));
  // The press began on Play, but the release lands outside it.
  ui.pointerUp(e, 0, {5, 5});
  ui.pointerDown(e, 0, centre(*play));
  dialog->setEnabled(true); // opened while the finger was down
  ui.pointerUp(e, 0, centre(*play));
  EXPECT_TRUE(ctrl->got.empty());
}

TEST_F(HitTest, TwoFingersHoldTwoControlsAndAHiddenPanelLetsGo) {
  engine::GameObject& g = box("Gas", {0.9f, 0.2f}, {90, 120}, {0, 0}, &menu->gameObject());
  auto& gas = g.addComponent<engine::HoldButton>();
  engine::GameObject& b = box("Brake", {0.75f, 0.2f}, {90, 120}, {0, 0}, &menu->gameObject());
  auto& brake = b.addComponent<engine::HoldButton>();
  ui.pointerDown(e, 1, gas.rectTransform().canvasRect().center());
  ui.pointerDown(e, 2, brake.rectTransform().canvasRect().center());
  EXPECT_TRUE(gas.isPressed());
  EXPECT_TRUE(brake.isPressed());
  // The lift happens away from the brake, yet it still frees it: a release goes by finger, not by
  // position. Finger 1 keeps the gas pressed.
  ui.pointerUp(e, 2, {0, 0});
  EXPECT_TRUE(gas.isPressed());
  EXPECT_FALSE(brake.isPressed());
  menu->setEnabled(false);
  // Starting a frame drops holds on controls that are no longer shown. The menu is shown again
  // before the check, so the gas reads as released because the hold ended and not merely because
  // it is hidden.
  ui.beginFrame(e);
  menu->setEnabled(true);
  EXPECT_FALSE(gas.isPressed());
  EXPECT_EQ(ui.heldPointers(), 0u);
}

TEST_F(HitTest, TouchesFromInputReachControlsInScreenPixels) {
  engine::Screen::setSize(2064, 1200);
  engine::Input::reset();
  // At 2064 x 1200 a canvas unit is 2 px, so Play's centre (316, 300) becomes (632, 600).
  const glm::vec2 px = centre(*play) * 2.0f; // bottom-left pixels
  engine::Input::injectTouchDown(7, px);
  // Injected events become this frame's input here, and beginFrame then passes them to the
  // controls, so the order of the two calls matters.
  engine::Input::newFrame();
  ui.beginFrame(e);
  EXPECT_TRUE(play->pointerHeld());
  engine::Input::injectTouchUp(7, px);
  engine::Input::newFrame();
  ui.beginFrame(e);
  EXPECT_EQ(ctrl->got, std::vector<int>{1});
  // Input is shared by the whole process; resetting it keeps this touch out of later tests.
  engine::Input::reset();
}

// Quick taps by one finger (the mouse is always the same one, and phones reuse
// ids) each click, however many of its presses and lifts fall between two frames.
TEST_F(HitTest, EveryQuickTapOfOneFingerClicks) {
  // One pixel per canvas unit, so the button's centre can serve as a pixel position unchanged.
  engine::Screen::setSize(1032, 600);
  const glm::vec2 px = centre(*play);
  using Step = std::function<void()>;
  const Step down = [&] { engine::Input::injectTouchDown(4, px); };
  const Step up = [&] { engine::Input::injectTouchUp(4, px); };
  const Step mouseTap = [&] {
    // The pointer has to be over Play before the button goes down.
    engine::Input::injectMouseMove(px);
    engine::Input::injectMouseButton(0, true);
    engine::Input::injectMouseButton(0, false);
  };
  const Step frame = [&] {
    engine::Input::newFrame();
    ui.beginFrame(e);
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // Every case contains two complete taps, split differently around the frame boundary, so each
  // must give exactly two clicks.
  const Case cases[] = {
      {"a tap in each of two frames", {down, up, frame, down, up}},
      {"two taps between two frames", {down, up, down, up}},
      {"a lift and a tap between two frames", {down, frame, up, down, up}},
      {"two mouse clicks in two frames", {mouseTap, frame, mouseTap}},
  };
  for (const auto& c : cases) {
    engine::Input::reset();
    ctrl->got.clear();
    for (const auto& step : c.steps) step();
    // Extra frames leave time for taps that are delivered over more than one frame, and would also
    // expose a click that repeats.
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(ctrl->got, (std::vector<int>{1, 1})) << c.name;
    EXPECT_EQ(ui.heldPointers(), 0u) << c.name;
  }
  engine::Input::reset();
}

TEST_F(HitTest, AMaskHidesWhatSlidesOutOfItsWindow) {
  engine::GameObject& window = box("Window", {0.5f, 0.5f}, {300, 100}, {0, -200}, &menu->gameObject());
  window.addComponent<engine::RectMask>();
  engine::GameObject& strip = box("levelRt", {0.5f, 0.5f}, {600, 100}, {150, 0}, &window);
  // The window spans x 366 to 666. The strip is centred at 666, which puts this button's centre at
  // 816, outside it.
  auto& level = button("Level6", {150, 0}, strip, 6); // on the strip's second page: outside the window
  EXPECT_EQ(engine::UiSystem::hitTest(e, centre(level)).control, nullptr);
  // The strip's centre moves to 366 and the button's to 516, the middle of the window.
  engine::ensureRect(strip).setAnchoredPosition({-150, 0});
  EXPECT_EQ(engine::UiSystem::hitTest(e, centre(level)).control, &level);
}

TEST_F(HitTest, AControlRemovedUnderAFingerIsLetGo) {
  // This test needs a UiSystem that the engine knows about, so that removing a component through
  // its object reaches the system holding the finger.
  e.addSystem(std::make_unique<engine::UiSystem>());
  auto* frameUi = e.system<engine::UiSystem>();
  frameUi->pointerDown(e, 3, centre(*play));
  ASSERT_EQ(frameUi->heldPointers(), 1u);
  // Fetched before the removal, because play must not be used afterwards.
  engine::GameObject& holder = play->gameObject();
  holder.removeComponent(*play);
  EXPECT_EQ(frameUi->heldPointers(), 0u);
  frameUi->pointerUp(e, 3, centre(*settings)); // the finger lifts: nothing left to reach
  e.step(1.0 / 60);
}

TEST_F(HitTest, ADestroyedTargetIsForgotten) {
  // Only the notification is sent; the controller itself still exists. The button must drop its
  // target on that alone, and a later tap then counts no click.
  ui.objectDestroyed(e, ctrl->gameObject());
  EXPECT_EQ(play->target(), nullptr);
  tap(centre(*play));
  EXPECT_EQ(play->clickCount(), 0);
}

} // namespace
