/*
 * Paints the driving screens' pictograms by name. paintDrivingIcon checks the name against kNames,
 * then picks a branch that layers shapes from back to front, so later calls cover earlier ones.
 * Most drawing goes through a Pen in fractions of the icon, with y pointing down; custom shapes
 * convert to pixels with pen.at and pen.len, because Bitmap::fill hands out pixel positions. The
 * gear knob works on the bitmap's width and height directly.
 */
#include "engine/ui/DrivingIcons.h"

#include "engine/ui/IconPen.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

using glm::vec2;
using glm::vec4;
using namespace iconpen;

// A name must be listed here to be painted, and it needs a branch of its own as well: an unhandled
// "view_" name would be drawn as view_incar, and any other as the trophy.
constexpr std::array<std::string_view, 18> kNames{
    "view_chase", "view_rear", "view_side", "view_top", "view_incar", "rewind",   "crash",    "turn_around", "parking",
    "controls",   "more_games", "submodes", "stopwatch", "flag",      "trophy",   "gear_knob", "show_me",    "rate"};

const vec4 kGlass = rgb(0xFFFFFF, 0.85f);

// A car seen from above, nose up: the pictogram every view icon is built on.
void carFromAbove(Pen& pen, vec2 c, vec4 ink) {
  pen.rect(c, {0.14f, 0.25f}, 0.07f, ink);
  pen.rect(c + vec2(0.0f, -0.075f), {0.1f, 0.055f}, 0.025f, kGlass);
  pen.rect(c + vec2(0.0f, 0.15f), {0.09f, 0.035f}, 0.015f, kGlass);
}

// Where the camera stands and which way it looks: a dot with a soft cone.
void cameraMark(Pen& pen, vec2 at, vec2 towards, vec4 ink) {
  // The two points must differ, as a zero vector has no direction to normalize. For view_chase d
  // is (0, -1) and side is (1, 0), so the cone runs from (0.5, 0.88) to (0.63, 0.66) and (0.37,
  // 0.66). The dot is painted after it and covers its tip.
  const vec2 d = glm::normalize(towards - at);
  const vec2 side{-d.y, d.x};
  pen.poly({at, at + d * 0.22f + side * 0.13f, at + d * 0.22f - side * 0.13f}, vec4(glm::vec3(ink), 0.45f));
  pen.circle(at, 0.085f, ink);
  pen.circle(at, 0.036f, kGlass);
}

// The car keeps its nose up in each view that shows it from above, and moves off centre to make
// room for the camera: below it for view_chase, above it for view_rear, to its left for view_side.
void view(Pen& pen, std::string_view name) {
  if (name == "view_chase") {
    carFromAbove(pen, {0.5f, 0.37f}, kInk);
    cameraMark(pen, {0.5f, 0.88f}, {0.5f, 0.37f}, kInk);
  } else if (name == "view_rear") {
    carFromAbove(pen, {0.5f, 0.63f}, kInk);
    cameraMark(pen, {0.5f, 0.12f}, {0.5f, 0.63f}, kInk);
  } else if (name == "view_side") {
    carFromAbove(pen, {0.64f, 0.5f}, kInk);
    cameraMark(pen, {0.14f, 0.5f}, {0.64f, 0.5f}, kInk);
  } else if (name == "view_top") {
    carFromAbove(pen, {0.5f, 0.5f}, kInk);
    for (const vec2 corner : {vec2{0.17f, 0.17f}, vec2{0.83f, 0.17f}, vec2{0.17f, 0.83f}, vec2{0.83f, 0.83f}}) {
      // The sign points each bracket's arms towards the middle. Corner (0.83, 0.17) gives (-0.13,
      // 0.13), so its arms end at (0.7, 0.17) and (0.83, 0.3).
      const vec2 in = glm::sign(vec2(0.5f) - corner) * 0.13f;
      pen.line(corner, corner + vec2(in.x, 0.0f), 0.055f, kInk);
      pen.line(corner, corner + vec2(0.0f, in.y), 0.055f, kInk);
    }
  } else { // view_incar: the windscreen and the wheel, as the driver sees them
    pen.polyOutline({{0.2f, 0.16f}, {0.8f, 0.16f}, {0.9f, 0.5f}, {0.1f, 0.5f}}, 0.06f, kInk);
    wheelGlyph(pen, {0.5f, 0.82f}, 0.26f, kInk);
  }
}

