// Setting up an attempt: the sub-mode's rules, the mission number, the level's
// groups (and a stored choice that names no course), the marker sequence and
// the control-scheme buttons.
#include "CourseFixture.h"

#include "engine/physics/ContactInfo.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Label.h"
#include "playarea/TimeKeeper_AI.h"
#include "vehicle/VehicleController.h"
#include "vehicle/controls/OnScreenControls.h"
#include "vehicle/controls/ControlLayout.h"

#include <fmt/format.h>

#include <array>

namespace {

using LevelSetup = CourseFixture;

// Sub-mode 1 takes the stored time as its target and the others double it: 50 stays 50 or becomes
// 100. The two-star limit is one and a half times the target with fractions dropped, so 55 gives
// 82 (from 82.5). The target is cut to whole seconds first: 63.9 gives 94 (from 63 * 1.5 = 94.5),
// where the uncut value would give 95.
TEST_F(LevelSetup, TheSubModeSetsTargetTwoStarLimitAndRewinds) {
  struct Case {
    int subMode;
    float stored;
    float target;
    int starP2;
    int rewinds;
  };
  const Case cases[] = {{1, 50, 50, 75, 1},     {2, 50, 100, 150, 1},     {3, 50, 100, 150, 1}, {4, 50, 100, 150, 10000},
                        {5, 50, 100, 150, 10000}, {1, 55, 55, 82, 1},     {1, 63, 63, 94, 1},   {1, 63.9f, 63.9f, 94, 1}};
  for (const auto& c : cases) {
    Course f;
    f.start(1, 4, c.subMode, c.stored);
    EXPECT_FLOAT_EQ(f.pa().TargetTime, c.target) << c.subMode << " " << c.stored;
    EXPECT_EQ(f.pa().StarP2, c.starP2) << c.subMode << " " << c.stored;
    EXPECT_EQ(f.pa().OneTimeRewind, c.rewinds) << c.subMode;
    // The sub-mode is static and outlives each Course, so a start has to replace the value the
    // previous case left.
    EXPECT_EQ(PlayArea::subMode, c.subMode);
  }
}

// The number runs on through the sub-modes, ten levels to each: (subMode - 1) * 10 + level.
// Sub-mode 3, level 4 gives 24; sub-mode 1, level 9 gives 9, padded to 09.
TEST_F(LevelSetup, TheMissionNumberShowsOnAllThreeLabelsWithTwoDigits) {
  struct Case {
    int subMode, level;
    const char* shown;
  };
  const Case cases[] = {{3, 4, "24"}, {1, 9, "09"}, {5, 10, "50"}, {1, 1, "01"}};
  for (const auto& c : cases) {
    Course f;
    auto& p = f.e.prefs();
    p.setInt("Mode", 1);
    p.setInt("Level", c.level);
    p.setInt("SubMode", c.subMode);
    f.e.registerScene("ParkingCityFixture", play::buildParkingCityFixtureScene);
    // Loaded by hand so that the labels can be assigned before the first frame; their text is read
    // after it.
    f.e.loadSceneNow("ParkingCityFixture");
    std::array<engine::Label*, 3> labels{};
    for (int i = 0; i < 3; ++i) {
      labels[static_cast<std::size_t>(i)] =
          &f.e.createObject(fmt::format("MissionNo{}", i)).addComponent<engine::Label>();
      f.pa().MissionNo[static_cast<std::size_t>(i)] = labels[static_cast<std::size_t>(i)];
    }
    f.frames(1);
    for (auto* l : labels) EXPECT_EQ(l->text(), c.shown) << c.subMode << " " << c.level;
  }
}

// The index counts from zero, ten levels to a mode: (mode - 1) * 10 + level - 1. Mode 3, level 10
// gives 29, and mode 2, level 1 gives 10, right after mode 1's last at 9.
TEST_F(LevelSetup, TheLevelIndexPicksTheGroupsOfModeAndLevel) {
  struct Case {
    int mode, level, index;
  };
  const Case cases[] = {{1, 1, 0}, {3, 10, 29}, {2, 1, 10}, {1, 10, 9}};
  for (const auto& c : cases) {
    Course f;
    f.start(c.mode, c.level);
    EXPECT_EQ(f.pa().levelIndex(), c.index);
    EXPECT_EQ(f.pa().attemptLevel(), c.level);
  }
}

// Mode and level are each checked by themselves, since the index alone can look valid: mode 1,
// level 11 would compute to 10, which is the first course of mode 2. Level 0 would give -1 and
// mode 4, level 5 would give 34. A bad half discards the whole choice, so mode 1, level 0 and mode
// -5, level 3 both become mode 1, level 1.
TEST_F(LevelSetup, AStoredChoiceThatNamesNoCoursePlaysTheFallbackCourse) {
  struct Case {
    int mode, level;
  };
  const Case cases[] = {{0, 1}, {1, 11}, {-5, 3}, {99, 99}, {1, 0}, {4, 5}};
  for (const auto& c : cases) {
    Course f;
    f.start(c.mode, c.level);
    EXPECT_EQ(f.pa().levelIndex(), 0) << c.mode << " " << c.level;
    // The test course sits at index 0: its markers are armed, the store names the course played.
    EXPECT_EQ(f.pa().CheckPoint.size(), 4u);
    EXPECT_EQ(f.e.prefs().getInt("Mode"), 1);
    EXPECT_EQ(f.e.prefs().getInt("Level"), 1);
  }
}

// The number on the label must come from the corrected sub-mode: level 7 shows 07, while a stored
// 6 used as it stands would give 57. Level and target time are valid here and stay as stored.
TEST_F(LevelSetup, AStoredSubModeOutsideOneToFivePlaysSubModeOneAndSaysSo) {
  for (const int stored : {0, 6, -1, 99}) {
    Course f;
    auto& p = f.e.prefs();
    p.setInt("Mode", 1);
    p.setInt("Level", 7);
    p.setInt("SubMode", stored);
    p.setFloat("TargetTime", 50.0f);
    f.e.registerScene("ParkingCityFixture", play::buildParkingCityFixtureScene);
    f.e.loadSceneNow("ParkingCityFixture");
    auto& label = f.e.createObject("MissionNo0").addComponent<engine::Label>();
    f.pa().MissionNo[0] = &label;
    f.frames(1);
    EXPECT_EQ(label.text(), "07") << stored;
    EXPECT_EQ(PlayArea::subMode, 1) << stored;
    EXPECT_FLOAT_EQ(f.pa().TargetTime, 50.0f) << stored;
    EXPECT_EQ(f.pa().OneTimeRewind, 1) << stored;
    // A win then records under the sub-mode played.
    EXPECT_EQ(p.getInt("SubMode"), 1) << stored;
    f.pa().TimerCounter = 20.0f;
    f.pa().GameWinMethod();
    // The key joins mode, sub-mode and level: 1, 1 and 7. Finishing in 20 s against a target of 50
    // s earns three stars.
    EXPECT_EQ(p.getInt("117STAR"), 3) << stored;
  }
}

TEST_F(LevelSetup, OnlyTheCurrentAndTheNextMarkerShowAndTheBayWaitsForTheLastThree) {
  start();
  PlayArea& p = pa();
  ASSERT_EQ(p.CheckPoint.size(), 4u);
  // The tag is read from the marker's first child, the part a car touches; the marker object
  // itself is what gets shown or hidden.
  auto tagOf = [&](int i) { return p.CheckPoint[static_cast<std::size_t>(i)]->transform().child(0)->gameObject().tag(); };
  auto shown = [&](int i) { return p.CheckPoint[static_cast<std::size_t>(i)]->activeSelf(); };
  EXPECT_TRUE(shown(0));
  EXPECT_TRUE(shown(1));
  EXPECT_FALSE(shown(2));
  EXPECT_FALSE(shown(3));
  EXPECT_EQ(tagOf(0), "CheckPoint");
  EXPECT_EQ(tagOf(1), "Untagged");
  ASSERT_NE(p.ParkingPlace, nullptr);
  EXPECT_FALSE(p.ParkingPlace->activeSelf());

  // Touching the next marker counts for nothing; the current one passes.
  engine::ContactInfo next;
  // The contact carries nothing but a tag, so the tag alone decides whether a touch counts as a
  // pass.
  next.tag = "Untagged";
  contacts().onTriggerEnter(next);
  EXPECT_EQ(p.CurrentCheckPoint, 0);
  engine::ContactInfo current;
  current.tag = "CheckPoint";
  contacts().onTriggerEnter(current);
  EXPECT_EQ(p.CurrentCheckPoint, 1);
  EXPECT_FALSE(shown(0));
  EXPECT_TRUE(shown(1));
  EXPECT_TRUE(shown(2));
  EXPECT_EQ(tagOf(1), "CheckPoint");
  EXPECT_EQ(tagOf(2), "Untagged");
  // Four markers: the bay shows once all but the last three are passed (after the first).
  EXPECT_TRUE(p.ParkingPlace->activeSelf());
  // One marker is passed already, so five more calls would reach 6; the count has to stop at 4,
  // the size of the list.
  for (int i = 0; i < 5; ++i) p.EnableDisable(); // more passes than markers change nothing more
  EXPECT_EQ(p.CurrentCheckPoint, 4);
}

// A course of `markers` markers and a bay, with only the level controller.
void markerCourse(engine::Engine& e, int markers) {
  // The 0 in both group names is the level index of mode 1, level 1, which the test stores before
  // loading.
  auto& group = e.createObject("AllCheckPoint0");
  for (int i = 0; i < markers; ++i) {
    auto& m = e.createObject("Star Yellow", &group.transform());
    e.createObject("Touch", &m.transform());
  }
  auto& obstacles = e.createObject("ObstaclePoint0");
  e.createObject("Bay", &obstacles.transform()).setTag("ParkingPlace");
  group.setActive(false);
  obstacles.setActive(false);
  auto& camera = e.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<PlayArea>();
}

// The bay appears after markers - 3 passes: five markers give 2, eight give 5. The check belongs
// to a pass, so with three markers the due moment would be pass 0, which does not occur, and the
// bay stays hidden; two markers behave alike.
TEST(MarkerSequence, TheBayShowsWhenThreeMarkersRemain) {
  struct Case {
    int markers;
    int shownAfter; // passes after which the bay shows; -1 never
  };
  const Case cases[] = {{5, 2}, {4, 1}, {3, -1}, {2, -1}, {8, 5}};
  for (const auto& c : cases) {
    engine::Engine e;
    e.prefs().setInt("Mode", 1);
    e.prefs().setInt("Level", 1);
    e.registerScene("Course", [&c](engine::Engine& en) { markerCourse(en, c.markers); });
    e.loadSceneNow("Course");
    e.step(1.0 / 60.0);
    PlayArea& p = *e.findObjectOfType<PlayArea>();
    ASSERT_EQ(p.CheckPoint.size(), static_cast<std::size_t>(c.markers));
    int shownAt = -1;
    for (int pass = 1; pass <= c.markers; ++pass) {
      p.EnableDisable();
      // The first pass that finds the bay active is kept. A bay left visible from the start would
      // be reported as pass 1 and fail every case but the one with four markers.
      if (shownAt < 0 && p.ParkingPlace->activeSelf()) shownAt = pass;
    }
    EXPECT_EQ(shownAt, c.shownAfter) << c.markers;
  }
}

// Any stored value other than 0 or 1 lights the wheel here, as 7 shows, yet the car's controller
// receives the 7 unchanged.
TEST_F(LevelSetup, TheStoredSchemeIsHighlightedAndSelected) {
  struct Case {
    int stored;
    int lit; // 0 arrows, 1 tilt, 2 wheel
  };
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}};
  for (const auto& c : cases) {
    Course f;
    f.e.prefs().setInt("Controller", c.stored);
    f.start();
    PlayArea& p = f.pa();
    std::array<engine::Image*, 3> img{};
    for (int i = 0; i < 3; ++i) img[static_cast<std::size_t>(i)] = &f.e.createObject("Scheme").addComponent<engine::Image>();
    p.arrowImg = img[0];
    p.tiltImg = img[1];
    p.steeringImg = img[2];
    // In each pair the plain picture is at index 0 and the selected one at index 1.
    p.arrowTextures = {engine::Sprite::icon("scheme_arrows"), engine::Sprite::icon("scheme_arrows_selected")};
    p.tiltTextures = {engine::Sprite::icon("scheme_tilt"), engine::Sprite::icon("scheme_tilt_selected")};
    p.steeringTextures = {engine::Sprite::icon("scheme_wheel"), engine::Sprite::icon("scheme_wheel_selected")};
    // The argument stays 0 in all cases while the lit button changes, so the stored scheme decides
    // and not the argument.
    p.ChangeControlTextures(0);
    EXPECT_EQ(p.arrowImg->sprite(), p.arrowTextures[c.lit == 0 ? 1 : 0]) << c.stored;
    EXPECT_EQ(p.tiltImg->sprite(), p.tiltTextures[c.lit == 1 ? 1 : 0]) << c.stored;
    EXPECT_EQ(p.steeringImg->sprite(), p.steeringTextures[c.lit == 2 ? 1 : 0]) << c.stored;
    EXPECT_EQ(p.PlayerController->controlScheme, c.stored);
  }
}

} // namespace

