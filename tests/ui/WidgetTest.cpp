/*
 * Calls the widgets' own methods directly, without an input or interface system, and checks the
 * values, notifications and clicks that result. Slider cases run from a table, with a listener
 * recording what is heard. Button tests bind to a controller that records its arguments, so both
 * the order and the number of operations run can be compared. Pointer positions are canvas
 * coordinates on the 1032x600 reference screen, which is where the expected numbers come from.
 */
#include "UiFixture.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

class WidgetTest : public UiFixture {};

// --- Slider: every change of the value is heard, and only a change.

struct SliderCase {
  // Names the case in a failure trace and also serves as the name of the slider's object.
  const char* what;
  float min, max, start;
  std::function<void(engine::Slider&)> act;
  // Everything the listener must receive, in order; an empty list means the action has to be
  // silent.
  std::vector<float> heard;
  float value;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A range change can move the value too. With range 0 to 1 and value 0.5, a minimum of 2 lifts the
// maximum to 2, which leaves 2 as the only possible value, and the listener hears it once.
const SliderCase kSliderCases[] = {
    {"value set by code", 0, 1, 0, [](engine::Slider& s) { s.setValue(0.5f); }, {0.5f}, 0.5f},
    {"the same value again", 0, 1, 0.5f, [](engine::Slider& s) { s.setValue(0.5f); }, {}, 0.5f},
    {"a value above the range is clamped", 0, 1, 0, [](engine::Slider& s) { s.setValue(5); }, {1}, 1},
    {"lowering the maximum clamps the value", 1, 200, 150, [](engine::Slider& s) { s.setMaxValue(100); }, {100}, 100},
    {"raising the minimum clamps the value", 0, 10, 2, [](engine::Slider& s) { s.setMinValue(3); }, {3}, 3},
    {"a range that does not reach the value is silent", 0, 10, 5, [](engine::Slider& s) { s.setMaxValue(8); }, {}, 5},
    {"a minimum above the maximum raises the maximum", 0, 1, 0.5f, [](engine::Slider& s) { s.setMinValue(2); }, {2}, 2},
    {"not a number is ignored", 0, 1, 0.5f, [](engine::Slider& s) { s.setValue(kNaN); }, {}, 0.5f},
    {"restoring without telling", 0, 1, 0, [](engine::Slider& s) { s.setValueWithoutNotify(0.7f); }, {}, 0.7f},
};

TEST_F(WidgetTest, SliderNotifiesEveryChangeOfItsValue) {
  for (const SliderCase& c : kSliderCases) {
    SCOPED_TRACE(c.what);
    auto& s = box(c.what, {0.5f, 0.5f}, {400, 40}).addComponent<engine::Slider>();
    s.setMaxValue(c.max);
    s.setMinValue(c.min);
    // The start value comes after the range, which would otherwise clamp it: 150 fits only once
    // the maximum is 200. The listener is added later still, so it hears nothing but the action
    // under test.
    s.setValueWithoutNotify(c.start);
    std::vector<float> heard;
    s.addListener([&heard](float v) { heard.push_back(v); });
    c.act(s);
    EXPECT_EQ(heard, c.heard);
    EXPECT_FLOAT_EQ(s.value(), c.value);
  }
}

TEST_F(WidgetTest, SliderDragSetsTheValueAlongItsWidthAndNotifies) {
  auto& s = box("Slider", {0.5f, 0.5f}, {400, 40}).addComponent<engine::Slider>();
  // The range of 100 lies over 400 units of width. A press at 416 is a quarter of the way, 1 +
  // 0.25 * 100 = 26, and a drag to 616 is three quarters, 76.
  s.setMinValue(1);
  s.setMaxValue(101);
  std::vector<float> heard;
  s.addListener([&heard](float v) { heard.push_back(v); });
  // The slider spans x = 316 .. 716 on the canvas.
  s.pointerDown({416, 300});
  s.pointerDrag({616, 300});
  s.pointerDrag({9999, 300}); // beyond the end: held at the maximum
  // Lifting the finger leaves the value where it was, so no fourth entry is heard.
  s.pointerUp({9999, 300}, false);
  EXPECT_EQ(heard, (std::vector<float>{26, 76, 101}));
}

// --- Image fill level.

TEST_F(WidgetTest, FillAmountIsKeptWithinZeroAndOne) {
  // The order matters for the not-a-number case: the entry before it leaves the level at 1, so
  // reading 0 afterwards shows that the bad value empties the bar, unlike the slider, which keeps
  // its old value.
  const std::pair<float, float> cases[] = {{-1, 0}, {0.3f, 0.3f}, {2, 1}, {kNaN, 0}, {1, 1}};
  auto& img = box("Bar", {0.5f, 0.5f}, {100, 10}).addComponent<engine::Image>();
  for (auto [in, out] : cases) {
    img.setFillAmount(in);
    EXPECT_FLOAT_EQ(img.fillAmount(), out) << in;
  }
}

// --- Buttons reach their controller through the operation table.

struct Chooser : engine::Behaviour {
  // Keeps every argument in call order, so a missing, repeated or misplaced call shows up.
  std::vector<int> chosen;
  void Choose(int n) { chosen.push_back(n); }
};

struct ButtonTest : UiFixture {
  Chooser* ctrl = nullptr;
  engine::Button* button = nullptr;
  engine::Panel* panel = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    static bool bound = false;
    if (!bound) engine::ClassBinding<Chooser>("UiTestChooser").op("Choose", &Chooser::Choose);
    bound = true;
    ctrl = &e.createObject("Controller").addComponent<Chooser>();
    engine::GameObject& p = box("Dialog", {0.5f, 0.5f}, {300, 200});
    panel = &p.addComponent<engine::Panel>();
    button = &box("Level3", {0.5f, 0.5f}, {100, 60}, {0, 0}, &p).addComponent<engine::Button>();
    button->bind(*ctrl, "UiTestChooser", "Choose", 3);
  }
};