void burst(Pen& pen) {
  std::vector<vec2> pts;
  for (int i = 0; i < 16; ++i) {
    // Steps of an eighth of pi, starting straight up; alternating radii turn the 16 corners into 8
    // spikes.
    const float a = static_cast<float>(i) * 0.3926991f - 1.5707963f;
    const float r = i % 2 == 0 ? 0.47f : 0.31f;
    pts.push_back(vec2(0.5f) + vec2(std::cos(a), std::sin(a)) * r);
  }
  std::vector<vec2> shadow = pts;
  // The shadow is the same outline moved down, and is painted first so the burst covers all but
  // its lower rim.
  for (vec2& q : shadow) q.y += 0.025f;
  pen.poly(shadow, kShadow);
  pen.poly(pts, kRed);
  pen.polyOutline(pts, 0.035f, kWhite);
  pen.line({0.5f, 0.3f}, {0.5f, 0.56f}, 0.1f, kWhite);
  pen.circle({0.5f, 0.69f}, 0.055f, kWhite);
}

void uTurn(Pen& pen) {
  badge(pen, kOrange);
  const vec2 c{0.5f, 0.44f};
  const float r = 0.13f;
  pen.b.fill(
      [pc = pen.at(c), pr = pen.len(r), t = pen.len(0.035f)](vec2 p) {
        // Taking the larger of two distances keeps only what lies inside both shapes, here the
        // ring and the half plane above its centre.
        const float d = sdf::ring(sdf::circle(p, pc, pr), t);
        return std::max(d, p.y - pc.y); // the upper half only
      },
      kWhite);
  // The legs start at the arc's two ends, x = 0.5 + 0.13 and 0.5 - 0.13. The left one is short
  // because the arrowhead takes over from y = 0.54.
  pen.line({0.63f, 0.44f}, {0.63f, 0.74f}, 0.07f, kWhite);
  pen.line({0.37f, 0.44f}, {0.37f, 0.55f}, 0.07f, kWhite);
  pen.poly({{0.25f, 0.54f}, {0.49f, 0.54f}, {0.37f, 0.72f}}, kWhite);
}

// The gear lever's knob: ribbed, with a notch pointing at the letter it selects.
void gearKnob(Bitmap& b) {
  const float w = static_cast<float>(b.width), h = static_cast<float>(b.height);
  // The body sits right of the middle, from 0.16 to 0.96 of the width, which leaves the left strip
  // for the notch.
  const vec2 c{w * 0.56f, h * 0.5f};
  const vec2 half{w * 0.4f, h * 0.44f};
  const float r = std::min(half.x, half.y) * 0.45f;
  b.fill([=](vec2 p) { return sdf::roundRect(p, c + vec2(0, h * 0.03f), half, r); }, kShadow, 3.0f);
  b.fill([=](vec2 p) { return sdf::roundRect(p, c, half, r); }, rgb(0xECEFF1));
  // The outline is measured in pixels, not fractions, so it stays equally thin at any size. The
  // inset of 1.5 exceeds its half thickness of 1.2, which keeps it within the body.
  b.fill([=](vec2 p) { return sdf::ring(sdf::roundRect(p, c, half - vec2(1.5f), r), 1.2f); }, rgb(0x90A4AE));
  for (int i = -1; i <= 1; ++i) {
    const float y = c.y + static_cast<float>(i) * h * 0.11f;
    b.fill([=](vec2 p) { return sdf::capsule(p, {c.x - half.x * 0.55f, y}, {c.x + half.x * 0.55f, y}, h * 0.018f); },
           rgb(0x78909C));
  }
  const std::vector<vec2> notch{{w * 0.02f, c.y}, {c.x - half.x + 1.0f, c.y - h * 0.09f},
                                {c.x - half.x + 1.0f, c.y + h * 0.09f}};
  // Painted last, in the body's colour, so it hides the outline where its base reaches one pixel
  // into the knob.
  b.fill([&](vec2 p) { return sdf::polygon(p, notch); }, rgb(0xECEFF1));
}

void smallSign(Pen& pen, std::string_view name) {
  if (name == "stopwatch") { // white, for tinting: light on the dark clock, blue on the results
    pen.rect({0.5f, 0.16f}, {0.08f, 0.045f}, 0.02f, kWhite);
    pen.line({0.5f, 0.2f}, {0.5f, 0.28f}, 0.06f, kWhite);
    pen.line({0.72f, 0.3f}, {0.78f, 0.24f}, 0.07f, kWhite);
    pen.ring({0.5f, 0.58f}, 0.28f, 0.08f, kWhite);
    pen.line({0.5f, 0.58f}, {0.5f, 0.4f}, 0.07f, kWhite);
    pen.line({0.5f, 0.58f}, {0.63f, 0.64f}, 0.07f, kWhite);
  } else if (name == "flag") {
    pen.line({0.26f, 0.14f}, {0.26f, 0.9f}, 0.07f, kInk);
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col) {
        // The squares are 0.12 by 0.11 apart and their half sizes slightly more than half of that,
        // so neighbours overlap a little and leave no seam.
        const vec2 cell{0.36f + 0.12f * static_cast<float>(col), 0.22f + 0.11f * static_cast<float>(row)};
        pen.rect(cell, {0.061f, 0.056f}, 0.0f, (row + col) % 2 == 0 ? kInk : kWhite);
      }
    pen.polyOutline({{0.3f, 0.165f}, {0.78f, 0.165f}, {0.78f, 0.575f}, {0.3f, 0.575f}}, 0.03f, kInk);
  } else { // trophy
    // The handles are full rings centred on the cup's upper corners; the cup, painted next, hides
    // their inner parts.
    pen.ring({0.27f, 0.32f}, 0.09f, 0.05f, kGoldEdge);
    pen.ring({0.73f, 0.32f}, 0.09f, 0.05f, kGoldEdge);
    pen.poly({{0.27f, 0.16f}, {0.73f, 0.16f}, {0.68f, 0.46f}, {0.5f, 0.58f}, {0.32f, 0.46f}}, kGold);
    pen.polyOutline({{0.27f, 0.16f}, {0.73f, 0.16f}, {0.68f, 0.46f}, {0.5f, 0.58f}, {0.32f, 0.46f}}, 0.04f, kGoldEdge);
    pen.rect({0.5f, 0.66f}, {0.045f, 0.08f}, 0.01f, kGoldEdge);
    pen.rect({0.5f, 0.82f}, {0.18f, 0.06f}, 0.03f, kGoldEdge);
  }
}

} // namespace

