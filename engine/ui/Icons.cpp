/*
 * Turns an icon name and a pixel size into a newly painted bitmap by layering distance-function
 * shapes from back to front, so a later shape covers an earlier one. paintIcon() checks the name,
 * clamps the size and calls paint(), which offers the name to the driving and aid painters before
 * its own chain of names. The glyph helpers draw through a Pen in unit coordinates with y down,
 * while shapes that stretch with their rectangle work in pixels. paintNineSlice() is a separate
 * route that derives its bitmap size from a corner radius.
 */
#include "engine/ui/Icons.h"

#include "engine/core/Log.h"
#include "engine/ui/AidIcons.h"
#include "engine/ui/DrivingIcons.h"
#include "engine/ui/IconPen.h"
#include "engine/ui/TextRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

namespace engine {
namespace {

using glm::vec2;
using glm::vec4;
using namespace iconpen;

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first angle is
// -90 degrees, which is straight up because y grows downward, so the star stands on two tips.
std::vector<vec2> starPoints(vec2 c, float outer, float inner) {
  std::vector<vec2> p;
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float r = (i % 2 == 0) ? outer : inner;
    p.push_back(c + vec2(std::cos(a), std::sin(a)) * r);
  }
  return p;
}

// The centre and radius are in the pen's own units, so a pen with scale 1 can pass pixels. The
// shadow goes first, 6% of the radius lower, so only its lower edge shows under the gold face.
void star(Pen& pen, vec2 c, float r, bool filled) {
  const auto pts = starPoints(c, r, r * 0.45f);
  if (filled) {
    pen.poly(starPoints(c + vec2(0, r * 0.06f), r, r * 0.45f), kShadow);
    pen.poly(pts, kGold);
    pen.polyOutline(pts, r * 0.1f, kGoldEdge);
  } else {
    pen.poly(pts, rgb(0xFFFFFF, 0.18f));
    pen.polyOutline(pts, r * 0.12f, kGrey);
  }
}

// With y down, a positive angle turns the arrow clockwise: at 90 degrees the tip (0.74, 0.5) moves
// to (0.5, 0.74) and points down.
void arrowGlyph(Pen& pen, float angleRad, vec4 col) {
  // A chevron-headed arrow pointing right, turned by angle about the centre.
  const auto rot = [&](vec2 p) {
    const vec2 d = p - vec2(0.5f);
    return vec2(0.5f) + vec2(d.x * std::cos(angleRad) - d.y * std::sin(angleRad),
                             d.x * std::sin(angleRad) + d.y * std::cos(angleRad));
  };
  pen.poly({rot({0.28f, 0.43f}), rot({0.52f, 0.43f}), rot({0.52f, 0.3f}), rot({0.74f, 0.5f}), rot({0.52f, 0.7f}),
            rot({0.52f, 0.57f}), rot({0.28f, 0.57f})},
           col);
}

void speakerGlyph(Pen& pen, bool on) {
  pen.poly({{0.27f, 0.42f}, {0.37f, 0.42f}, {0.5f, 0.3f}, {0.5f, 0.7f}, {0.37f, 0.58f}, {0.27f, 0.58f}}, kWhite);
  if (on) {
    // Negative distances are inside the shape, so taking the larger of the ring and c.x + 1 - p.x
    // keeps just the part right of the centre, as a sound wave. The value t is half the band's
    // thickness, as in Pen::ring, and both it and the radius are already in pixels.
    pen.b.fill(
        [c = pen.at({0.5f, 0.5f}), r = pen.len(0.12f), t = pen.len(0.025f)](vec2 p) {
          const float d = sdf::ring(sdf::circle(p, c, r), t);
          return p.x < c.x + 1.0f ? std::max(d, c.x + 1.0f - p.x) : d;
        },
        kWhite);
    pen.b.fill(
        [c = pen.at({0.5f, 0.5f}), r = pen.len(0.21f), t = pen.len(0.025f)](vec2 p) {
          const float d = sdf::ring(sdf::circle(p, c, r), t);
          return p.x < c.x + 1.0f ? std::max(d, c.x + 1.0f - p.x) : d;
        },
        kWhite);
  }
}

// The stems stand at x 0.45 and 0.69, just inside the right edges of the heads (0.46 and 0.70), so
// the shapes join without a gap.
void noteGlyph(Pen& pen) {
  pen.circle({0.38f, 0.66f}, 0.08f, kWhite);
  pen.circle({0.62f, 0.6f}, 0.08f, kWhite);
  pen.line({0.45f, 0.66f}, {0.45f, 0.3f}, 0.05f, kWhite);
  pen.line({0.69f, 0.6f}, {0.69f, 0.25f}, 0.05f, kWhite);
  pen.line({0.45f, 0.31f}, {0.69f, 0.25f}, 0.09f, kWhite);
}

// Must be drawn after the glyph it crosses out, or the glyph would cover it.
void offSlash(Pen& pen) {
  pen.line({0.26f, 0.26f}, {0.74f, 0.74f}, 0.1f, kRed);
}

// Eight thick spokes 45 degrees apart form the teeth; the disc then hides all but their ends. The
// round spoke ends reach 1.19 r, so r = 0.22 covers about 0.26. The caller paints the centre hole.
void gearCog(Pen& pen, vec2 c, float r, vec4 col) {
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785398f;
    pen.line(c, c + vec2(std::cos(a), std::sin(a)) * r, r * 0.38f, col);
  }
  pen.circle(c, r * 0.78f, col);
}

