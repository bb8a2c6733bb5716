#include "playarea/GuideArrow.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "playarea/PlayArea.h"
#include "vehicle/VehicleController.h"
#include "world/CarCamera.h"
#include "world/CarParkLayout.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

namespace cp = world::carpark;

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Safety yellow that glows a little, on a dark rim that stands out on grey concrete.
const glm::vec4 kYellow{1.0f, 0.80f, 0.08f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 0.96f, 1.0f};
const glm::vec4 kRim{0.07f, 0.07f, 0.08f, 1.0f};
constexpr float kGlow = 0.55f;

// A flat convex piece (points in the xz plane) raised between y0 and y1; each face is
// added in both windings so it shows whichever way the renderer culls.
void prism(engine::Mesh& m, const std::vector<glm::vec2>& outline, float y0, float y1, glm::vec4 color) {
  const auto face = [&m, color](const std::vector<glm::vec3>& pts, glm::vec3 normal) {
    for (int side = 0; side < 2; ++side) {
      const auto base = static_cast<uint32_t>(m.vertices.size());
      for (const glm::vec3& p : pts) {
        engine::Vertex v;
        v.position = p;
        v.normal = side == 0 ? normal : -normal;
        v.color = color;
        m.vertices.push_back(v);
      }
      for (uint32_t i = 1; i + 1 < pts.size(); ++i) {
        if (side == 0)
          m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
        else
          m.indices.insert(m.indices.end(), {base, base + i + 1, base + i});
      }
    }
  };
  std::vector<glm::vec3> top, bottom;
  for (glm::vec2 p : outline) {
    top.emplace_back(p.x, y1, p.y);
    bottom.emplace_back(p.x, y0, p.y);
  }
  face(top, {0, 1, 0});
  face(bottom, {0, -1, 0});
  glm::vec2 centre(0.0f);
  for (glm::vec2 p : outline) centre += p;
  centre /= static_cast<float>(outline.size());
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    glm::vec3 n(b.y - a.y, 0.0f, a.x - b.x);
    if (glm::dot(glm::vec2(n.x, n.z), (a + b) * 0.5f - centre) < 0.0f) n = -n;
    face({{a.x, y0, a.y}, {b.x, y0, b.y}, {b.x, y1, b.y}, {a.x, y1, a.y}}, glm::normalize(n));
  }
}

// The arrow's pieces pointing along +z, grown by `grow` metres all round.
void arrowShape(engine::Mesh& m, float grow, float y0, float y1, glm::vec4 shaftColor, glm::vec4 headColor) {
  constexpr float kShaftHalf = 0.13f, kHeadHalf = 0.36f;
  constexpr float kTail = -0.42f, kNeck = 0.02f, kTip = 0.50f;
  const float g = grow;
  prism(m, {{-kShaftHalf - g, kTail - g}, {kShaftHalf + g, kTail - g}, {kShaftHalf + g, kNeck + 0.01f}, {-kShaftHalf - g, kNeck + 0.01f}},
        y0, y1, shaftColor);
  // The head's rim grows more along its slanted sides than at the back edge, so it reads even.
  prism(m, {{-kHeadHalf - 1.6f * g, kNeck - g}, {kHeadHalf + 1.6f * g, kNeck - g}, {0.0f, kTip + 1.8f * g}}, y0, y1,
        headColor);
}

float wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees - 180.0f;
}

bool insideCarPark(glm::vec3 p) {
  return cp::kFootprint.contains(p.x, p.z) && p.y > cp::kFloorHeight.front() - 2.0f &&
         p.y < cp::kFloorHeight.back() + 4.0f;
}

} // namespace

glm::vec3 GuideArrow::wayPoint(glm::vec3 from, glm::vec3 to) {
  if (!insideCarPark(from) || !insideCarPark(to)) return to;
  const cp::Rect& strip = cp::kRampStrip;
  const float midZ = strip.centerZ();
  const glm::vec3 westEnd{strip.x0 - 2.0f, 0.0f, midZ};
  const glm::vec3 eastEnd{strip.x1 + 2.0f, 0.0f, midZ};
  // On a ramp: drive on to its end toward the target's height.
  if (strip.contains(from.x, from.z)) {
    if (to.y > from.y + 1.0f) return {eastEnd.x, from.y, eastEnd.z};
    if (to.y < from.y - 1.0f) return {westEnd.x, from.y, westEnd.z};
    return to;
  }
  const int here = cp::nearestFloor(from.y), there = cp::nearestFloor(to.y);
  if (here == there) return to;
  // Ramps climb eastward: up is entered at the west end, down at the east end.
  glm::vec3 foot = there > here ? westEnd : eastEnd;
  foot.y = cp::kFloorHeight[static_cast<std::size_t>(here)];
  // Right at the foot, point on up (or down) the ramp rather than circling the spot.
  const glm::vec2 flat(foot.x - from.x, foot.z - from.z);
  if (glm::length(flat) < 3.0f) return there > here ? glm::vec3{eastEnd.x, foot.y, midZ} : glm::vec3{westEnd.x, foot.y, midZ};
  return foot;
}

