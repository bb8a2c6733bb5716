/*
 * Checks the small behaviours that sit on UI objects: sizing a widget from a reference rectangle,
 * squashing a held pedal, keeping a panel inside the screen's safe area, swapping two panels with
 * animation clips, and playing a click. Each test builds its objects on the fixture's canvas,
 * steps the engine by whole frames and reads the resulting rectangles, scales or flags. The
 * transition tests add a pair of panels on top of the same fixture. Timing is counted in frames of
 * simulated time, so results don't depend on how fast the machine runs.
 */
#include "UiFixture.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Panel.h"
#include "ui/BGSound.h"
#include "ui/BTScale.h"
#include "ui/CloseAndPlay.h"
#include "ui/ScaleRawimage.h"
#include "ui/ScreenSafeArea.h"

namespace {

// Simulated seconds per step: 6 frames are 0.1 s and 30 frames are 0.5 s.
constexpr double kFrame = 1.0 / 60.0;

class HelpersTest : public UiFixture {
protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(kFrame);
  }
};

// The factor is the smaller of width / 1032 and height / 600. A 2064 x 600 reference gives min(2,
// 1) = 1, so the extra width is ignored; 2064 x 1200 gives 2 and a 240 x 160 widget.
TEST_F(HelpersTest, BTScaleFollowsTheAxisWithLessRoom) {
  struct Case {
    glm::vec2 reference;
    float factor;
  };
  const Case cases[] = {{{2064, 600}, 1}, {{2064, 1200}, 2}, {{1032, 300}, 0.5f}, {{1032, 600}, 1}};
  engine::GameObject& ref = box("Reference", {0.5f, 0.5f}, {1032, 600});
  // Starts at 1 x 1, so a size that matches can only have been set by the component.
  engine::GameObject& widget = box("Widget", {0.5f, 0.5f}, {1, 1}, {0, 0}, &ref);
  auto& s = widget.addComponent<BTScale>();
  s.parentsize = &engine::ensureRect(ref);
  s.realwidth = 120;
  s.realheight = 80;
  for (const Case& c : cases) {
    engine::ensureRect(ref).setSizeDelta(c.reference);
    frames(1);
    EXPECT_FLOAT_EQ(engine::ensureRect(widget).sizeDelta().x, 120 * c.factor);
    EXPECT_FLOAT_EQ(engine::ensureRect(widget).sizeDelta().y, 80 * c.factor);
  }
}

TEST_F(HelpersTest, ScaleRawimageSquashesWhileHeldAndSpringsBack) {
  engine::GameObject& pedal = box("Gas", {0.9f, 0.2f}, {90, 120});
  auto& hold = pedal.addComponent<engine::HoldButton>();
  auto& squash = pedal.addComponent<ScaleRawimage>();
  frames(1);
  // Holds the control without any pointer, so no UI input has to be simulated.
  hold.setHeldByCode(true);
  for (int i = 0; i < 30; ++i) {
    frames(1);
    EXPECT_GE(squash.input, 0.2f);
    EXPECT_LE(squash.input, 0.5f);
  }
  // Half a second is enough to reach the held end of the 0.2 to 0.5 range; the loop above also
  // shows that the value never leaves that range on the way.
  EXPECT_FLOAT_EQ(squash.input, 0.2f);
  const glm::vec3 held = pedal.transform().localScale();
  EXPECT_NEAR(held.y, 0.7f, 0.09f);
  // Together with the tolerance above, this accepts a height scale from 0.61 to just over 0.7.
  EXPECT_LE(held.y, 0.7f + 1e-4f);
  hold.setHeldByCode(false);
  for (int i = 0; i < 30; ++i) {
    frames(1);
    EXPECT_GE(squash.input, 0.2f);
    EXPECT_LE(squash.input, 0.5f);
  }
  EXPECT_GE(squash.input, 0.49f);
  const glm::vec3 released = pedal.transform().localScale();
  EXPECT_GE(released.y, 0.99f);
  // A slight overshoot past full height is accepted after release; x and z must stay at 1, because
  // the squash is vertical only.
  EXPECT_LE(released.y, 1.04f);
  EXPECT_FLOAT_EQ(released.x, 1.0f);
  EXPECT_FLOAT_EQ(released.z, 1.0f);
}