void schemeButton(Pen& pen, std::string_view kind, bool selected) {
  const vec4 face = selected ? kGreen : rgb(0xECEFF1);
  const vec4 ink = selected ? kWhite : kDarkGrey;
  pen.rect({0.5f, 0.53f}, {0.45f, 0.45f}, 0.14f, kShadow);
  pen.rect({0.5f, 0.5f}, {0.45f, 0.45f}, 0.14f, face);
  // The outline follows a box shrunk by 2t and is t thick to either side, so it lies wholly inside
  // the face: with half size 0.45 and t 0.02 it runs from 0.39 to 0.43 from the centre.
  if (selected) pen.b.fill([c = pen.at({0.5f, 0.5f}), h = vec2(pen.len(0.45f)), r = pen.len(0.14f), t = pen.len(0.02f)](vec2 p) {
    return sdf::ring(sdf::roundRect(p, c, h - vec2(t * 2.0f), r), t);
  }, kWhite);
  if (kind == "arrows") {
    pen.poly({{0.16f, 0.5f}, {0.42f, 0.3f}, {0.42f, 0.7f}}, ink);
    pen.poly({{0.84f, 0.5f}, {0.58f, 0.3f}, {0.58f, 0.7f}}, ink);
  } else if (kind == "tilt") {
    // A phone turned a little, with a curved arrow.
    const float a = -0.35f;
    // Pen::rect cannot turn, so the four corners are rotated by hand and drawn as a polygon. The
    // angle of -0.35 radians leans the phone about 20 degrees counter-clockwise.
    std::vector<vec2> body;
    for (vec2 q : {vec2{-0.14f, -0.24f}, vec2{0.14f, -0.24f}, vec2{0.14f, 0.24f}, vec2{-0.14f, 0.24f}})
      body.push_back(vec2(0.5f, 0.52f) + vec2(q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a)));
    pen.poly(body, ink);
    pen.circle(vec2(0.5f, 0.52f) + vec2(-0.18f * std::sin(-a), 0.18f * std::cos(a)), 0.025f, face);
    // Keeps just the top cap of a circle: pixels lower than 0.55 r above the centre are cut away,
    // which here leaves what is above y = 0.322.
    pen.b.fill([c = pen.at({0.5f, 0.52f}), r = pen.len(0.36f), t = pen.len(0.02f)](vec2 p) {
      const float d = sdf::ring(sdf::circle(p, c, r), t);
      return std::max(d, p.y - (c.y - r * 0.55f));
    }, ink);
  } else {
    // Any kind other than "arrows" and "tilt" ends up here, not just "wheel".
    wheelGlyph(pen, {0.5f, 0.5f}, 0.3f, ink);
  }
}

