/*
 * Paints a course as a flat picture, turning plan metres into pixels with one shared transform.
 * The drawing function fills a bitmap, then hands it to a painter whose shapes take plan
 * coordinates, while its text calls take pixels. Nothing is sorted by depth: later calls cover
 * earlier ones, so the order runs from floor and building through obstacles, traffic and route to
 * bays, markers, start car and caption. One floor is chosen as the background, and things on other
 * floors still appear at their plan place, most of them dimmed or tinted. A finished map can then
 * be copied onto a larger sheet.
 */
#include "world/CourseMap.h"

#include "engine/ui/TextRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace world {
namespace {

using engine::Bitmap;
namespace sdf = engine::sdf;

// Both the bitmap height and the painter's transform add this, so the plan's top edge lands on row
// 26 and its bottom edge still fits.
constexpr int kCaption = 26; // pixels above the plan for the caption

// Route colour per floor, so a climb shows where it changes.
glm::vec4 floorColour(int floor) {
  // Floors without a case of their own, floor 4 among them, share the red.
  switch (floor) {
  case 1:
    return {0.15f, 0.45f, 0.95f, 1.0f};
  case 2:
    return {0.10f, 0.70f, 0.30f, 1.0f};
  case 3:
    return {0.60f, 0.25f, 0.85f, 1.0f};
  default:
    return {0.90f, 0.20f, 0.20f, 1.0f};
  }
}

// Holds references to the bitmap and the world, so both must outlive it.
class Painter {
public:
  Painter(Bitmap& b, const CourseWorld& w, float scale) : m_b(b), m_w(w), m_scale(scale) {}

  // Plan y grows northward but bitmap rows grow downward, hence planMax.y minus y. At scale 10, a
  // point 2 m east of planMin.x and 3 m south of planMax.y lands at (20, 26 + 30) = (20, 56).
  glm::vec2 px(glm::vec2 plan) const {
    return {(plan.x - m_w.planMin.x) * m_scale, static_cast<float>(kCaption) + (m_w.planMax.y - plan.y) * m_scale};
  }

  void box(const PlanBox& b, glm::vec4 colour, float outline = 0.0f) {
    std::vector<glm::vec2> pts;
    // Starts inside out, so the first corner sets both limits.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (auto c : b.corners()) {
      pts.push_back(px(c));
      lo = glm::min(lo, pts.back());
      hi = glm::max(hi, pts.back());
    }
    // The margin leaves room for the soft edge and for the half of an outline that lies outside
    // the corners.
    const glm::vec4 bounds(lo.x - 3, lo.y - 3, hi.x + 3, hi.y + 3);
    if (outline > 0.0f)
      m_b.fill([&](glm::vec2 p) { return sdf::ring(sdf::polygon(p, pts), outline / 2); }, colour, 1.0f, bounds);
    else
      m_b.fill([&](glm::vec2 p) { return sdf::polygon(p, pts); }, colour, 1.0f, bounds);
  }
  void rect(glm::vec2 lo, glm::vec2 hi, glm::vec4 colour) { box({(lo + hi) * 0.5f, (hi - lo) * 0.5f, 0.0f}, colour); }

  void line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 colour) {
    const glm::vec2 pa = px(a), pb = px(b);
    const glm::vec4 bounds(std::min(pa.x, pb.x) - width - 2, std::min(pa.y, pb.y) - width - 2,
                           std::max(pa.x, pb.x) + width + 2, std::max(pa.y, pb.y) + width + 2);
    m_b.fill([&](glm::vec2 p) { return sdf::capsule(p, pa, pb, width / 2); }, colour, 1.0f, bounds);
  }

  void disc(glm::vec2 at, float radiusPx, glm::vec4 colour) {
    const glm::vec2 c = px(at);
    m_b.fill([&](glm::vec2 p) { return sdf::circle(p, c, radiusPx); }, colour, 1.0f,
             {c.x - radiusPx - 2, c.y - radiusPx - 2, c.x + radiusPx + 2, c.y + radiusPx + 2});
  }

  // An arrow from its centre along a yaw, `length` metres long.
  void arrow(glm::vec2 at, float yaw, float length, glm::vec4 colour) {
    const glm::vec2 f = planForward(yaw);
    const glm::vec2 r{f.y, -f.x};
    const glm::vec2 tip = at + f * (length / 2);
    const glm::vec2 neck = at + f * (length * 0.05f);
    // Head width in metres, kept to at least 3 pixels so that small arrows stay readable. A 2.4 m
    // arrow at scale 10 gets max(1.08, 0.3) = 1.08 m, and its shaft is 1.08 * 0.35 * 10 = 3.78
    // pixels wide.
    const float w = std::max(length * 0.45f, 3.0f / m_scale);
    line(at - f * (length / 2), neck, std::max(2.0f, w * 0.35f * m_scale), colour);
    std::vector<glm::vec2> head{px(tip), px(neck + r * (w / 2)), px(neck - r * (w / 2))};
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (auto p : head) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    m_b.fill([&](glm::vec2 p) { return sdf::polygon(p, head); }, colour, 1.0f,
             {lo.x - 2, lo.y - 2, hi.x + 2, hi.y + 2});
  }

  void text(const std::string& s, glm::vec2 centrePx, int size, glm::vec4 colour) {
    auto& tr = engine::TextRenderer::instance();
    // Without a text renderer the map is still drawn, just without labels.
    if (!tr.available()) return;
    const Bitmap t = tr.render(s, size, true);
    if (t.empty()) return;
    m_b.blit(t, static_cast<int>(centrePx.x) - t.width / 2, static_cast<int>(centrePx.y) - t.height / 2, colour);
  }
  void textAt(const std::string& s, int x, int y, int size, glm::vec4 colour) {
    auto& tr = engine::TextRenderer::instance();
    if (!tr.available()) return;
    const Bitmap t = tr.render(s, size, true, 0.0f);
    if (!t.empty()) m_b.blit(t, x, y, colour);
  }

  float scale() const { return m_scale; }