TEST_F(ButtonTest, AClickRunsTheBoundOperationWithItsArgument) {
  // The centre of the canvas, 1032 / 2 and 600 / 2, is also the centre of the button, since the
  // dialog and the button are both centred.
  button->pointerDown({516, 300});
  button->pointerUp({516, 300}, true);
  EXPECT_EQ(ctrl->chosen, std::vector<int>{3});
  EXPECT_EQ(button->clickCount(), 1);
}

TEST_F(ButtonTest, NoClickWhenReleasedElsewhereOrUnreachable) {
  button->pointerDown({516, 300});
  button->pointerUp({0, 0}, false); // slid off before lifting
  button->interactable = false;
  EXPECT_FALSE(button->click());
  button->interactable = true;
  // The button is made interactable again first, so the hidden panel alone has to account for the
  // refusal.
  panel->setEnabled(false); // the dialog is hidden
  EXPECT_FALSE(button->click());
  panel->setEnabled(true);
  e.destroy(ctrl->gameObject());
  button->forgetTarget(ctrl->gameObject()); // what the interface system does for a dying object
  EXPECT_FALSE(button->click());
  // Attempts that were refused do not count as clicks.
  EXPECT_EQ(button->clickCount(), 0);
}

TEST_F(ButtonTest, AClickRunsEveryBoundOperationInOrderAndBindReplacesThem) {
  button->addBinding(*ctrl, "UiTestChooser", "Choose", 40);
  EXPECT_TRUE(button->click());
  EXPECT_EQ(ctrl->chosen, (std::vector<int>{3, 40}));
  button->addBinding(*ctrl, "UiTestChooser", "NoSuchThing", 1); // one that fails: the others still run
  // One failing binding makes the whole click report false, although both valid ones ran again.
  EXPECT_FALSE(button->click());
  EXPECT_EQ(ctrl->chosen, (std::vector<int>{3, 40, 3, 40}));
  button->bind(*ctrl, "UiTestChooser", "Choose", 7);
  EXPECT_TRUE(button->click());
  EXPECT_EQ(ctrl->chosen.back(), 7);
  EXPECT_EQ(button->bindings().size(), 1u);
  // Three clicks were made, but the one with the failing binding is not counted.
  EXPECT_EQ(button->clickCount(), 2);
}