bool isDrivingIconName(std::string_view name) {
  for (std::string_view n : kNames)
    if (n == name) return true;
  return false;
}

// For an unknown name the bitmap is left untouched, so a caller can go on to try another painter.
bool paintDrivingIcon(Bitmap& b, std::string_view name) {
  if (!isDrivingIconName(name)) return false;
  Pen pen(b);
  if (name.starts_with("view_")) {
    view(pen, name);
  } else if (name == "rewind") {
    badge(pen, kBlue);
    pen.poly({{0.52f, 0.3f}, {0.52f, 0.7f}, {0.26f, 0.5f}}, kWhite);
    // This arrow's tip at 0.5 reaches just past the first one's base at 0.52, so the two join up.
    pen.poly({{0.76f, 0.3f}, {0.76f, 0.7f}, {0.5f, 0.5f}}, kWhite);
  } else if (name == "crash") {
    burst(pen);
  } else if (name == "turn_around") {
    uTurn(pen);
  } else if (name == "parking") {
    pen.rect({0.5f, 0.53f}, {0.42f, 0.42f}, 0.12f, kShadow);
    pen.rect({0.5f, 0.5f}, {0.42f, 0.42f}, 0.12f, kBlue);
    pen.text("P", {0.5f, 0.5f}, 0.6f, kWhite);
  } else if (name == "controls") {
    badge(pen, kBlue);
    wheelGlyph(pen, {0.5f, 0.5f}, 0.24f, kWhite);
  } else if (name == "more_games") {
    badge(pen, rgb(0x9B51E0));
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        pen.rect({0.39f + 0.22f * static_cast<float>(i), 0.39f + 0.22f * static_cast<float>(j)}, {0.085f, 0.085f},
                 0.03f, kWhite);
  } else if (name == "submodes") {
    badge(pen, kBlue);
    for (int i = 0; i < 3; ++i) {
      // The rows fall at 0.35, 0.5 and 0.65, centred on the badge.
      const float y = 0.35f + 0.15f * static_cast<float>(i);
      pen.circle({0.33f, y}, 0.04f, kWhite);
      pen.line({0.43f, y}, {0.7f, y}, 0.07f, kWhite);
    }
  } else if (name == "show_me") {
    // A steering wheel turning by itself: the car drives the way for you.
    badge(pen, kGreen);
    wheelGlyph(pen, {0.5f, 0.5f}, 0.2f, kWhite);
    pen.b.fill(
        [c = pen.at({0.5f, 0.5f}), r = pen.len(0.31f), t = pen.len(0.025f)](vec2 p) {
          // c.x - p.x is negative to the right of the centre, so only the right half of the ring
          // remains.
          return std::max(sdf::ring(sdf::circle(p, c, r), t), c.x - p.x);
        },
        kWhite);
    pen.poly({{0.73f, 0.64f}, {0.87f, 0.64f}, {0.8f, 0.77f}}, kWhite);
  } else if (name == "rate") {
    badge(pen, kOrange);
    const float pi = 3.1415927f;
    std::vector<vec2> pts;
    for (int i = 0; i < 10; ++i) {
      const float a = -pi / 2 + static_cast<float>(i) * pi / 5;
      // Five tips at 0.25 alternate with inner corners at 0.11. The centre is a little low because
      // a star reaches further up than down: it spans about 0.27 to 0.72.
      pts.push_back(vec2(0.5f, 0.52f) + vec2(std::cos(a), std::sin(a)) * (i % 2 == 0 ? 0.25f : 0.11f));
    }
    pen.poly(pts, kWhite);
  } else if (name == "gear_knob") {
    gearKnob(b);
  } else {
    smallSign(pen, name);
  }
  return true;
}

} // namespace engine