engine::Transform* GuideArrow::car() const {
  if (auto* cc = gameObject().getComponent<CarCamera>(); cc && cc->car) return cc->car;
  if (PlayArea* pa = PlayArea::instance; pa && pa->PlayerController) return &pa->PlayerController->transform();
  return nullptr;
}

engine::GameObject* GuideArrow::target() const {
  PlayArea* pa = PlayArea::instance;
  if (!pa || pa->GameOver) return nullptr;
  const int c = pa->CurrentCheckPoint;
  if (c >= 0 && c < static_cast<int>(pa->CheckPoint.size())) return pa->CheckPoint[static_cast<std::size_t>(c)];
  return pa->ParkingPlace;
}

std::optional<glm::vec3> GuideArrow::aim() const {
  engine::GameObject* t = target();
  engine::Transform* c = car();
  if (!t || !c) return std::nullopt;
  return wayPoint(c->position(), t->transform().position());
}

bool GuideArrow::shown() const { return m_drawing && m_drawing->activeSelf(); }
bool GuideArrow::pointerShown() const { return m_pointer && m_pointer->activeSelf(); }

void GuideArrow::build() {
  m_drawing = &engine().createObject("Guide Arrow");
  engine::Mesh mesh;
  // The glowing arrow with a white tip; the dark rim as a second piece, a little wider and just below.
  arrowShape(mesh, 0.0f, 0.0f, 0.07f, kYellow, kYellow);
  engine::Mesh tip;
  prism(tip, {{-0.15f, 0.27f}, {0.15f, 0.27f}, {0.0f, 0.44f}}, 0.0705f, 0.075f, kWhite);
  mesh.merge(tip);
  engine::Mesh rim;
  arrowShape(rim, 0.045f, -0.03f, 0.05f, kRim, kRim);
  mesh.mergeAsSubmesh(rim);
  auto glow = engine::Material::create("Standard", glm::vec4(1.0f));
  glow->setEmission(kGlow);
  glow->setName("Guide Arrow");
  auto dark = engine::Material::create("Unlit/Color", glm::vec4(1.0f));
  dark->setName("Guide Arrow Rim");
  const auto shape = std::make_shared<const engine::Mesh>(std::move(mesh));
  auto& r = m_drawing->addComponent<engine::MeshRenderer>();
  r.setMesh(shape);
  r.setSharedMaterials({glow, dark});
  r.setCastShadows(false);
  r.setCutByView(false); // over the roof, where the top view may cut the building
  // The in-car view's pointer: the same arrow, small, floating ahead of the driver.
  m_pointer = &engine().createObject("Guide Pointer");
  m_pointer->transform().setLocalScale(glm::vec3(kPointerScale));
  auto& p = m_pointer->addComponent<engine::MeshRenderer>();
  p.setMesh(shape);
  p.setSharedMaterials({glow, dark});
  p.setCastShadows(false);
  p.setCutByView(false);
  m_pointer->setActive(false);
}

