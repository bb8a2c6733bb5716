// Paint of the car park: bay lines, dashed lane lines, direction arrows, the
// floor numbers on the floors and ramps, and the signs over the ramp mouths.
// Everything painted shares one look; its colour is in the vertex colours.
#include "world/CarParkBuild.h"
#include "world/CarParkLayout.h"

#include <cmath>
#include <string>

namespace world::carpark {
namespace {

constexpr glm::vec4 kWhite{0.93f, 0.93f, 0.9f, 1.0f};
constexpr glm::vec4 kYellow{0.98f, 0.78f, 0.12f, 1.0f};
constexpr float kLine = 0.12f;

std::string floorName(int k) { return "P" + std::to_string(k + 1); }

void bays(engine::Mesh& m, int k) {
  const float y = kFloorHeight[k];
  for (int i = 0; i < bayCount(k); ++i) {
    const Bay b = bay(k, i);
    const int slot = b.id % kBaysPerGap;
    const Rect& r = b.area;
    const float cx = r.centerX();
    // A line between neighbours; the row's last bay closes itself.
    paintRect(m, k, {cx, y, r.z0}, {kBayDepth, kLine}, 90.0f, kWhite);
    Bay next{};
    if (slot == kBaysPerGap - 1 || !findBay(k, b.id + 1, next)) paintRect(m, k, {cx, y, r.z1}, {kBayDepth, kLine}, 90.0f, kWhite);
  }
}

void laneLines(engine::Mesh& m, int k) {
  const float y = kFloorHeight[k];
  auto dashes = [&](glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    const glm::vec2 u = d / length;
    const float yaw = glm::degrees(std::atan2(u.x, u.y));
    for (float t = 1.0f; t + 1.5f < length; t += 4.0f) {
      const glm::vec2 c = from + u * (t + 0.75f);
      if (!onFloor(k, c.x, c.y) || blocked(k, c.x, c.y, 1.0f)) continue;
      paintRect(m, k, {c.x, y, c.y}, {kLine, 1.5f}, yaw, kYellow);
    }
  };
  for (int i = 0; i < 4; ++i) {
    const Rect& a = kLanes[static_cast<size_t>(i)].area;
    dashes({a.centerX(), a.z0}, {a.centerX(), a.z1});
  }
  for (size_t i = 4; i < kLanes.size(); ++i) {
    const Rect& a = kLanes[i].area;
    dashes({a.x0, a.centerZ()}, {a.x1, a.centerZ()});
  }
}

// Arrows along the aisles show the way round to the ramps; numbers say where the ramps go.
void arrowsAndNumbers(engine::Mesh& m, int k) {
  const float y = kFloorHeight[k];
  const Rect& s = kRampStrip;
  const float up = (s.z0 + s.centerZ()) / 2, down = (s.z1 + s.centerZ()) / 2; // keep right: up on the south half
  const bool top = k == kFloors - 1;
  // Aisle arrows: toward the cross aisle by the ramp strip, from both sides.
  for (int i = 0; i < 4; ++i) {
    const Rect& a = kLanes[static_cast<size_t>(i)].area;
    for (const float z : {-21.5f, 2.5f, 44.0f}) {
      const float yaw = z < s.z0 ? 0.0f : 180.0f;
      const float x = a.centerX() + (yaw == 0.0f ? 1.4f : -1.4f);
      if (onFloor(k, x, z) && !blocked(k, x, z, 1.5f)) paintArrow(m, k, {x, y, z}, yaw, 2.6f, kWhite);
    }
  }
  // The floor's number, large, in the cross aisles.
  for (const glm::vec2 at : {glm::vec2{-12.0f, 16.0f}, glm::vec2{30.0f, 16.0f}, glm::vec2{16.0f, -31.0f},
                             glm::vec2{16.0f, 51.0f}})
    paintText(m, k, floorName(k), {at.x, y + 0.006f, at.y}, {1, 0, 0}, {0, 0, 1}, 2.2f, kWhite);
  // Paint on a ramp is laid out flat, then dropped onto the slope.
  engine::Mesh onRamp[2];
  // West landing: the way up (not from the top deck) and the way in from above.
  if (!top) {
    paintArrow(m, k, {s.x0 - 3.0f, y, up}, 90.0f, 2.6f, kWhite);
    paintText(onRamp[0], k, floorName(k + 1), {s.x0 + 3.5f, y, up}, {0, 0, -1}, {1, 0, 0}, 1.6f, kWhite);
    for (float x = s.x0 + 9.0f; x < s.x1 - 4.0f; x += 10.0f) {
      paintArrow(onRamp[0], k, {x, y, up}, 90.0f, 2.4f, kWhite);
      paintArrow(onRamp[0], k, {x + 5.0f, y, down}, 270.0f, 2.4f, kWhite);
    }
  }
  // East landing: the way down (not on the ground floor).
  if (k > 0) {
    paintArrow(m, k, {s.x1 + 3.0f, y, down}, 270.0f, 2.6f, kWhite);
    paintText(onRamp[1], k, floorName(k - 1), {s.x1 - 3.5f, y, down}, {0, 0, 1}, {-1, 0, 0}, 1.6f, kWhite);
  }
  for (int i = 0; i < 2; ++i) {
    const int ramp = i == 0 ? k : k - 1;
    if (onRamp[i].vertices.empty()) continue;
    for (auto& v : onRamp[i].vertices) v.position.y = rampHeight(ramp, v.position.x) + 0.008f;
    onRamp[i].markChanged();
    m.merge(onRamp[i]);
  }
}

// A sign over a ramp mouth: a dark casing with a face in the colour of the floor it leads to, its
// number and UP or DOWN. Seen from behind (a car coming the other way) it is the casing's plain back,
// not a bare coloured box.
void rampSign(Build& b, int lightFloor, int toFloor, glm::vec3 centre, glm::vec3 facing, const std::string& word) {
  engine::Mesh& m = b.mesh(Look::Paint);
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), facing)) * -1.0f;
  const glm::vec3 up{0.0f, 0.32f, 0.0f};
  const auto box = [&](glm::vec3 half, float from, float to, glm::vec4 tint) {
    const glm::vec3 a = centre + facing * from - half - up, c = centre + facing * to + half + up;
    litBox(m, lightFloor, glm::min(a, c), glm::max(a, c), 1.0f, false, tint);
  };
  constexpr glm::vec4 kCasing{0.4f, 0.41f, 0.43f, 1.0f};
  box(right * 1.6f, -0.06f, 0.05f, kCasing);
  box(right * 1.54f, 0.05f, 0.06f, floorColor(toFloor));
  paintText(m, lightFloor, word + " " + floorName(toFloor), centre + facing * 0.07f, right, {0, 1, 0}, 0.34f,
            glm::vec4(1));
}