void pedal(Pen& pen, bool gas) {
  // A tall gas pedal and a wide brake pedal: ribbed rubber on a metal rim, named.
  const vec2 half = gas ? vec2{0.3f, 0.46f} : vec2{0.45f, 0.34f};
  pen.rect({0.5f, 0.53f}, half, 0.09f, kShadow);
  pen.rect({0.5f, 0.5f}, half, 0.09f, rgb(0x90A4AE));
  pen.rect({0.5f, 0.5f}, half - vec2(0.04f), 0.07f, rgb(0x37474F));
  const int ribs = gas ? 5 : 3;
  // The ribs run between these two heights, leaving the foot of the pedal free for the word. For
  // gas they go from 0.16 to 0.70 in steps of 0.135, with the text centred at 0.83. The division
  // by ribs - 1 below needs at least two ribs.
  const float top = 0.5f - half.y + 0.12f, bottom = 0.5f + half.y - 0.26f;
  for (int i = 0; i < ribs; ++i) {
    const float y = top + (bottom - top) * static_cast<float>(i) / static_cast<float>(ribs - 1);
    pen.line({0.5f - half.x + 0.1f, y}, {0.5f + half.x - 0.1f, y}, 0.045f, rgb(0x546E7A));
  }
  pen.text(gas ? "GAS" : "BRAKE", {0.5f, 0.5f + half.y - 0.13f}, gas ? 0.13f : 0.12f, kWhite);
}

// A lit value of 1 colours D and 2 colours R; any other value leaves both dark. The letters come
// last so that they stay on top of the coloured half.
void gearSwitch(Pen& pen, int lit) {
  // A vertical pill, D at the top, R at the bottom; the lit half is coloured.
  pen.rect({0.5f, 0.52f}, {0.24f, 0.46f}, 0.2f, kShadow);
  pen.rect({0.5f, 0.5f}, {0.24f, 0.46f}, 0.2f, rgb(0x37474F));
  if (lit == 1) pen.rect({0.5f, 0.28f}, {0.19f, 0.19f}, 0.16f, kGreen);
  if (lit == 2) pen.rect({0.5f, 0.72f}, {0.19f, 0.19f}, 0.16f, kOrange);
  pen.text("D", {0.5f, 0.28f}, 0.22f, kWhite);
  pen.text("R", {0.5f, 0.72f}, 0.22f, kWhite);
}

void onOffSwitch(Bitmap& b, bool on) {
  // Stretches with its rectangle: a pill with a knob and the word.
  const float w = static_cast<float>(b.width), h = static_cast<float>(b.height);
  // Both limits keep the pill inside the bitmap whatever its proportions. At 100 x 40, r is
  // min(18, 25) = 18 and the half width is min(48, 41.4) = 41.4, so an "on" knob is centred at x =
  // 73.4.
  const float r = std::min(h * 0.45f, w * 0.25f);
  const vec2 c{w * 0.5f, h * 0.5f};
  const vec2 half{std::min(w * 0.48f, r * 2.3f), r};
  b.fill([=](vec2 p) { return sdf::roundRect(p, c + vec2(0, r * 0.08f), half, r); }, kShadow);
  b.fill([=](vec2 p) { return sdf::roundRect(p, c, half, r); }, on ? kGreen : kGrey);
  const vec2 knob = on ? vec2(c.x + half.x - r, c.y) : vec2(c.x - half.x + r, c.y);
  b.fill([=](vec2 p) { return sdf::circle(p, knob, r * 0.82f); }, kWhite);
  Bitmap word = TextRenderer::instance().render(on ? "ON" : "OFF", std::max(4, static_cast<int>(r * 0.85f)), true);
  if (!word.empty()) {
    // Centres the word in the part of the pill the knob leaves free, nudged a quarter radius
    // towards the knob. At 100 x 40, "ON" is centred at x = 36.5. If the text renders empty, the
    // switch is still drawn, without a word.
    const float tx = on ? c.x - half.x + (2.0f * half.x - 2.0f * r) * 0.5f + r * 0.25f : c.x + half.x - (2.0f * half.x - 2.0f * r) * 0.5f - r * 0.25f;
    b.blit(word, static_cast<int>(std::lround(tx - static_cast<float>(word.width) * 0.5f)),
           static_cast<int>(std::lround(c.y - static_cast<float>(word.height) * 0.5f)), kWhite);
  }
}