// There is no HoldButton on this object, so the input has to settle at 0.5, the released end, by
// itself.
TEST_F(HelpersTest, ScaleRawimageWithoutAControlRestsReleased) {
  auto& squash = box("Picture", {0.5f, 0.5f}, {10, 10}).addComponent<ScaleRawimage>();
  frames(10);
  EXPECT_FLOAT_EQ(squash.input, 0.5f);
}

TEST_F(HelpersTest, ScreenSafeAreaWithoutInsetsLeavesThePanelAndRemembersTheArea) {
  engine::GameObject& panel = e.createObject("SafePanel", &canvas->transform());
  engine::ensureRect(panel).stretch();
  auto& safe = panel.addComponent<ScreenSafeArea>();
  frames(1);
  expectRect(engine::ensureRect(panel).canvasRect(), 0, 0, 1032, 600);
  EXPECT_EQ(safe.lastSafeArea, engine::Screen::safeArea());
  // The test never assigns this field: the component fills it in, with the rectangle of its own
  // object.
  EXPECT_EQ(safe.parentRectTransform, &engine::ensureRect(panel));
}

TEST_F(HelpersTest, ScreenSafeAreaKeepsThePanelInsideTheInsetsAndFollowsChanges) {
  engine::Screen::setSize(2064, 1200);
  // The order is left, top, right, bottom. With 40 px on the right as well, the panel is 2064 - 80
  // - 40 = 1944 px wide, or 972 canvas units.
  engine::Screen::setInsets(80, 0, 40, 20); // a notch on the left, a bar at the bottom
  engine::GameObject& panel = e.createObject("SafePanel", &canvas->transform());
  engine::ensureRect(panel).stretch();
  auto& safe = panel.addComponent<ScreenSafeArea>();
  frames(1);
  // Pixels are halved into canvas units on this screen.
  expectRect(engine::ensureRect(panel).screenRect(), 80, 20, 2064 - 120, 1180);
  EXPECT_EQ(safe.lastSafeArea, engine::Screen::safeArea());
  frames(3); // unchanged area: nothing moves
  expectRect(engine::ensureRect(panel).screenRect(), 80, 20, 2064 - 120, 1180);
  engine::Screen::setInsets(0, 30, 0, 0); // the phone turned: the notch is at the top now
  frames(1);
  const engine::Rect after = engine::ensureRect(panel).screenRect();
  // The pixel-to-unit ratio is measured on the width the first application
  // left (972 of 1032 units), so the new 30 px inset comes out a little smaller.
  const float r = 972.0f / 2064.0f;
  // 30 px * 972 / 2064 is about 14.13 units, or 28.26 px at two pixels a unit, so the top edge
  // lands near 1171.74 and not at 1170.
  EXPECT_NEAR(after.yMax(), 1200 - 30 * r * 2, 1e-2f);
  EXPECT_NEAR(after.xMin(), 0, 1e-3f);
  EXPECT_EQ(safe.lastSafeArea, engine::Screen::safeArea());
}

// --- The panel transition.