private:
  Bitmap& m_b;
  const CourseWorld& m_w;
  float m_scale;
};

// Floors the course uses, for the plan's background: the start's and every marker's and the bay's.
int mainFloor(const CourseMapInput& in, const CourseWorld& w) {
  // A start height that matches no floor falls through to the first marker's floor, and without
  // markers to floor 1.
  if (in.start)
    if (auto f = w.floorAt(in.start->position.y)) return *f;
  return in.course && !in.course->markers.empty() ? in.course->markers.front().floor : 1;
}

} // namespace

engine::Bitmap drawCourseMap(const CourseMapInput& in, const CourseWorld& w, float s) {
  const int width = static_cast<int>(std::ceil((w.planMax.x - w.planMin.x) * s));
  const int height = kCaption + static_cast<int>(std::ceil((w.planMax.y - w.planMin.y) * s));
  Bitmap b(width, height);
  // Every pixel is made opaque dark grey first, which leaves the caption strip a plain background.
  for (size_t i = 0; i < b.rgba.size(); i += 4) {
    b.rgba[i] = b.rgba[i + 1] = b.rgba[i + 2] = 40;
    b.rgba[i + 3] = 255;
  }
  Painter p(b, w, s);
  p.rect(w.planMin, w.planMax, {0.16f, 0.17f, 0.19f, 1.0f});
  // The floor the course starts on, lighter; ramps hatched darker with their climb arrow.
  const int floor = mainFloor(in, w);
  for (const auto& d : w.decks)
    if (d.floor == floor) p.rect(d.min, d.max, {0.80f, 0.80f, 0.78f, 1.0f});
  for (size_t i = 0; i < w.ramps.size(); ++i) {
    const auto& r = w.ramps[i];
    // Stacked ramps share their plan, so the first one stands for all of them.
    if (i == 0) {
      p.rect(r.min, r.max, {0.55f, 0.56f, 0.60f, 1.0f});
      // Turns the climb direction into a yaw, with x deciding first: up (1, 0) gives 90, up (0,
      // -1) gives 180. The arrow is 40% of the ramp's x extent, at most 10 m: 20 m gives 8 m, 30 m
      // gives 10 m.
      p.arrow((r.min + r.max) * 0.5f,
              r.up.x > 0.5f    ? 90.0f
              : r.up.x < -0.5f ? 270.0f
              : r.up.y > 0     ? 0.0f
                               : 180.0f,
              std::min(10.0f, (r.max.x - r.min.x) * 0.4f), {0.35f, 0.36f, 0.40f, 1.0f});
    }
  }
  for (const PlanBox& solid : worldSolidsOn(w, floor)) p.box(solid, {0.25f, 0.25f, 0.27f, 1.0f});
  // With no course the map ends here, so a start or route in the input is not drawn either.
  if (!in.course) {
    p.textAt(in.caption + "  (no course)", 4, 3, 16, {1, 0.4f, 0.4f, 1});
    return b;
  }
  const Course& c = *in.course;

  // Obstacles: parked cars blue-grey, cones and barriers orange, drawn dimmer off the start floor.
  for (const auto& o : c.objects) {
    const float k = o.where.floor == floor ? 1.0f : 0.55f;
    switch (o.kind) {
    case CourseObjectKind::ParkedCar:
      p.box({o.where.at, parkedCarSize(o.model) * 0.5f, o.yaw}, {0.42f * k, 0.50f * k, 0.62f * k, 1.0f});
      break;
    case CourseObjectKind::Cone:
      // At least 2 pixels in radius, or cones would vanish at small scales.
      p.disc(o.where.at, std::max(2.0f, kConeRadius * s * 1.4f), {1.0f * k, 0.45f * k, 0.05f, 1});
      break;
    case CourseObjectKind::Barrier:
      p.box({o.where.at, {o.length / 2, 0.3f}, o.yaw}, {1.0f * k, 0.45f * k, 0.05f, 1.0f});
      break;
    case CourseObjectKind::Arrow:
      p.arrow(o.where.at, o.yaw, 2.4f, {1, 1, 1, 0.9f});
      break;
    // Left to the bay loop further down, which paints over the route.
    case CourseObjectKind::ParkingPlace:
      break;
    }
  }
  for (const auto& t : c.traffic) {
    glm::vec2 prev = t.start.at;
    for (auto q : t.route) {
      p.line(prev, q, 2.0f, {0.95f, 0.25f, 0.25f, 0.8f});
      prev = q;
    }
    // The loop closes on the first route point, not on the spot where the car starts.
    if (t.loop && !t.route.empty()) p.line(prev, t.route.front(), 2.0f, {0.95f, 0.25f, 0.25f, 0.5f});
    p.box({t.start.at, {0.9f, 2.05f}, t.yaw}, {0.85f, 0.15f, 0.15f, 1.0f});
    p.arrow(t.start.at, t.yaw, 2.6f, {1, 1, 1, 1});
    if (t.trigger) p.box({*t.trigger, t.triggerSize * 0.5f, 0.0f}, {0.95f, 0.25f, 0.25f, 1.0f}, 2.0f);
  }

  // The planned route, coloured by floor.
  if (in.route)
    for (const auto& leg : in.route->legs)
      for (size_t i = 1; i < leg.size(); i += 2) {
        // Each line spans two steps of the leg, and the min keeps the last one within it. Six
        // points give 0-2, 2-4 and 4-5; an empty or single-point leg draws nothing.
        const size_t j = std::min(leg.size() - 1, i + 1);
        p.line(leg[i - 1].at, leg[j].at, std::max(2.0f, s * 0.35f), floorColour(leg[i].floor));
      }

  for (const auto* bay : c.bays()) {
    p.box(bayBox(*bay), {0.15f, 0.85f, 1.0f, 0.55f});
    p.box(bayBox(*bay), {0.3f, 0.95f, 1.0f, 1.0f}, 2.0f);
    // Heading 0 draws no arrow. A negative heading is drawn as yaw 0, which a plain 0 could not
    // express.
    if (bay->heading != 0)
      p.arrow(bay->where.at, bay->heading < 0 ? 0.0f : static_cast<float>(bay->heading), kBaySize.y * 0.6f,
              {1, 1, 1, 1});
    if (bay->where.floor != floor)
      p.text(fmt::format("P{}", bay->where.floor), p.px(bay->where.at + glm::vec2(0.0f, -3.6f)), 11,
             floorColour(bay->where.floor));
  }

  // The 7 pixel minimum keeps the numbers legible. At scale 10 the radius is 13 and the text size
  // 16.
  const float r = std::max(7.0f, 1.3f * s);
  for (size_t i = 0; i < c.markers.size(); ++i) {
    const CoursePoint& m = c.markers[i];
    p.disc(m.at, r + 1.5f, {0.1f, 0.1f, 0.1f, 1.0f});
    p.disc(m.at, r, m.floor == floor ? glm::vec4(1.0f, 0.82f, 0.1f, 1.0f) : floorColour(m.floor));
    p.text(std::to_string(i + 1), p.px(m.at), static_cast<int>(r * 1.3f), {0.08f, 0.08f, 0.08f, 1.0f});
  }

  if (in.start) {
    // The plan's y is the world's z; height only served to pick the floor.
    const glm::vec2 at{in.start->position.x, in.start->position.z};
    // A dark rim first: the white car alone hardly shows on the pale floor of the plan.
    p.box({at, {1.1f, 2.25f}, in.start->yaw}, {0.08f, 0.08f, 0.1f, 1.0f});
    // Each half size is 0.25 m less than the rim's, leaving an even border.
    p.box({at, {0.85f, 2.0f}, in.start->yaw}, {1.0f, 1.0f, 1.0f, 1.0f});
    p.arrow(at, in.start->yaw, 3.0f, {0.1f, 0.6f, 0.1f, 1.0f});
  }
  p.textAt(in.caption, 4, 3, 16, {1, 1, 1, 1});
  return b;
}

// Overwrites all four channels, alpha included, without blending. Pixels falling outside the sheet
// are skipped, so x0 and y0 may be negative or the map may overhang.
void pasteMap(engine::Bitmap& sheet, const engine::Bitmap& map, int x0, int y0) {
  for (int y = 0; y < map.height; ++y)
    for (int x = 0; x < map.width; ++x) {
      const int sx = x0 + x, sy = y0 + y;
      if (sx < 0 || sy < 0 || sx >= sheet.width || sy >= sheet.height) continue;
      for (int k = 0; k < 4; ++k)
        sheet.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(sheet.width) + static_cast<size_t>(sx)) * 4 +
                   static_cast<size_t>(k)] =
            map.rgba[(static_cast<size_t>(y) * static_cast<size_t>(map.width) + static_cast<size_t>(x)) * 4 +
                     static_cast<size_t>(k)];
    }
}

} // namespace world