void signs(Build& b) {
  const Rect& s = kRampStrip;
  for (int k = 0; k + 1 < kFloors; ++k) {
    // West mouth on floor k: up to k + 1, hung under the lintel, read by a car driving east.
    const float westY = kFloorHeight[k] + kCeilingHeight[k] - 0.4f;
    rampSign(b, k, k + 1, {s.x0 - 0.1f, westY, (s.z0 + s.centerZ()) / 2}, {-1, 0, 0}, "UP");
    // East mouth on floor k + 1: down to k, read by a car driving west. The open top deck has its painted
    // number only, as there is no ceiling to hang a sign from.
    if (k + 2 < kFloors)
      rampSign(b, k + 1, k, {s.x1 + 0.1f, kFloorHeight[k + 1] + kCeilingHeight[k + 1] - 0.4f, (s.z1 + s.centerZ()) / 2},
               {1, 0, 0}, "DOWN");
  }
}

} // namespace

glm::vec4 floorColor(int floor) {
  static constexpr glm::vec4 colours[kFloors] = {
      {0.86f, 0.22f, 0.18f, 1.0f}, {0.16f, 0.42f, 0.86f, 1.0f}, {0.14f, 0.62f, 0.32f, 1.0f}, {0.95f, 0.62f, 0.08f, 1.0f}};
  return colours[floor < 0 ? 0 : floor >= kFloors ? kFloors - 1 : floor];
}

void buildPaint(Build& b) {
  engine::Mesh& m = b.mesh(Look::Paint);
  for (int k = 0; k < kFloors; ++k) {
    bays(m, k);
    laneLines(m, k);
    arrowsAndNumbers(m, k);
  }
  signs(b);
}

} // namespace world::carpark