namespace {

TEST_F(LevelSetup, APedalsFaceGivesUnderTheThumbWhileThePedalKeepsItsDepth) {
  // Input and screen settings are static, so the touches are cleared at both ends of the test to
  // keep them from leaking into others.
  engine::Input::reset();
  engine::Screen::setSize(1032, 600);
  engine::Screen::setInsets(0, 0, 0, 0);
  e.addSystem(std::make_unique<engine::UiSystem>());
  start();
  const auto step = [this](int n) {
    for (int i = 0; i < n; ++i) {
      engine::Input::newFrame();
      frames(1);
    }
  };
  step(30);
  engine::GameObject& gas = *e.find(vehicle::layout::kGas);
  engine::Transform& face = e.find(vehicle::layout::kGasFace)->transform();
  const auto* controls = e.findObjectOfType<vehicle::OnScreenControls>(true);
  ASSERT_NE(controls, nullptr);
  // Measured before the press, so that the thumb is placed by the pedal's resting size.
  const engine::Rect before = gas.getComponent<engine::RectTransform>()->screenRect();
  // Near the pedal's top: the squashed face would no longer be under this thumb.
  const glm::vec2 thumb{before.center().x, before.yMin() + before.height * 0.9f};
  engine::Input::injectTouchDown(4, thumb);
  // The lowest reading over all 40 held frames is kept; a pedal that let go for a single frame as
  // the face shrank would fail, even if it recovered by the end.
  float least = 1.0f;
  for (int i = 0; i < 40; ++i) {
    step(1);
    least = std::min(least, controls->read().gas);
  }
  EXPECT_NEAR(face.localScale().y, 0.68f, 0.04f) << "the face squashes while held";
  EXPECT_GT(least, 0.85f) << "the thumb near the top keeps the pedal deep every frame";
  const engine::Rect held = gas.getComponent<engine::RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(held.height, before.height) << "the pedal's own rectangle keeps its size";
  engine::Input::injectTouchUp(4, thumb);
  step(30);
  EXPECT_NEAR(face.localScale().y, 1.0f, 0.02f) << "and springs back";
  engine::Input::reset();
}

// Carrying a recorder and being rewound are separate: cars in inactive groups have the component
// too, but the level's list takes just the active ones. That makes 3 in level 1 and 2 in level 2,
// where the fixture's own car is idle.
TEST(TrafficRecorders, EveryTrafficCarRecordsAndTheLevelRewindsTheActiveOnes) {
  struct Case {
    int level;
    std::size_t rewound;
  };
  const Case cases[] = {{1, 3}, {2, 2}}; // the test course's car drives only in level 1
  for (const auto& c : cases) {
    Course f;
    f.start(1, c.level);
    for (engine::GameObject* o : f.e.findAllWithTag("AICar")) EXPECT_NE(o->getComponent<TimeKeeper_AI>(), nullptr);
    engine::GameObject* idle = f.e.findIncludingInactive("FixtureTraffic");
    ASSERT_NE(idle, nullptr);
    EXPECT_NE(idle->getComponent<TimeKeeper_AI>(), nullptr); // inactive groups' cars carry one too
    EXPECT_EQ(f.pa().AI_Rewind.size(), c.rewound) << c.level;
  }
}

} // namespace
