/*
 * Checks the list of quads that the UI system produces for drawing: their pixel positions, order,
 * textures, colours and clip windows. Every test puts images or labels under one stretched panel,
 * builds the list and inspects it without a GL context. The last test goes one step further and
 * composes the list into a bitmap in software, then reads pixels back. Quad positions count y down
 * from the top, unlike the canvas rectangles they come from.
 */
#include "UiFixture.h"

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SoftwareCompositor.h"
#include "engine/ui/UiSystem.h"

namespace {

// Nothing is stepped here: build() reads the objects as they stand, so a change to a component
// must show in the very next list.
struct OverlayTest : UiFixture {
  engine::UiSystem ui;
  engine::Panel* panel = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    engine::GameObject& p = e.createObject("Panel", &canvas->transform());
    engine::ensureRect(p).stretch();
    panel = &p.addComponent<engine::Panel>();
  }
  engine::OverlayList build() {
    engine::OverlayList out;
    ui.buildOverlay(e, out);
    return out;
  }
};

TEST_F(OverlayTest, QuadsSitInPixelsFromTheTopLeftInDrawingOrder) {
  engine::Screen::setSize(2064, 1200);
  auto& back = box("Back", {0, 0}, {100, 50}, {0, 0}, &panel->gameObject()).addComponent<engine::Image>();
  // Moves the rectangle's lower-left corner onto the canvas corner. It covers 100 x 50 units, or
  // 200 x 100 px, so its top is at 1200 - 100 = 1100.
  engine::ensureRect(back.gameObject()).setPivot({0, 0});
  back.color = {1, 0, 0, 1};
  auto& front = box("Front", {1, 1}, {10, 10}, {-5, -5}, &panel->gameObject()).addComponent<engine::Image>();
  front.setIcon("star");
  const engine::OverlayList q = build();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].min, glm::vec2(0, 1100));
  EXPECT_EQ(q[0].max, glm::vec2(200, 1200));
  EXPECT_EQ(q[0].texture, nullptr);
  EXPECT_EQ(q[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(q[1].min, glm::vec2(2064 - 20, 0));
  ASSERT_NE(q[1].texture, nullptr); // the star, painted at its 20 px size
  EXPECT_EQ(q[1].texture->width(), 20);
}

// A quarter fill of a 200 unit bar is 50 px wide and uses only the first quarter of the texture,
// so the picture is cut and not squeezed. A fill of 0 yields no quad at all.
TEST_F(OverlayTest, HorizontalFillCutsThePictureFromTheLeft) {
  auto& bar = box("Bar", {0.5f, 0.5f}, {200, 20}, {0, 0}, &panel->gameObject()).addComponent<engine::Image>();
  bar.setFillMethod(engine::Image::FillMethod::Horizontal);
  bar.setFillAmount(0.25f);
  engine::OverlayList q = build();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].max.x - q[0].min.x, 50);
  EXPECT_FLOAT_EQ(q[0].uvMax.x, 0.25f);
  bar.setFillAmount(0);
  EXPECT_TRUE(build().empty());
}

TEST_F(OverlayTest, HiddenPanelsAndTransparentGroupsDrawNothing) {
  box("Dot", {0.5f, 0.5f}, {20, 20}, {0, 0}, &panel->gameObject()).addComponent<engine::Image>();
  EXPECT_EQ(build().size(), 1u);
  // Opacity set on the rectangle carries down to the image inside it, whose quad comes out at half
  // alpha.
  engine::ensureRect(panel->gameObject()).setAlpha(0.5f);
  EXPECT_FLOAT_EQ(build()[0].color.w, 0.5f);
  panel->setAlpha(0);
  EXPECT_TRUE(build().empty());
  // Restored first, so that the next empty list is due to the disabled panel alone.
  panel->setAlpha(1);
  panel->setEnabled(false);
  EXPECT_TRUE(build().empty());
}

TEST_F(OverlayTest, MaskedQuadsCarryTheWindowAsScissor) {
  engine::GameObject& window = box("Window", {0, 0}, {300, 100}, {0, 0}, &panel->gameObject());
  engine::ensureRect(window).setPivot({0, 0});
  window.addComponent<engine::RectMask>();
  box("Item", {0.5f, 0.5f}, {50, 50}, {0, 0}, &window).addComponent<engine::Image>();
  const engine::OverlayList q = build();
  ASSERT_EQ(q.size(), 1u);
  // The clip is x, y, width, height with y from the top: a 100 px high window at the bottom of a
  // 600 px screen starts at 500. The quad carries it even though the item lies fully inside the
  // window.
  EXPECT_EQ(q[0].clip, glm::ivec4(0, 500, 300, 100));
}

