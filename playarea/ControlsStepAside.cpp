#include "playarea/ControlsStepAside.h"

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "playarea/PlayArea.h"
#include "vehicle/controls/ControlLayout.h"
#include "world/Course.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

/// The marker's glowing ring (its outer radius, m) and the star floating over it (its half size).
constexpr float kRingRadius = 1.5f;
constexpr float kStarHeight = 2.0f;
constexpr float kStarHalf = 0.45f;
constexpr int kRingPoints = 12;
/// Nearer than this to the lens (m) a shape is cut off.
constexpr float kNear = 0.1f;

/// A flat shape in the world, as the screen shows it.
ControlsStepAside::Outline project(const engine::Camera& lens, const std::vector<glm::vec3>& world) {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  auto depth = [&](glm::vec3 p) { return lens.worldToScreenPoint(p, w, h).z; };
  auto canvas = [&](glm::vec3 p) {
    const glm::vec3 px = lens.worldToScreenPoint(p, w, h);
    return engine::Canvas::screenToCanvas({px.x, static_cast<float>(h) - px.y});
  };
  ControlsStepAside::Outline out;
  // The part in front of the lens: the view's depth is affine in the world, so an edge that
  // crosses the near plane is cut where its depth is the plane's.
  for (size_t i = 0; i < world.size(); ++i) {
    const glm::vec3 a = world[i], b = world[(i + 1) % world.size()];
    const float da = depth(a), db = depth(b);
    if (da > kNear) out.push_back(canvas(a));
    if ((da > kNear) != (db > kNear)) out.push_back(canvas(a + (b - a) * ((kNear - da) / (db - da))));
  }
  return out;
}

} // namespace

const std::array<const char*, 7> ControlsStepAside::kControls{
    vehicle::layout::kGas,   vehicle::layout::kBrake,      vehicle::layout::kSteerLeft, vehicle::layout::kSteerRight,
    vehicle::layout::kWheel, vehicle::layout::kTiltCentre, "GearSwitch"};

std::vector<ControlsStepAside::Outline> ControlsStepAside::targetOnScreen(const engine::Camera& lens) {
  const PlayArea* pa = PlayArea::instance;
  if (!pa || pa->GameOver) return {};
  std::vector<Outline> out;
  const int c = pa->CurrentCheckPoint;
  if (c >= 0 && c < static_cast<int>(pa->CheckPoint.size())) {
    const glm::vec3 at = pa->CheckPoint[static_cast<size_t>(c)]->transform().position();
    std::vector<glm::vec3> ring;
    for (int i = 0; i < kRingPoints; ++i) {
      const float a = static_cast<float>(i) * glm::two_pi<float>() / kRingPoints;
      ring.push_back(at + kRingRadius * glm::vec3(std::cos(a), 0.0f, std::sin(a)));
    }
    out.push_back(project(lens, ring));
    // The star turns: a square across the line of sight stands for it.
    const glm::vec3 star = at + glm::vec3(0.0f, kStarHeight, 0.0f);
    const glm::vec3 side = lens.transform().right() * kStarHalf, up = glm::vec3(0.0f, kStarHalf, 0.0f);
    out.push_back(project(lens, {star - side - up, star + side - up, star + side + up, star - side + up}));
  } else if (pa->ParkingPlace) {
    const engine::Transform& bay = pa->ParkingPlace->transform();
    const glm::vec2 half = world::kBaySize * 0.5f;
    out.push_back(project(lens, {bay.transformPoint({-half.x, 0.0f, -half.y}), bay.transformPoint({half.x, 0.0f, -half.y}),
                                 bay.transformPoint({half.x, 0.0f, half.y}), bay.transformPoint({-half.x, 0.0f, half.y})}));
  }
  std::erase_if(out, [](const Outline& o) { return o.empty(); });
  return out;
}

bool ControlsStepAside::overlaps(const Outline& outline, const engine::Rect& rect) {
  if (outline.empty()) return false;
  // Separating axes: the rectangle's two and every edge's normal.
  constexpr float kFar = std::numeric_limits<float>::max();
  auto apart = [&](glm::vec2 axis) {
    float lo = kFar, hi = -kFar;
    for (glm::vec2 p : outline) {
      lo = std::min(lo, glm::dot(p, axis));
      hi = std::max(hi, glm::dot(p, axis));
    }
    float rlo = kFar, rhi = -kFar;
    for (glm::vec2 p : {rect.min(), rect.max(), glm::vec2(rect.xMin(), rect.yMax()), glm::vec2(rect.xMax(), rect.yMin())}) {
      rlo = std::min(rlo, glm::dot(p, axis));
      rhi = std::max(rhi, glm::dot(p, axis));
    }
    return hi < rlo || rhi < lo;
  };
  if (apart({1.0f, 0.0f}) || apart({0.0f, 1.0f})) return false;
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 edge = outline[(i + 1) % outline.size()] - outline[i];
    if (glm::dot(edge, edge) > 1e-8f && apart({-edge.y, edge.x})) return false;
  }
  return true;
}

void ControlsStepAside::findControls() {
  for (size_t i = 0; i < kControls.size(); ++i) m_controls[i].object = engine().findIncludingInactive(kControls[i]);
  m_found = true;
}

bool ControlsStepAside::steppingAside(const char* name) const {
  for (size_t i = 0; i < kControls.size(); ++i)
    if (std::strcmp(kControls[i], name) == 0) return m_controls[i].aside;
  return false;
}

void ControlsStepAside::lateUpdate() {
  if (!m_found) findControls();
  const engine::Camera* lens = engine::Camera::active(engine());
  const std::vector<Outline> target = lens ? targetOnScreen(*lens) : std::vector<Outline>{};
  // Eased on real time: the course card and the pause hold the game's clock, not the view.
  const float dt = engine().time().unscaledDeltaTime();
  const float step = 1.0f - std::exp(-kFadeRate * dt);
  for (Entry& entry : m_controls) {
    if (!entry.object) continue;
    engine::RectTransform& rect = engine::ensureRect(*entry.object);
    if (!entry.object->activeInHierarchy()) { // shown again, it is whole
      entry.aside = false;
      rect.setAlpha(1.0f);
      continue;
    }
    engine::Rect r = rect.canvasRect();
    r.x -= kMargin;
    r.y -= kMargin;
    r.width += 2.0f * kMargin;
    r.height += 2.0f * kMargin;
    entry.aside = std::any_of(target.begin(), target.end(), [&r](const Outline& o) { return overlaps(o, r); });
    const float goal = entry.aside ? kFadedAlpha : 1.0f;
    rect.setAlpha(rect.alpha() + (goal - rect.alpha()) * step);
  }
}