void carSide(Bitmap& b) {
  // A small hatchback seen from the side, facing right; it stretches with its rectangle.
  const float w = static_cast<float>(b.width), h = static_cast<float>(b.height);
  // Maps fractions of the width and height to pixels separately, so the body stretches with the
  // rectangle. The wheel radius takes the smaller of two limits, so the wheels stay round: at 200
  // x 100 it is min(22, 20) = 20.
  const auto P = [&](float u, float v) { return vec2(u * w, v * h); };
  const float wheelR = std::min(w * 0.11f, h * 0.2f);
  b.fill([=](vec2 p) { return sdf::roundRect(p, P(0.5f, 0.9f), vec2(w * 0.46f, h * 0.05f), h * 0.05f); },
         rgb(0x000000, 0.25f), 3.0f);
  const std::vector<vec2> body = {P(0.03f, 0.5f), P(0.2f, 0.45f), P(0.34f, 0.12f), P(0.7f, 0.12f), P(0.84f, 0.42f),
                                  P(0.97f, 0.5f), P(0.97f, 0.78f), P(0.03f, 0.78f)};
  // Subtracting from the distance grows the outline by 4% of the shorter side and rounds its
  // corners.
  b.fill([&](vec2 p) { return sdf::polygon(p, body) - std::min(w, h) * 0.04f; }, rgb(0xF2994A));
  const std::vector<vec2> glass1 = {P(0.25f, 0.44f), P(0.37f, 0.2f), P(0.5f, 0.2f), P(0.5f, 0.44f)};
  const std::vector<vec2> glass2 = {P(0.54f, 0.44f), P(0.54f, 0.2f), P(0.67f, 0.2f), P(0.78f, 0.44f)};
  b.fill([&](vec2 p) { return sdf::polygon(p, glass1); }, rgb(0x263238, 0.9f));
  b.fill([&](vec2 p) { return sdf::polygon(p, glass2); }, rgb(0x263238, 0.9f));
  b.fill([=](vec2 p) { return sdf::roundRect(p, P(0.93f, 0.55f), vec2(w * 0.03f, h * 0.04f), 2.0f); }, rgb(0xFFF3B0));
  for (float u : {0.24f, 0.76f}) {
    const vec2 c = P(u, 0.78f);
    b.fill([=](vec2 p) { return sdf::circle(p, c, wheelR); }, kInk);
    b.fill([=](vec2 p) { return sdf::circle(p, c, wheelR * 0.5f); }, rgb(0xB0BEC5));
  }
}

// The names paint() handles itself; driving and aid names are kept elsewhere. A name added here
// also needs a branch in paint(), otherwise it passes the check and comes back as an unpainted
// bitmap with no warning. The std::less<> comparator lets a string_view be looked up without
// building a string.
const std::set<std::string, std::less<>>& names() {
  static const std::set<std::string, std::less<>> n = {
      "star", "star_lost", "stars0", "stars1", "stars2", "stars3", "lock", "switch_on", "switch_off",
      "scheme_arrows", "scheme_tilt", "scheme_wheel", "scheme_arrows_selected", "scheme_tilt_selected",
      "scheme_wheel_selected", "arrow_left", "arrow_right", "arrow_up", "arrow_down", "pedal_gas", "pedal_brake",
      "gear_switch", "gear_d", "gear_r", "camera", "music_on", "music_off", "sound_on", "sound_off", "play", "pause",
      "restart", "home", "next", "levels", "close", "settings", "panel", "button", "white", "circle", "car", "steering_wheel"};
  return n;
}

