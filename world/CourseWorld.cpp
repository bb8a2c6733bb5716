/*
 * Answers plan-geometry questions about the car park, with world x and z held as the x and y of a
 * glm::vec2. Floor queries scan the deck and ramp lists in order and stop at the first match,
 * except the height lookup, which compares decks. Box tests build both axes from planForward, so
 * they share one yaw convention.
 */
#include "world/CourseWorld.h"

#include <algorithm>
#include <cmath>

namespace world {

float CourseWorld::Ramp::heightAt(glm::vec2 p) const {
  // Position along the rising axis, 0 at the low end and 1 at the high end.
  float t = 0.0f;
  // With up (0,-1), y from 0 to 12 and heights 0 to 2, p.y = 3 gives t = 9/12 and height 1.5.
  if (up.x > 0.5f) t = (p.x - min.x) / (max.x - min.x);
  if (up.x < -0.5f) t = (max.x - p.x) / (max.x - min.x);
  if (up.y > 0.5f) t = (p.y - min.y) / (max.y - min.y);
  if (up.y < -0.5f) t = (max.y - p.y) / (max.y - min.y);
  t = std::clamp(t, 0.0f, 1.0f);
  return yLow + (yHigh - yLow) * t;
}

std::optional<float> CourseWorld::floorHeight(int floor) const {
  for (const auto& d : decks)
    if (d.floor == floor) return d.y;
  return std::nullopt;
}

std::optional<int> CourseWorld::floorAt(float y) const {
  std::optional<int> best;
  float bestY = -1e9f;
  // With decks at 0 and 3, y = 2.6 picks the upper and y = 2.4 the lower.
  for (const auto& d : decks)
    if (d.y <= y + 0.5f && d.y > bestY) {
      bestY = d.y;
      best = d.floor;
    }
  return best;
}

bool CourseWorld::onDeck(glm::vec2 p, int floor, float margin) const {
  // The margin shrinks each deck separately, so a point on the seam of two adjoining decks fails
  // any positive margin.
  for (const auto& d : decks)
    if (d.floor == floor && p.x >= d.min.x + margin && p.x <= d.max.x - margin && p.y >= d.min.y + margin &&
        p.y <= d.max.y - margin)
      return true;
  return false;
}

const CourseWorld::Ramp* CourseWorld::rampAt(glm::vec2 p, int floor) const {
  for (const auto& r : ramps)
    if ((r.lowerFloor == floor || r.lowerFloor + 1 == floor) && r.contains(p)) return &r;
  return nullptr;
}

std::optional<float> CourseWorld::surfaceAt(glm::vec2 p, int floor) const {
  // Ramps come first: where one overlaps a deck, its sloping height wins.
  if (const Ramp* r = rampAt(p, floor)) return r->heightAt(p);
  for (const auto& d : decks)
    if (d.floor == floor && p.x >= d.min.x && p.x <= d.max.x && p.y >= d.min.y && p.y <= d.max.y) return d.y;
  return std::nullopt;
}

glm::vec2 planForward(float yawDegrees) {
  const float r = glm::radians(yawDegrees);
  return {std::sin(r), std::cos(r)};
}

std::vector<glm::vec2> PlanBox::corners() const {
  const glm::vec2 f = planForward(yaw); // local +z
  const glm::vec2 rt{f.y, -f.x};        // local +x (yaw 0: +x)
  return {center + rt * half.x + f * half.y, center - rt * half.x + f * half.y, center - rt * half.x - f * half.y,
          center + rt * half.x - f * half.y};
}

bool PlanBox::contains(glm::vec2 p, float margin) const {
  const glm::vec2 f = planForward(yaw);
  const glm::vec2 rt{f.y, -f.x};
  const glm::vec2 d = p - center;
  return std::abs(glm::dot(d, rt)) <= half.x + margin && std::abs(glm::dot(d, f)) <= half.y + margin;
}

bool overlaps(const PlanBox& a, const PlanBox& b) {
  const auto ca = a.corners();
  const auto cb = b.corners();
  for (const PlanBox* box : {&a, &b}) {
    const glm::vec2 f = planForward(box->yaw);
    for (glm::vec2 axis : {f, glm::vec2(f.y, -f.x)}) {
      float amin = 1e9f, amax = -1e9f, bmin = 1e9f, bmax = -1e9f;
      for (auto p : ca) {
        amin = std::min(amin, glm::dot(p, axis));
        amax = std::max(amax, glm::dot(p, axis));
      }
      for (auto p : cb) {
        bmin = std::min(bmin, glm::dot(p, axis));
        bmax = std::max(bmax, glm::dot(p, axis));
      }
      // One separating axis settles it. Boxes that merely touch, such as spans 0..1 and 1..2,
      // don't overlap.
      if (amax <= bmin || bmax <= amin) return false;
    }
  }
  return true;
}

} // namespace world
