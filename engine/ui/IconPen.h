#pragma once
// The pen our procedural icons are painted with: the palette, unit-square
// drawing helpers and the round badge most icons sit on. Shared by the icon
// files so every icon keeps the same look.
#include "engine/ui/Bitmap.h"
#include "engine/ui/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace engine::iconpen {

using glm::vec2;
using glm::vec4;

inline vec4 rgb(int hex, float a = 1.0f) {
  return {static_cast<float>((hex >> 16) & 255) / 255.0f, static_cast<float>((hex >> 8) & 255) / 255.0f,
          static_cast<float>(hex & 255) / 255.0f, a};
}

inline const vec4 kWhite = rgb(0xFFFFFF);
inline const vec4 kInk = rgb(0x263238);
inline const vec4 kShadow = rgb(0x000000, 0.28f);
inline const vec4 kGold = rgb(0xFFC928);
inline const vec4 kGoldEdge = rgb(0xC98A00);
inline const vec4 kGreen = rgb(0x27AE60);
inline const vec4 kBlue = rgb(0x2F80ED);
inline const vec4 kOrange = rgb(0xF2994A);
inline const vec4 kRed = rgb(0xEB5757);
inline const vec4 kGrey = rgb(0x8A94A0);
inline const vec4 kDarkGrey = rgb(0x4F5B66);

// Paints in unit coordinates: a square of side `s` centred in the bitmap, y down.
struct Pen {
  Bitmap& b;
  vec2 origin;
  float s;

  Pen(Bitmap& bm) : b(bm) {
    s = static_cast<float>(std::min(bm.width, bm.height));
    origin = vec2((static_cast<float>(bm.width) - s) * 0.5f, (static_cast<float>(bm.height) - s) * 0.5f);
  }
  vec2 at(vec2 u) const { return origin + u * s; }
  float len(float u) const { return u * s; }

  static glm::vec4 box(vec2 lo, vec2 hi) { return {lo.x, lo.y, hi.x, hi.y}; }
  static glm::vec4 boxOf(const std::vector<vec2>& pts, float grow) {
    vec2 lo(1e9f), hi(-1e9f);
    for (vec2 q : pts) {
      lo = glm::min(lo, q);
      hi = glm::max(hi, q);
    }
    return box(lo - vec2(grow), hi + vec2(grow));
  }
  void circle(vec2 c, float r, vec4 col) {
    const vec2 pc = at(c);
    const float pr = len(r);
    b.fill([=](vec2 p) { return sdf::circle(p, pc, pr); }, col, 1.0f, box(pc - vec2(pr), pc + vec2(pr)));
  }
  void ring(vec2 c, float r, float t, vec4 col) {
    const vec2 pc = at(c);
    const float pr = len(r), pt = len(t) * 0.5f;
    b.fill([=](vec2 p) { return sdf::ring(sdf::circle(p, pc, pr), pt); }, col, 1.0f,
           box(pc - vec2(pr + pt), pc + vec2(pr + pt)));
  }
  void rect(vec2 c, vec2 half, float r, vec4 col) {
    const vec2 pc = at(c), ph = half * s;
    const float pr = len(r);
    b.fill([=](vec2 p) { return sdf::roundRect(p, pc, ph, pr); }, col, 1.0f, box(pc - ph, pc + ph));
  }
  void line(vec2 a, vec2 z, float width, vec4 col) {
    const vec2 pa = at(a), pz = at(z);
    const float hw = len(width) * 0.5f;
    b.fill([=](vec2 p) { return sdf::capsule(p, pa, pz, hw); }, col, 1.0f, box(glm::min(pa, pz) - vec2(hw), glm::max(pa, pz) + vec2(hw)));
  }
  void poly(std::vector<vec2> pts, vec4 col) {
    for (vec2& q : pts) q = at(q);
    const glm::vec4 bounds = boxOf(pts, 0.0f);
    b.fill([pts](vec2 p) { return sdf::polygon(p, pts); }, col, 1.0f, bounds);
  }
  void polyOutline(std::vector<vec2> pts, float width, vec4 col) {
    for (vec2& q : pts) q = at(q);
    const float hw = len(width) * 0.5f;
    const glm::vec4 bounds = boxOf(pts, hw);
    b.fill([pts, hw](vec2 p) { return sdf::ring(sdf::polygon(p, pts), hw); }, col, 1.0f, bounds);
  }
  // Text centred on a unit point, `height` the letter size in units.
  void text(std::string_view t, vec2 c, float height, vec4 col) {
    Bitmap g = TextRenderer::instance().render(t, std::max(4, static_cast<int>(len(height))), true);
    if (g.empty()) return;
    const vec2 corner = at(c) - vec2(static_cast<float>(g.width), static_cast<float>(g.height)) * 0.5f;
    b.blit(g, static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)), col);
  }
};

// A round badge with a soft shadow, the face colour given.
inline void badge(Pen& pen, vec4 face) {
  pen.circle({0.5f, 0.53f}, 0.46f, kShadow);
  pen.circle({0.5f, 0.5f}, 0.45f, face);
  pen.ring({0.5f, 0.5f}, 0.42f, 0.03f, rgb(0xFFFFFF, 0.35f));
}

// A steering wheel: rim, hub and three spokes.
inline void wheelGlyph(Pen& pen, vec2 c, float r, vec4 col) {
  pen.ring(c, r, r * 0.28f, col);
  pen.circle(c, r * 0.22f, col);
  pen.line(c, c + vec2(-r * 0.9f, -r * 0.05f), r * 0.2f, col);
  pen.line(c, c + vec2(r * 0.9f, -r * 0.05f), r * 0.2f, col);
  pen.line(c, c + vec2(0.0f, r * 0.9f), r * 0.2f, col);
}

} // namespace engine::iconpen
