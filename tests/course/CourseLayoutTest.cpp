// The course's interface on several screen shapes, in every state a player
// can reach: the buttons on screen lie inside the safe area, are big enough
// for a thumb, stay apart from each other and, while driving, from the
// on-screen driving controls.
#include "CourseFixture.h"
#include "CourseStates.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"
#include "playarea/ControlsStepAside.h"
#include "state/PlayerPrefs.h"
#include "tests/menu/MenuReach.h"
#include "vehicle/controls/ControlLayout.h"
#include "world/CarCollision.h"

#include <fmt/format.h>

#include <algorithm>

namespace coursetest {
namespace {

using menutest::Shown;

struct ScreenShape {
  const char* name;
  int width, height;
  float left, top, right, bottom; // insets, pixels
};

const ScreenShape kScreens[] = {
    {"reference 1032x600", 1032, 600, 0, 0, 0, 0},
    {"wide phone with a notch", 2400, 1080, 96, 0, 0, 40},
    {"tall-ish tablet 4:3", 1024, 768, 0, 0, 0, 0},
    {"very wide phone, cut-outs both sides", 2960, 1440, 132, 0, 132, 0},
    {"16:9 with a gesture bar", 1280, 720, 0, 0, 0, 36},
};

// The switch's knob sits on the switch itself: both run the same operation.
bool sameControl(const std::string& pair) { return pair == "GearSwitch/GearButton" || pair == "GearButton/GearSwitch"; }

struct CourseLayoutTest : CourseFixture {
  // The driving controls a thumb may be on while the in-play panel shows.
  std::vector<Shown> drivingControls() {
    std::vector<Shown> out;
    for (const engine::UiNode& n : engine::collectUi(e)) {
      const auto* s = n.object->getComponent<engine::Selectable>();
      if (!s || !s->canReceive()) continue;
      for (const engine::Transform* t = &n.object->transform(); t; t = t->parent())
        if (t->gameObject().name() == vehicle::layout::kRoot) {
          out.push_back({n.object->name(), n.canvasRect});
          break;
        }
    }
    return out;
  }
};

TEST_F(CourseLayoutTest, EveryStateOnEveryScreenShape) {
  for (const ScreenShape& s : kScreens) {
    for (const CourseState& state : courseStates()) {
      const std::string where = fmt::format("{} on the {}", state.name, s.name);
      SCOPED_TRACE(where);
      engine::Screen::setSize(s.width, s.height);
      engine::Screen::setInsets(s.left, s.top, s.right, s.bottom);
      open();
      seconds(0.3);
      run(state.script);
      run("frames 1");
      menutest::expectUsable(e, where, state.buttons, sameControl);
    }
  }
}

// Captions are shrunk to their boxes, never spilled: boxes that overlap draw
// one word into the next (CHALLENGES ran into REPLAY once WATCH joined the row).
TEST_F(CourseLayoutTest, TheResultsButtonsCaptionsStandApart) {
  const std::pair<const char*, const char*> panels[] = {
      {"op PlayArea.GameWinMethod\nseconds 0.5", "GameWinButtonRow"},
      {"op PlayArea.GameLossMethod\nseconds 0.5", "GameLossButtonRow"},
  };
  for (const auto& [script, rowName] : panels) {
    SCOPED_TRACE(rowName);
    open();
    seconds(0.3);
    run(script);
    run("frames 1");
    std::vector<Shown> captions;
    for (const engine::UiNode& n : engine::collectUi(e)) {
      if (!n.object->getComponent<engine::Label>() || n.alpha < 0.3f) continue;
      for (const engine::Transform* t = n.object->transform().parent(); t; t = t->parent())
        if (t->gameObject().name() == rowName) {
          captions.push_back({n.object->name(), n.canvasRect});
          break;
        }
    }
    EXPECT_GE(captions.size(), 3u);
    for (const std::string& pair : menutest::overlappingPairs(captions)) ADD_FAILURE() << pair << " overlap";
  }
}

TEST_F(CourseLayoutTest, ThePanelKeepsClearOfTheDrivingControlsUnderEveryScheme) {
  for (const ScreenShape& s : kScreens) {
    for (int scheme = 0; scheme <= 2; ++scheme) for (int leftHanded = 0; leftHanded <= 1; ++leftHanded) {
      const std::string where =
          fmt::format("scheme {}{} on the {}", scheme, leftHanded ? " left-handed" : "", s.name);
      SCOPED_TRACE(where);
      engine::Screen::setSize(s.width, s.height);
      engine::Screen::setInsets(s.left, s.top, s.right, s.bottom);
      e.prefs().setInt(state::kController, scheme);
      e.prefs().setInt(state::kLeftHanded, leftHanded);
      open();
      seconds(0.3);
      const auto controls = drivingControls();
      ASSERT_FALSE(controls.empty());
      // The pedals sit on the side of the hand they are for, the left arrow left of the right one.
      const float middle = rectOf(vehicle::layout::kRoot).center().x;
      EXPECT_EQ(rectOf(vehicle::layout::kGas).center().x < middle, leftHanded == 1) << where;
      EXPECT_EQ(rectOf(vehicle::layout::kBrake).center().x < middle, leftHanded == 1) << where;
      if (scheme == 0) {
        EXPECT_LT(rectOf(vehicle::layout::kSteerLeft).center().x, rectOf(vehicle::layout::kSteerRight).center().x) << where;
      }
      for (const Shown& b : menutest::reachableButtons(e))
        for (const Shown& c : controls)
          EXPECT_FALSE(menutest::overlaps(b.rect, c.rect)) << b.name << " covers " << c.name << " in " << where;
      // The parking notices show while the thumbs are on the controls.
      object("My_Car").getComponent<CarCollision>()->setEnabled(false);
      for (const char* notice : {"TurnAround", "ClearCheckpoint", "ParkingBar"}) {
        object(notice).setActive(true);
        for (const Shown& c : controls)
          EXPECT_FALSE(menutest::overlaps(rectOf(notice), c.rect)) << notice << " covers " << c.name << " in " << where;
      }
      // Backing, the reversing camera small and enlarged: clear of the controls and every other button.
      for (const char* size : {"small", "enlarged"}) {
        run(std::string(size) == "small" ? "drive -0.3 0 0\nseconds 0.5" : "tap RearCamera\nframes 1");
        const engine::Rect rear = rectOf("RearCamera");
        for (const Shown& c : controls)
          EXPECT_FALSE(menutest::overlaps(rear, c.rect)) << "the " << size << " rear camera covers " << c.name << " in " << where;
        for (const Shown& b : menutest::reachableButtons(e))
          EXPECT_TRUE(b.name == "RearCamera" || !menutest::overlaps(rear, b.rect))
              << "the " << size << " rear camera covers " << b.name << " in " << where;
      }
    }
  }
}

// At the start of 1-4 the chase view frames the car and the star it heads for
// in the screen's clear middle: the star (2 m over its ring) shows under none of the
// cards (clock, stars, views), the gear switch or a driving control, on every
// screen shape and under every control scheme.
TEST_F(CourseLayoutTest, TheChaseViewShowsTheNextStarClearOfTheCardsAndControls) {
  for (const ScreenShape& s : kScreens) {
    for (int scheme = 0; scheme <= 2; ++scheme) {
      const std::string where = fmt::format("scheme {} on the {}", scheme, s.name);
      SCOPED_TRACE(where);
      engine::Screen::setSize(s.width, s.height);
      engine::Screen::setInsets(s.left, s.top, s.right, s.bottom);
      e.prefs().setInt(state::kController, scheme);
      e.prefs().setInt(state::kLevel, 4);
      open();
      seconds(1.0);
      const engine::Camera* lens = engine::Camera::active(e);
      ASSERT_NE(lens, nullptr);
      const PlayArea& p = playArea();
      ASSERT_LT(p.CurrentCheckPoint, static_cast<int>(p.CheckPoint.size()));
      // The star itself floats 2 m over the marker's ring.
      const glm::vec3 star =
          p.CheckPoint[static_cast<size_t>(p.CurrentCheckPoint)]->transform().position() + glm::vec3(0, 2, 0);
      const glm::vec3 px = lens->worldToScreenPoint(star, s.width, s.height);
      ASSERT_GT(px.z, 0.0f);
      const glm::vec2 at = engine::Canvas::screenToCanvas({px.x, static_cast<float>(s.height) - px.y});
      std::vector<Shown> over = drivingControls();
      for (const char* card : {"TimeCard", "StarsRow", "CameraViews", "GearSwitch"}) over.push_back({card, rectOf(card)});
      for (const Shown& c : over) EXPECT_FALSE(c.rect.contains(at)) << "the star is under " << c.name;
    }
  }
}

// What the car heads for, wherever the view puts it on the screen, is never
// hidden by a control: a driving control or the D/R switch over the next
// star's ring or the bay fades out of its way, and every other stays as it
// is. On 1-1: the top view with the first ring off each corner of the car
// (so under the pedals on one side, the arrows or the wheel on the other),
// and the chase view backing into the bay behind the car.
TEST_F(CourseLayoutTest, AControlOverWhatTheCarHeadsForStepsAside) {
  struct Situation {
    const char* name;
    const char* script;
    bool aBayBehind;
  };
  const Situation situations[] = {
      {"top view, the ring down and right", "op CarCamera.ChangeCameraAngle 360\nteleport -13 -26.03 17 90", false},
      {"top view, the ring down and left", "op CarCamera.ChangeCameraAngle 360\nteleport 5 -26.03 17 90", false},
      {"top view, the ring up and right", "op CarCamera.ChangeCameraAngle 360\nteleport -13 -26.03 7 90", false},
      {"top view, the ring up and left", "op CarCamera.ChangeCameraAngle 360\nteleport 5 -26.03 7 90", false},
      {"chase view, backing into the bay",
       "op CarCamera.ChangeCameraAngle 0\nteleport -4 -26.03 12 90\nframes 2\nteleport 4.5 -26.03 10.5 90\nframes 2\n"
       "teleport 9 -26.03 9 180\nframes 2\nteleport 9 -26.03 5 180\nframes 2\nteleport 11 -26.03 2.5 270",
       true},
  };
  bool anyAside = false;
  for (const ScreenShape& s : kScreens) {
    for (int scheme = 0; scheme <= 2; ++scheme) {
      engine::Screen::setSize(s.width, s.height);
      engine::Screen::setInsets(s.left, s.top, s.right, s.bottom);
      e.prefs().setInt(state::kController, scheme);
      open();
      for (const Situation& at : situations) {
        // Only the view is under test: the car put about in the top view never crashes; backing
        // into the bay it passes the markers (the contacts count them) on the way.
        object("My_Car").getComponent<CarCollision>()->setEnabled(at.aBayBehind);
        const std::string where = fmt::format("{}, scheme {} on the {}", at.name, scheme, s.name);
        SCOPED_TRACE(where);
        run(at.script);
        seconds(1.5);
        const engine::Camera* lens = engine::Camera::active(e);
        ASSERT_NE(lens, nullptr);
        const std::vector<ControlsStepAside::Outline> target = ControlsStepAside::targetOnScreen(*lens);
        ASSERT_FALSE(target.empty());
        bool covered = false;
        for (const char* name : ControlsStepAside::kControls) {
          const engine::GameObject* o = e.findIncludingInactive(name);
          if (!o || !o->activeInHierarchy()) continue;
          const engine::Rect r = rectOf(name);
          auto under = [&target](const engine::Rect& rect) {
            return std::any_of(target.begin(), target.end(),
                               [&rect](const ControlsStepAside::Outline& o) { return ControlsStepAside::overlaps(o, rect); });
          };
          const bool over = under(r);
          const float alpha = engine::ensureRect(object(name)).alpha();
          if (over) {
            covered = true;
            EXPECT_LT(alpha, 0.5f) << name << " hides the target";
          } else {
            // Clear of it by more than the margin kept round a control: as it always is.
            engine::Rect wide{r.x - 2 * ControlsStepAside::kMargin, r.y - 2 * ControlsStepAside::kMargin,
                              r.width + 4 * ControlsStepAside::kMargin, r.height + 4 * ControlsStepAside::kMargin};
            if (!under(wide)) {
              EXPECT_GT(alpha, 0.95f) << name << " faded with nothing under it";
            }
          }
        }
        // On screens up to 16:9 the pedals reach over the bay there (wider ones keep their middle clear).
        if (at.aBayBehind && s.width * 9 <= s.height * 16) {
          EXPECT_TRUE(covered) << "the bay behind the car is under no control";
        }
        anyAside = anyAside || covered;
      }
    }
  }
  EXPECT_TRUE(anyAside) << "the ring came under no control in the top view";
}

} // namespace
} // namespace coursetest