TEST_F(OverlayTest, PanelBackgroundsAreNineSlicesReachingOutForTheShadow) {
  box("Card", {0.5f, 0.5f}, {400, 300}, {0, 0}, &panel->gameObject()).addComponent<engine::Image>().setIcon("panel");
  const engine::OverlayList q = build();
  // One card becomes a 3 x 3 grid of quads sharing a single texture. The card itself spans x 316
  // to 716 and y 150 to 450, which the shadow has to exceed.
  ASSERT_EQ(q.size(), 9u);
  EXPECT_LT(q.front().min.x, 316.0f); // the shadow reaches beyond the card's left edge
  EXPECT_GT(q.back().max.y, 450.0f);
  for (const auto& quad : q) EXPECT_EQ(quad.texture, q.front().texture);
}

TEST_F(OverlayTest, LabelsShrinkToFitTheirBoxAndFollowTheirAlignment) {
  auto& label = box("Title", {0.5f, 0.5f}, {100, 40}, {0, 0}, &panel->gameObject()).addComponent<engine::Label>();
  label.setText("A rather long title");
  label.fontSize = 30;
  label.alignment = engine::Label::Align::Left;
  const engine::OverlayList q = build();
  // Text needs a system font; without one there is no quad to measure, so the test is skipped.
  if (q.empty()) GTEST_SKIP() << "no font on this machine";
  ASSERT_EQ(q.size(), 1u);
  // The 100 x 40 box spans x 466 to 566. Left alignment pins the start of the text to 466, and the
  // other limits allow half a pixel for rounding.
  EXPECT_FLOAT_EQ(q[0].min.x, 466);
  EXPECT_LE(q[0].max.x, 566.5f);
  EXPECT_LE(q[0].max.y - q[0].min.y, 40.5f);
}

TEST_F(OverlayTest, EveryIconNamePaints) {
  const char* names[] = {"star", "star_lost", "stars0", "stars3", "lock", "switch_on", "switch_off", "scheme_arrows",
                         "scheme_tilt_selected", "scheme_wheel", "arrow_left", "arrow_down", "pedal_gas", "pedal_brake",
                         "gear_switch", "gear_r", "camera", "music_on", "music_off", "sound_on", "sound_off", "play",
                         "pause", "restart", "home", "next", "levels", "close", "settings", "car", "circle",
                         "steering_wheel"};
  // One image is reused for all names, so each setIcon must replace the picture painted before it.
  auto& img = box("Icon", {0.5f, 0.5f}, {64, 64}, {0, 0}, &panel->gameObject()).addComponent<engine::Image>();
  for (const char* n : names) {
    img.setIcon(n);
    const engine::OverlayList q = build();
    ASSERT_EQ(q.size(), 1u) << n;
    ASSERT_NE(q[0].texture, nullptr) << n;
    int opaque = 0;
    const auto& px = q[0].texture->pixels();
    // Starts at the fourth byte and steps by four to read the alpha channel only. More than 64 *
    // 64 / 20 = 204 pixels, about 5 % of the icon, must be mostly opaque.
    for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 128;
    EXPECT_GT(opaque, 64 * 64 / 20) << n; // something visible was painted
  }
  img.setIcon("no_such_icon"); // logged once, drawn as a plain rectangle
  const engine::OverlayList q = build();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].texture, nullptr);
}

} // namespace

namespace {

TEST_F(OverlayTest, AComposedFrameShowsAPanelsColourInsideItsRectangleOnly) {
  engine::Screen::setSize(400, 300);
  auto& card = box("Card", {0.5f, 0.5f}, {400, 300}, {0, 0}, &panel->gameObject()).addComponent<engine::Image>();
  card.setIcon("panel");
  card.color = {0.2f, 0.6f, 1.0f, 1.0f};
  box("Title", {0.5f, 0.8f}, {300, 60}, {0, 0}, &card.gameObject()).addComponent<engine::Label>("PAUSED");
  // The same size as the screen set above, so quad positions are bitmap pixels.
  engine::Bitmap frame(400, 300);
  engine::compositeOverlay(build(), frame);
  // The canvas is shown at 400 / 1032 px a unit: the card covers about 155 x 116 px around the centre.
  const glm::vec4 inside = frame.at(200, 200);
  // Row 200 is near the card's lower edge at about 208, well below the title, so the card's plain
  // colour is read here.
  EXPECT_NEAR(inside.x, 0.2f, 0.02f);
  EXPECT_NEAR(inside.y, 0.6f, 0.02f);
  EXPECT_NEAR(inside.z, 1.0f, 0.02f);
  EXPECT_NEAR(frame.at(20, 20).w, 0.0f, 0.01f); // outside the card (and its shadow)
  int bright = 0; // the title's letters
  // The title's box lies about 35 px above the centre, inside this area. The card's red is 0.2, so
  // a red above 0.9 can only come from the letters.
  for (int y = 40; y < 120; ++y)
    for (int x = 110; x < 290; ++x) bright += frame.at(x, y).x > 0.9f;
  EXPECT_GT(bright, 100);
}

} // namespace
