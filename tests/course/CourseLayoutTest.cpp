// The course's interface on several screen shapes, in every state a player
// can reach: the buttons on screen lie inside the safe area, are big enough
// for a thumb, stay apart from each other and, while driving, from the
// on-screen driving controls.
#include "CourseFixture.h"
#include "CourseStates.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"
#include "tests/menu/MenuReach.h"
#include "vehicle/controls/ControlLayout.h"
#include "world/CarCollision.h"

#include <fmt/format.h>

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

TEST_F(CourseLayoutTest, ThePanelKeepsClearOfTheDrivingControlsUnderEveryScheme) {
  for (const ScreenShape& s : kScreens) {
    for (int scheme = 0; scheme <= 2; ++scheme) {
      const std::string where = fmt::format("scheme {} on the {}", scheme, s.name);
      SCOPED_TRACE(where);
      engine::Screen::setSize(s.width, s.height);
      engine::Screen::setInsets(s.left, s.top, s.right, s.bottom);
      e.prefs().setInt(state::kController, scheme);
      open();
      seconds(0.3);
      const auto controls = drivingControls();
      ASSERT_FALSE(controls.empty());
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

} // namespace
} // namespace coursetest