// Expects a name that passed isIconName(): several branches test just a prefix and treat what
// follows as known. An unmatched name leaves the bitmap as it was.
void paint(Bitmap& b, std::string_view name) {
  if (paintDrivingIcon(b, name) || paintAidIcon(b, name)) return;
  Pen pen(b);
  if (name == "white") {
    // A constant distance of -10 puts every pixel well inside the shape, so the whole bitmap is
    // filled with no soft edge.
    b.fill([](vec2) { return -10.0f; }, kWhite);
  } else if (name == "star" || name == "star_lost") {
    star(pen, {0.5f, 0.53f}, 0.46f, name == "star");
  } else if (name.starts_with("stars")) {
    // Three stars in a row across the whole width, the middle one raised.
    const int filled = name.back() - '0';
    const float w = static_cast<float>(b.width), h = static_cast<float>(b.height);
    // Limited by height or width, whichever is tighter, so the row fits. At 320 x 100, r is
    // min(46, 50) = 46, with centres at x = 54.4, 160 and 265.6 and the outer stars at 88% of that
    // size.
    const float r = std::min(h * 0.46f, w / 6.4f);
    Pen row(b);
    // With origin 0 and scale 1 this pen takes plain pixels, so star() can draw outside the
    // centred square that the normal pen is confined to.
    row.origin = vec2(0.0f);
    row.s = 1.0f;
    for (int i = 0; i < 3; ++i) {
      const vec2 c{w * (0.5f + (static_cast<float>(i) - 1.0f) * 0.33f), h * 0.5f + (i == 1 ? -r * 0.05f : r * 0.05f)};
      star(row, c, i == 1 ? r : r * 0.88f, i < filled);
    }
  } else if (name == "lock") {
    pen.ring({0.5f, 0.38f}, 0.17f, 0.08f, kDarkGrey);
    pen.rect({0.5f, 0.66f}, {0.28f, 0.22f}, 0.06f, kShadow);
    pen.rect({0.5f, 0.64f}, {0.28f, 0.22f}, 0.06f, rgb(0xF2C94C));
    pen.circle({0.5f, 0.6f}, 0.06f, kDarkGrey);
    pen.line({0.5f, 0.62f}, {0.5f, 0.74f}, 0.05f, kDarkGrey);
  } else if (name == "switch_on" || name == "switch_off") {
    onOffSwitch(b, name == "switch_on");
  } else if (name.starts_with("scheme_")) {
    const bool sel = name.ends_with("_selected");
    // Drops the 7 characters of "scheme_", then the 9 of "_selected" if present:
    // "scheme_tilt_selected" becomes "tilt_selected" and then "tilt".
    std::string_view kind = name.substr(7);
    if (sel) kind = kind.substr(0, kind.size() - 9);
    schemeButton(pen, kind, sel);
  } else if (name.starts_with("arrow_")) {
    badge(pen, kBlue);
    // Angles are clockwise because y points down; whatever is not right, down or left is drawn
    // pointing up.
    const float a = name == "arrow_right" ? 0.0f : name == "arrow_down" ? 1.5707963f : name == "arrow_left" ? 3.1415927f : -1.5707963f;
    arrowGlyph(pen, a, kWhite);
  } else if (name == "pedal_gas" || name == "pedal_brake") {
    pedal(pen, name == "pedal_gas");
  } else if (name == "gear_switch" || name == "gear_d" || name == "gear_r") {
    gearSwitch(pen, name == "gear_d" ? 1 : name == "gear_r" ? 2 : 0);
  } else if (name == "camera") {
    badge(pen, kBlue);
    pen.rect({0.5f, 0.55f}, {0.22f, 0.15f}, 0.04f, kWhite);
    pen.rect({0.42f, 0.37f}, {0.08f, 0.04f}, 0.02f, kWhite);
    // Painted in the badge's blue, so it looks like a hole in the white body. It must change along
    // with the badge colour.
    pen.circle({0.5f, 0.55f}, 0.1f, kBlue);
    pen.circle({0.5f, 0.55f}, 0.06f, kWhite);
  } else if (name.starts_with("music_")) {
    badge(pen, name == "music_on" ? kBlue : kGrey);
    noteGlyph(pen);
    if (name == "music_off") offSlash(pen);
  } else if (name.starts_with("sound_")) {
    badge(pen, name == "sound_on" ? kBlue : kGrey);
    speakerGlyph(pen, name == "sound_on");
    if (name == "sound_off") offSlash(pen);
  } else if (name == "play") {
    badge(pen, kGreen);
    pen.poly({{0.4f, 0.3f}, {0.72f, 0.5f}, {0.4f, 0.7f}}, kWhite);
  } else if (name == "pause") {
    badge(pen, kBlue);
    pen.rect({0.4f, 0.5f}, {0.06f, 0.19f}, 0.03f, kWhite);
    pen.rect({0.6f, 0.5f}, {0.06f, 0.19f}, 0.03f, kWhite);
  } else if (name == "restart") {
    badge(pen, kOrange);
    pen.b.fill([c = pen.at({0.5f, 0.52f}), r = pen.len(0.19f), t = pen.len(0.035f)](vec2 p) {
      const float d = sdf::ring(sdf::circle(p, c, r), t);
      return std::max(d, -std::max(c.y - p.y, c.x - p.x) ); // open in the upper-left quarter
    }, kWhite);
    pen.poly({{0.22f, 0.5f}, {0.41f, 0.5f}, {0.31f, 0.36f}}, kWhite);
  } else if (name == "home") {
    badge(pen, kOrange);
    pen.poly({{0.5f, 0.24f}, {0.76f, 0.48f}, {0.24f, 0.48f}}, kWhite);
    pen.rect({0.5f, 0.6f}, {0.18f, 0.14f}, 0.02f, kWhite);
    // The door uses the badge's orange to look cut out of the wall.
    pen.rect({0.5f, 0.66f}, {0.05f, 0.08f}, 0.01f, kOrange);
  } else if (name == "next") {
    badge(pen, kGreen);
    pen.poly({{0.3f, 0.3f}, {0.52f, 0.5f}, {0.3f, 0.7f}}, kWhite);
    pen.poly({{0.5f, 0.3f}, {0.72f, 0.5f}, {0.5f, 0.7f}}, kWhite);
  } else if (name == "levels") {
    badge(pen, kBlue);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        pen.rect({0.34f + 0.16f * static_cast<float>(i), 0.34f + 0.16f * static_cast<float>(j)}, {0.055f, 0.055f}, 0.015f, kWhite);
  } else if (name == "close") {
    badge(pen, kRed);
    pen.line({0.35f, 0.35f}, {0.65f, 0.65f}, 0.09f, kWhite);
    pen.line({0.65f, 0.35f}, {0.35f, 0.65f}, 0.09f, kWhite);
  } else if (name == "settings") {
    badge(pen, kBlue);
    gearCog(pen, {0.5f, 0.5f}, 0.22f, kWhite);
    // The hole in the cog is a disc in the badge colour, so it has to follow gearCog(), whose own
    // disc fills the middle.
    pen.circle({0.5f, 0.5f}, 0.08f, kBlue);
  } else if (name == "steering_wheel") {
    // The on-screen wheel: a thick rim with grips, three spokes and a hub.
    pen.circle({0.5f, 0.52f}, 0.48f, kShadow);
    pen.ring({0.5f, 0.5f}, 0.4f, 0.13f, rgb(0x263238));
    // Twelve grips, 30 degrees apart, sit on the middle line of the rim, which spans radii 0.335
    // to 0.465.
    for (int i = 0; i < 12; ++i) {
      const float a = static_cast<float>(i) * 0.5235988f;
      pen.circle(vec2(0.5f) + vec2(std::cos(a), std::sin(a)) * 0.4f, 0.03f, rgb(0x37474F));
    }
    pen.ring({0.5f, 0.5f}, 0.46f, 0.015f, rgb(0x546E7A));
    // This glyph brings its own ring, from about 0.31 to 0.41, which covers the inner part of the
    // rim and grips. Its small hub disappears under the two discs that follow.
    wheelGlyph(pen, {0.5f, 0.5f}, 0.36f, rgb(0x455A64));
    pen.circle({0.5f, 0.5f}, 0.12f, rgb(0x263238));
    pen.circle({0.5f, 0.5f}, 0.07f, rgb(0x90A4AE));
  } else if (name == "circle") {
    pen.circle({0.5f, 0.5f}, 0.5f, kWhite);
  } else if (name == "car") {
    carSide(b);
  } else if (name == "panel" || name == "button") {
    // Fills the whole rectangle, with no shadow and with corners at 20% of the shorter side. The
    // one-pixel inset leaves room for the smoothed edge.
    const float w = static_cast<float>(b.width), h = static_cast<float>(b.height);
    const float r = std::min(w, h) * 0.2f;
    b.fill([=](vec2 p) { return sdf::roundRect(p, {w * 0.5f, h * 0.5f}, {w * 0.5f - 1, h * 0.5f - 1}, r); },
           name == "panel" ? kWhite : kGreen);
  }
}

} // namespace

