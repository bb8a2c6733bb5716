/*
 * Checks how anchors, pivot, offsets and scale turn into rectangles, first in canvas units and
 * then in screen pixels. A table of layouts is run against a table of screens, with the expected
 * rectangle written as a function of the canvas width, because the height stays at 600 units.
 * Separate tests cover scaled subtrees, moving a single edge, and converting points between screen
 * and canvas. Rectangles are x, y, width, height with y going up from the bottom.
 */
#include "UiFixture.h"

#include <functional>

namespace {

// The text in what names both the object created for the case and the failure trace.
struct LayoutCase {
  const char* what;
  std::function<void(engine::RectTransform&)> setUp;
  // Expected canvas rectangle as a function of the canvas width (height is always 600 here).
  std::function<engine::Rect(float)> expected;
};

// place takes anchor, size, position and pivot. For the top-right case the pivot corner sits 10
// units in from the canvas corner, so x = w - 10 - 100 = w - 110 and y = 600 - 10 - 50 = 540.
const LayoutCase kCases[] = {
    {"centred on one anchor point", [](engine::RectTransform& r) { r.place({0.5f, 0.5f}, {200, 100}); },
     [](float w) { return engine::Rect{w / 2 - 100, 250, 200, 100}; }},
    {"top-right corner with a margin",
     [](engine::RectTransform& r) { r.place({1, 1}, {100, 50}, {-10, -10}, {1, 1}); },
     [](float w) { return engine::Rect{w - 110, 540, 100, 50}; }},
    {"stretched with an inset", [](engine::RectTransform& r) { r.stretch(20); },
     [](float w) { return engine::Rect{20, 20, w - 40, 560}; }},
    {"left half with edge offsets",
     [](engine::RectTransform& r) {
       // The anchors span x from 0 to w / 2 and the full height. Offsets move the edges in by 10
       // each, leaving w / 2 - 20 by 580.
       r.setAnchors({0, 0}, {0.5f, 1});
       r.setOffsetMin({10, 10});
       r.setOffsetMax({-10, -10});
     },
     [](float w) { return engine::Rect{10, 10, w / 2 - 20, 580}; }},
    {"pivot at the lower-left corner", [](engine::RectTransform& r) { r.place({0.5f, 0.5f}, {100, 100}, {0, 0}, {0, 0}); },
     [](float w) { return engine::Rect{w / 2, 300, 100, 100}; }},
    {"moving the pivot moves the rectangle",
     [](engine::RectTransform& r) {
       r.place({0.5f, 0.5f}, {100, 40});
       // A pivot may lie outside the rectangle. It stays on the anchor at w / 2, so the left edge
       // moves to w / 2 - 1.5 * 100 = w / 2 - 150.
       r.setPivot({1.5f, 0.5f});
     },
     [](float w) { return engine::Rect{w / 2 - 150, 280, 100, 40}; }},
    {"bottom strip of fixed height",
     [](engine::RectTransform& r) {
       r.setAnchors({0, 0}, {1, 0});
       r.setPivot({0.5f, 0});
       // Across a stretched axis the size is added to the anchor span, so 0 means the full width;
       // on the unstretched axis 120 is the height itself.
       r.setSizeDelta({0, 120});
     },
     [](float w) { return engine::Rect{0, 0, w, 120}; }},
};

struct Screen {
  int width, height;
  float canvasWidth; // the canvas keeps 600 units of height on these screens
  float pixelsPerUnit;
};

// The last screen is 1080 / 600 = 1.8 px a unit, which makes the canvas 2400 / 1.8 = 1333.3 units
// wide.
const Screen kScreens[] = {{1032, 600, 1032, 1}, {2064, 1200, 1032, 2}, {1280, 600, 1280, 1}, {2400, 1080, 4000.0f / 3.0f, 1.8f}};

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, RectanglesFollowAnchorsPivotAndOffsetsOnEveryScreen) {
  for (const Screen& s : kScreens) {
    engine::Screen::setSize(s.width, s.height);
    // Checked first, since every expected rectangle below depends on the scale and the canvas
    // width.
    ASSERT_NEAR(engine::Canvas::scaleFactor(), s.pixelsPerUnit, 1e-4f);
    ASSERT_NEAR(engine::Canvas::size().x, s.canvasWidth, 1e-2f);
    for (const LayoutCase& c : kCases) {
      SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(s.width) + "x" + std::to_string(s.height));
      engine::GameObject& o = e.createObject(c.what, &canvas->transform());
      c.setUp(engine::ensureRect(o));
      const engine::Rect want = c.expected(s.canvasWidth);
      const engine::Rect got = engine::ensureRect(o).canvasRect();
      expectRect(got, want.x, want.y, want.width, want.height);
      // Screen rectangles also count y from the bottom, so pixels are canvas units times the scale
      // with no flip.
      const engine::Rect px = engine::ensureRect(o).screenRect();
      expectRect(px, want.x * s.pixelsPerUnit, want.y * s.pixelsPerUnit, want.width * s.pixelsPerUnit,
                 want.height * s.pixelsPerUnit);
      e.destroy(o);
    }
  }
}

TEST_F(LayoutTest, ScaleShrinksTheSubtreeAboutThePivot) {
  engine::GameObject& panel = box("Panel", {0.5f, 0.5f}, {400, 200});
  // Halves the panel about its centre (516, 300): 400 x 200 becomes 200 x 100 starting at (416,
  // 250), and the stretched child must match it.
  panel.transform().setLocalScale({0.5f, 0.5f, 1});
  engine::GameObject& child = e.createObject("Child", &panel.transform());
  engine::ensureRect(child).stretch();
  engine::GameObject& corner = box("Corner", {1, 1}, {40, 40}, {-20, -20}, &panel);
  expectRect(engine::ensureRect(child).canvasRect(), 416, 250, 200, 100);
  // The corner's centre sits 20 units in from the panel's corner, halved.
  expectRect(engine::ensureRect(corner).canvasRect(), 596, 330, 20, 20);
}

TEST_F(LayoutTest, EdgeOffsetsMoveOneEdgeOnly) {
  engine::RectTransform& r = engine::ensureRect(box("Bar", {0.5f, 0.5f}, {200, 100}));
  // Only the left edge moves, from 416 to 446, and the width drops from 200 to 170. Lowering the
  // top edge by 20 then takes the height from 100 to 80.
  r.setOffsetMin(r.offsetMin() + glm::vec2(30, 0));
  expectRect(r.canvasRect(), 446, 250, 170, 100);
  r.setOffsetMax(r.offsetMax() - glm::vec2(0, 20));
  expectRect(r.canvasRect(), 446, 250, 170, 80);
}

TEST_F(LayoutTest, ScreenPointsConvertBothWays) {
  engine::Screen::setSize(2064, 1200);
  // Two pixels a unit: x is 200 / 2 = 100, and 100 px down from the top is 50 units, so y is 600 -
  // 50 = 550.
  const glm::vec2 c = engine::Canvas::screenToCanvas({200, 100}); // from the top-left
  EXPECT_NEAR(c.x, 100, 1e-4f);
  EXPECT_NEAR(c.y, 550, 1e-4f);
  const glm::vec2 back = engine::Canvas::canvasToScreen(c);
  EXPECT_NEAR(back.x, 200, 1e-3f);
  EXPECT_NEAR(back.y, 100, 1e-3f);
}

} // namespace