TEST_F(ButtonTest, AnUnknownOperationIsLoggedNotRun) {
  // The unknown operation and the unknown class are tried separately, as either name can fail the
  // lookup; both must surface as a false click.
  button->bind(*ctrl, "UiTestChooser", "NoSuchThing", 1);
  EXPECT_FALSE(button->click());
  button->bind(*ctrl, "NoSuchClass", "Choose", 1);
  EXPECT_FALSE(button->click());
  EXPECT_TRUE(ctrl->chosen.empty());
}

TEST_F(ButtonTest, HoldButtonIsPressedWhileHeldAndReachable) {
  auto& pedal = box("Gas", {0.9f, 0.2f}, {90, 120}, {0, 0}, &panel->gameObject()).addComponent<engine::HoldButton>();
  EXPECT_FALSE(pedal.isPressed());
  pedal.pointerDown({0, 0});
  pedal.pointerDown({0, 0}); // a second finger
  // Two fingers went down and one came up, so the pedal must stay pressed for the other.
  pedal.pointerUp({0, 0}, true);
  EXPECT_TRUE(pedal.isPressed());
  panel->setEnabled(false);
  EXPECT_FALSE(pedal.isPressed());
  panel->setEnabled(true);
  // The panel is shown again before the cancel; otherwise the hidden panel would explain the
  // released state. The cancel drops the finger that was still down.
  pedal.pointerCancel();
  EXPECT_FALSE(pedal.isPressed());
  pedal.setHeldByCode(true);
  EXPECT_TRUE(pedal.isPressed());
}

TEST_F(ButtonTest, PanelIsShownOnlyWhenItAndEveryEnclosingPanelAreShown) {
  auto& inner = box("Inner", {0.5f, 0.5f}, {100, 100}, {0, 0}, &panel->gameObject()).addComponent<engine::Panel>();
  EXPECT_TRUE(inner.isShown());
  panel->setEnabled(false);
  EXPECT_FALSE(inner.isShown());
  // Enabled again so that the inactive object is the only reason left for the inner panel to be
  // hidden.
  panel->setEnabled(true);
  panel->gameObject().setActive(false);
  EXPECT_FALSE(inner.isShown());
}

} // namespace

namespace {

TEST_F(WidgetTest, SliderFillAndHandleFollowTheValue) {
  engine::GameObject& o = box("RewindSlider", {0.5f, 0.5f}, {400, 40});
  auto& s = o.addComponent<engine::Slider>();
  engine::GameObject& fill = box("Fill", {0, 0}, {0, 0}, {0, 0}, &o);
  // Anchored to the left edge at full height with no width of its own, so any width it shows comes
  // from the slider.
  engine::ensureRect(fill).setAnchors({0, 0}, {0, 1});
  engine::GameObject& handle = box("Handle", {0, 0.5f}, {30, 30}, {0, 0}, &o);
  s.fillRect = &engine::ensureRect(fill);
  s.handleRect = &engine::ensureRect(handle);
  s.setMaxValue(200);
  s.setValue(50);
  // The slider's left edge is (1032 - 400) / 2 = 316. A value of 50 out of 200 is a quarter, so
  // the fill is 100 wide and the handle is centred on 316 + 100 = 416.
  expectRect(engine::ensureRect(fill).canvasRect(), 316, 280, 100, 40);
  EXPECT_NEAR(engine::ensureRect(handle).canvasRect().center().x, 416, 1e-3f);
  // 50 out of 100 puts the handle at 316 + 200 = 516, although the value itself never changed: a
  // new range must move the parts too.
  s.setMaxValue(100); // the same value is now half way
  EXPECT_NEAR(engine::ensureRect(handle).canvasRect().center().x, 516, 1e-3f);
}

} // namespace