struct TransitionTest : HelpersTest {
  engine::Behaviour* owner = nullptr;
  engine::Animation* a1 = nullptr;
  engine::Animation* a2 = nullptr;
  engine::Panel* p1 = nullptr;
  engine::Panel* p2 = nullptr;
  void SetUp() override {
    HelpersTest::SetUp();
    // The behaviour passed to startCloseAndPlay lives on an object apart from both panels, so
    // hiding either panel leaves it active.
    owner = &e.createObject("Controller").addComponent<engine::Behaviour>();
    engine::GameObject& one = box("ModeAlert", {0.5f, 0.5f}, {400, 300});
    p1 = &one.addComponent<engine::Panel>();
    // The animation is a child of its panel. The transition receives only the animations, so the
    // panels have to be reached through them.
    a1 = &box("modeAnimation", {0.5f, 0.5f}, {400, 300}, {0, 0}, &one).addComponent<engine::Animation>();
    engine::GameObject& two = box("SubModeAlert", {0.5f, 0.5f}, {400, 300});
    p2 = &two.addComponent<engine::Panel>();
    // The second panel starts hidden; the tests look for the moment it is shown.
    p2->setEnabled(false);
    a2 = &box("subModeAnimation", {0.5f, 0.5f}, {400, 300}, {0, 0}, &two).addComponent<engine::Animation>();
  }
};

TEST_F(TransitionTest, ClosesWaitsTheClipHidesThenShowsAndOpens) {
  startCloseAndPlay(*owner, a1, a2);
  EXPECT_TRUE(a1->isPlaying("Close"));
  frames(6); // 0.1 s: still closing
  EXPECT_TRUE(p1->enabled());
  EXPECT_FALSE(p2->enabled());
  // 14 frames, about 0.23 s in all: the close clip has ended and both panels have switched.
  frames(8);
  EXPECT_FALSE(p1->enabled());
  EXPECT_TRUE(p2->enabled());
  EXPECT_TRUE(a2->isPlaying("Open"));
}

// Here the panel component is enabled but its object is inactive, so the transition must switch
// the object on too. With nothing to close, this happens within the call, before any frame.
TEST_F(TransitionTest, APanelKeptAsASwitchedOffObjectIsShownToo) {
  p2->setEnabled(true);
  p2->gameObject().setActive(false);
  startCloseAndPlay(*owner, nullptr, a2);
  EXPECT_TRUE(p2->isShown());
  EXPECT_TRUE(a2->isPlaying("Open"));
}

TEST_F(TransitionTest, EitherSideMayBeAbsentAndTimeScaleZeroHoldsIt) {
  startCloseAndPlay(*owner, nullptr, a2);
  EXPECT_TRUE(p2->enabled()); // nothing to close: opens at once
  e.time().setTimeScale(0.0f);
  startCloseAndPlay(*owner, a1, nullptr);
  // A full second of frames at time scale 0 must not advance the wait. Once the scale is 1 again,
  // 14 frames finish it.
  frames(60);
  EXPECT_TRUE(p1->enabled());
  e.time().setTimeScale(1.0f);
  frames(14);
  EXPECT_FALSE(p1->enabled());
  startCloseAndPlay(*owner, nullptr, nullptr);
  frames(1);
}

// --- The click sound.

TEST_F(HelpersTest, ClickSoundsOnlyWhileSoundEffectsReadOne) {
  struct Case {
    bool store;
    int value;
    int clicks;
  };
  // Only a stored 1 plays the click. A missing key, 0, 2 and -1 all stay silent, so the setting is
  // compared with 1 and not treated as a truth value.
  const Case cases[] = {{true, 1, 1}, {true, 0, 0}, {false, 0, 0}, {true, 2, 0}, {true, -1, 0}};
  for (const Case& c : cases) {
    engine::Engine fresh;
    engine::GameObject& keeper = fresh.createObject("ForSound");
    auto& sound = keeper.addComponent<BGSound>();
    sound.BT_Sound = &keeper.addComponent<engine::AudioSource>("click");
    if (c.store) fresh.prefs().setInt("SoundImage1", c.value);
    BTPlay(fresh);
    // Checked with no frame in between, so the sound has to start inside BTPlay itself.
    EXPECT_EQ(sound.BT_Sound->playCount(), c.clicks) << c.value;
    fresh.destroy(keeper);
    fresh.step(kFrame);
  }
  BTPlay(e); // no "ForSound" at all: nothing happens
}

} // namespace