namespace {

// The arrow's pose for a camera at `view`: it points the way in the world (its tip's heading is
// `yawDegrees`), and on the screen too, as a turn the player reads off it. Pointing away from a
// camera that looks down at a slant, a flat arrow is foreshortened along its length but not across
// it, so a target 2 degrees off the car's heading showed as a steep slant: the nose lifts (or, pointing
// at the camera, dips) just so much that the tip's direction on the screen turns by as much as the
// target lies off the view's heading. Seen from straight above it lies flat. Its face turns towards
// the camera about the way it points, so it never shows only its edge. `tiltDegrees` lifts the nose
// further for a target on another floor.
glm::quat facing(float yawDegrees, float tiltDegrees, const engine::Transform& view, glm::vec3 at) {
  const glm::vec3 look = view.forward();
  const float level = glm::length(glm::vec2(look.x, look.z));
  const float yaw = yawDegrees / kDegrees;
  float lift = 0.0f;
  if (level > 1e-3f) {
    const float pitch = std::atan2(-look.y, level); // down positive
    const float off = yaw - std::atan2(look.x, look.z);
    lift = std::atan(std::cos(off) * (1.0f - std::sin(pitch)) / std::cos(pitch));
  }
  constexpr float kMaxLift = 70.0f / kDegrees;
  lift = std::clamp(lift + tiltDegrees / kDegrees, -kMaxLift, kMaxLift);
  const glm::vec3 flat(std::sin(yaw), 0.0f, std::cos(yaw));
  glm::vec3 ahead = flat * std::cos(lift) + glm::vec3(0, std::sin(lift), 0);
  const glm::vec3 toCamera = view.position() - at;
  // Never pointing nearly along the line of sight (a camera held down level with the arrow by a low
  // ceiling saw only its edge): the nose lifts (pointing away) or dips (pointing at the camera) until
  // it is at least 35 degrees off that line.
  const glm::vec3 sight = glm::length(toCamera) > 1e-4f ? glm::normalize(toCamera) : glm::vec3(0, 1, 0);
  constexpr float kAlong = 0.82f; // cos 35 degrees
  const float step = (glm::dot(ahead, sight) < 0.0f ? 5.0f : -5.0f) / kDegrees;
  for (int i = 0; i < 14 && std::abs(glm::dot(ahead, sight)) > kAlong && std::abs(lift + step) <= kMaxLift; ++i) {
    lift += step;
    ahead = flat * std::cos(lift) + glm::vec3(0, std::sin(lift), 0);
  }
  glm::vec3 face = toCamera - ahead * glm::dot(toCamera, ahead);
  if (glm::length(face) < 1e-4f) face = glm::vec3(0, 1, 0) - ahead * ahead.y;
  face = glm::normalize(face);
  return glm::quat_cast(glm::mat3(glm::cross(face, ahead), face, ahead));
}

} // namespace

void GuideArrow::lateUpdate() {
  if (!m_drawing) build();
  engine::Transform* c = car();
  const std::optional<glm::vec3> to = aim();
  // In the in-car view the camera drawing the world sits on the car: the roof is out of sight, so
  // the small pointer ahead of the driver's eye shows the way instead.
  const engine::Camera* view = engine::Camera::active(engine());
  const bool inCar = view && c && view->transform().isChildOf(*c);
  const bool live = c && to && c->gameObject().activeInHierarchy();
  if (m_drawing->activeSelf() != (live && !inCar)) m_drawing->setActive(live && !inCar);
  if (m_pointer->activeSelf() != (live && inCar)) m_pointer->setActive(live && inCar);
  if (!live) {
    m_snap = true;
    return;
  }

  const glm::vec3 at = c->position();
  glm::vec3 ahead = c->forward();
  ahead.y = 0.0f;
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
  float roof = 1.4f;
  if (const auto* vc = c->gameObject().getComponent<vehicle::VehicleController>()) {
    const vehicle::CarSettings& s = vc->settings();
    roof = (s.bodyCenter.y + s.bodySize.y * 0.5f) * c->lossyScale().y;
  }
  const glm::vec3 d = *to - at;
  const float wantYaw = glm::length(glm::vec2(d.x, d.z)) > 1e-3f ? std::atan2(d.x, d.z) * kDegrees : m_yaw;
  const glm::vec3 goal = target()->transform().position();
  const float rise = goal.y - at.y;
  const float wantTilt = cp::nearestFloor(goal.y) == cp::nearestFloor(at.y) && std::abs(rise) < 2.0f
                             ? 0.0f
                             : (rise > 0.0f ? kFloorTilt : -kFloorTilt);
  if (m_snap) {
    m_yaw = wantYaw;
    m_tilt = wantTilt;
    m_snap = false;
  } else {
    const float k = 1.0f - std::exp(-kTurnRate * engine().time().deltaTime());
    m_yaw = wrap180(m_yaw + wrap180(wantYaw - m_yaw) * k);
    m_tilt += (wantTilt - m_tilt) * k;
  }
  engine::GameObject* shown = inCar ? m_pointer : m_drawing;
  glm::vec3 pos = at + ahead * kAhead + glm::vec3(0.0f, roof + kLift, 0.0f);
  if (inCar) {
    const engine::Transform& eye = view->transform();
    pos = eye.position() + eye.forward() * kPointerAhead + eye.up() * kPointerRise;
  }
  shown->transform().setPosition(pos);
  if (view) {
    shown->transform().setRotation(facing(m_yaw, m_tilt, view->transform(), pos));
  } else {
    shown->transform().setRotation(glm::angleAxis(m_yaw / kDegrees, glm::vec3(0, 1, 0)) *
                                   glm::angleAxis(-m_tilt / kDegrees, glm::vec3(1, 0, 0)));
  }
}