bool isIconName(std::string_view name) {
  return names().count(name) > 0 || isDrivingIconName(name) || isAidIconName(name);
}

Bitmap paintIcon(std::string_view name, int width, int height) {
  static std::set<std::string, std::less<>> warned;
  if (!isIconName(name)) {
    // The insert succeeds just the first time a name is seen, so an icon requested again and again
    // logs one line.
    if (warned.insert(std::string(name)).second) logWarn("icon: no icon named \"{}\"; drawing a plain rectangle", name);
    return {};
  }
  // Sizes are clamped, not rejected: zero or negative becomes 1 and 3000 becomes 2048, so the
  // result can differ from the size asked for.
  Bitmap b(std::clamp(width, 1, 2048), std::clamp(height, 1, 2048));
  paint(b, name);
  return b;
}

// The name is not checked: anything but "panel" gets the thin button shadow. Both kinds have a
// white face, unlike the green "button" of paint().
NineSlice paintNineSlice(std::string_view name, int radius) {
  NineSlice n;
  radius = std::clamp(radius, 1, 256);
  const bool panel = name == "panel";
  const int shadow = panel ? std::max(2, radius / 2) : std::max(1, radius / 6);
  n.outset = shadow;
  n.border = radius + shadow;
  // Two borders plus the one pixel that stretches. A panel of radius 16 has shadow 8, border 24
  // and size 49; a button of the same radius has shadow 2, border 18 and size 37.
  const int size = 2 * n.border + 1;
  n.bitmap = Bitmap(size, size);
  const float c = static_cast<float>(size) * 0.5f;
  // Leaves the shadow's width free on each side. For the 49-pixel panel, c is 24.5 and half is
  // 16.5, so the face spans 8 to 41.
  const float half = c - static_cast<float>(shadow);
  const float r = static_cast<float>(radius);
  const float soft = static_cast<float>(shadow);
  // The soft shadow sits a little lower than the face.
  n.bitmap.fill([=](vec2 p) { return sdf::roundRect(p, {c, c + soft * 0.35f}, {half, half}, r); },
                rgb(0x000000, panel ? 0.35f : 0.3f), soft * 1.6f);
  n.bitmap.fill([=](vec2 p) { return sdf::roundRect(p, {c, c}, {half, half}, r); }, kWhite);
  return n;
}

} // namespace engine
