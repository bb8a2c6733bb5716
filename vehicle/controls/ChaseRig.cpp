#include "vehicle/controls/ChaseRig.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

/// A gap in the reach this small (m) is no gap on screen.
constexpr float kSettled = 1e-4f;
/// A camera this close (m) to what limits its reach is held there by it.
constexpr float kPressed = 0.05f;

/// Share of the remaining gap that stays after dt at `rate`: exact for any
/// split of dt into frames, which is what makes the damping frame-rate free.
float keep(float rate, float dt) { return std::exp(-std::max(rate, 0.0f) * dt); }

/// Closer than this (m) to something on its own line, the camera counts as behind it.
constexpr float kTouching = 0.05f;

float wrapDegrees(float a) { return a - 360.0f * std::floor((a + 180.0f) / 360.0f); }

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// How quickly (per second) the car's velocity as the camera sees it follows its moves.
constexpr float kVelocityRate = 15.0f;
/// Slower than this (m/s) the car counts as stopped.
constexpr float kStopped = 0.3f;

/// A higher cut than this above the current one is taken at once (a car climbing under a sloping ramp).
constexpr float kCutStep = 0.3f;

/// The probe for a cut-away view: only the part of a line below the cut is looked along, as only that is drawn.
SightProbe belowCut(const SightProbe& probe, float cut) {
  return [probe, cut](glm::vec3 a, glm::vec3 b) -> std::optional<float> {
    if (a.y >= cut && b.y >= cut) return std::nullopt;
    glm::vec3 from = a, to = b;
    float skipped = 0.0f;
    if (a.y > cut) {
      from = a + (b - a) * ((a.y - cut) / (a.y - b.y));
      skipped = glm::length(from - a);
    } else if (b.y > cut) {
      to = a + (b - a) * ((cut - a.y) / (b.y - a.y));
    }
    const std::optional<float> hit = probe(from, to);
    if (!hit) return std::nullopt;
    return *hit + skipped;
  };
}

// The heading the view looks along (degrees).
float viewHeading(float carYaw, const ChaseView& v) {
  if (v.northUp && v.pitchAngle >= ChaseView::kOverheadPitch) return 0.0f;
  return carYaw + v.yawAngle + v.viewAngle;
}

glm::quat viewRotation(float carYaw, const ChaseView& v) {
  return engine::Transform::quatFromEuler({v.pitchAngle, viewHeading(carYaw, v), 0.0f});
}

} // namespace

CameraPose ChaseRig::idealPose(glm::vec3 carPosition, float carYaw, const ChaseView& view) {
  CameraPose p;
  p.rotation = viewRotation(carYaw, view);
  // Distance is measured along the ground and height straight up, so the
  // car's own camera configuration means the same at any pitch; with the usual
  // values the line of sight meets the ground just at the car.
  const glm::vec3 back = engine::Transform::quatFromEuler({0.0f, viewHeading(carYaw, view), 0.0f}) *
                         glm::vec3(0.0f, 0.0f, -1.0f);
  p.position = carPosition + glm::vec3(0.0f, view.height, 0.0f) + back * view.distance;
  return p;
}

float ChaseRig::probeHeadroom(glm::vec3 car, float wanted, const SightProbe& probe) const {
  // From low in the car's own body, which the probe never sees, straight up.
  constexpr float kStart = 0.3f;
  const glm::vec3 from = car + glm::vec3(0.0f, kStart, 0.0f);
  const float up = std::max(wanted, 0.0f) + m_settings.ceilingMargin - kStart;
  if (up <= 1e-3f) return wanted;
  const std::optional<float> hit = probe(from, from + glm::vec3(0.0f, up, 0.0f));
  if (!hit || !std::isfinite(*hit)) return wanted;
  // Never down into the roof, even under a ceiling lower than a camera fits below.
  const float room = kStart + *hit - m_settings.ceilingMargin;
  return std::clamp(room, std::min(m_settings.carHeight + 0.1f, wanted), wanted);
}

float ChaseRig::followCut(glm::vec3 car, float yaw, float reach, float dt, bool jump, const SightProbe& probe) {
  // Straight up from the roof's height over the car's middle and both ends: a lintel over the bonnet
  // counts as much as the slab over the roof, a kerb or parapet an end overhangs does not.
  const float kStart = std::max(m_settings.carHeight, 0.3f);
  const glm::vec3 ahead = engine::Transform::quatFromEuler({0.0f, yaw, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
  const float half = m_settings.carLength * 0.5f;
  float ceiling = std::numeric_limits<float>::infinity();
  if (reach > kStart)
    for (const float along : {0.0f, half, -half}) {
      const glm::vec3 from = car + ahead * along + glm::vec3(0.0f, kStart, 0.0f);
      if (const std::optional<float> hit = probe(from, from + glm::vec3(0.0f, reach - kStart, 0.0f));
          hit && std::isfinite(*hit))
        ceiling = std::min(ceiling, from.y + *hit);
    }
  float cut = ceiling;
  if (std::isfinite(ceiling)) {
    const float roof = car.y + m_settings.carHeight + m_settings.cutOverRoof;
    cut = std::max(ceiling - m_settings.cutBelowCeiling, std::min(roof, ceiling - 0.05f));
  }
  if (jump || !(cut > m_cut + kCutStep) || (m_cutWait += dt) >= m_settings.holdSeconds) {
    m_cut = cut;
    m_cutWait = 0.0f;
  }
  return m_cut;
}

ChaseRig::Sight ChaseRig::sight(glm::vec3 car, float yaw, const ChaseView& view, float headroom,
                                const SightProbe& probe) const {
  Sight s;
  s.wanted = idealPose(car, yaw, view).position;
  s.wanted.y = std::min(s.wanted.y, car.y + headroom);
  const float lift = std::min(std::max(m_settings.sightHeight, m_settings.carHeight + m_settings.roofClearance),
                              std::max(view.height, 0.0f));
  s.from = car + glm::vec3(0.0f, std::min(lift, headroom), 0.0f);
  s.full = glm::length(s.wanted - s.from);
  s.allowed = s.full;
  s.open = s.full + m_settings.wallMargin;
  if (!probe || s.full <= 1e-4f) return s;
  // Probed a margin past the camera, so it keeps that margin from a wall it
  // backs up to, and to either side of it, so it never brushes a pillar's corner.
  const glm::vec3 dir = (s.wanted - s.from) / s.full;
  glm::vec3 side = glm::cross(dir, glm::vec3(0.0f, 1.0f, 0.0f));
  side = glm::length(side) > 1e-3f ? glm::normalize(side) * m_settings.wallMargin : glm::vec3(m_settings.wallMargin, 0, 0);
  const glm::vec3 end = s.wanted + dir * m_settings.wallMargin;
  for (const glm::vec3 to : {end, end + side, end - side})
    if (std::optional<float> hit = probe(s.from, to); hit && std::isfinite(*hit)) {
      s.allowed = std::min(s.allowed, std::clamp(*hit - m_settings.wallMargin, std::min(m_settings.minReach, s.full), s.full));
      if (to == end) s.open = std::min(s.open, *hit);
    }
  return s;
}

glm::vec3 ChaseRig::travel(glm::vec3 car, glm::vec3 velocity, const SightProbe& probe) const {
  glm::vec3 t = velocity * m_settings.lookAhead;
  // Never lower than the car is now: at the foot of a ramp driven down, the car's way on along its
  // slope runs under the floor, and the ceiling probed from there is that floor's underside.
  t.y = std::max(t.y, 0.0f);
  // Never through what the car runs into: it stops there (a pillar it is about to hit is not the
  // pillar the line of sight will cross).
  const glm::vec2 flat{t.x, t.z};
  const float length = glm::length(flat);
  if (length < 1e-3f) return t;
  const float half = m_settings.carLength * 0.5f;
  const glm::vec3 from = car + glm::vec3(0.0f, std::clamp(m_settings.carHeight * 0.5f, 0.3f, 1.0f), 0.0f);
  const glm::vec3 way = glm::vec3(flat.x, 0.0f, flat.y) / length;
  if (const std::optional<float> hit = probe(from, from + way * (length + half)); hit && std::isfinite(*hit))
    t *= std::clamp((*hit - half) / length, 0.0f, 1.0f);
  return t;
}

glm::quat ChaseRig::aim(const CameraPose& ideal, glm::vec3 position, glm::vec3 car, float yaw, float over) const {
  if (glm::length(position - ideal.position) < 1e-3f) return ideal.rotation;
  // Look at what the ideal pose looks at: the point of its line of sight
  // nearest the car's middle. The heading stays the view's; only the tilt changes.
  const glm::vec3 f = ideal.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 ahead = engine::Transform::quatFromEuler({0.0f, yaw, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 middle = car + glm::vec3(0.0f, m_settings.carHeight * 0.5f, 0.0f);
  glm::vec3 target = ideal.position + f * std::max(glm::dot(middle - ideal.position, f), 0.0f);
  // Risen over the roof, it looks down at the floor by the car's near end
  // instead: the gap a reversing driver is closing stays in view.
  // The near side as the view meets it: the car's tail seen from behind, its flank seen from beside.
  const float across = glm::radians(yaw - m_yaw);
  const float reachOut = std::abs(std::cos(across)) * m_settings.carLength * 0.5f +
                         std::abs(std::sin(across)) * m_settings.carWidth * 0.5f;
  const glm::vec3 nearEnd = car - ahead * (reachOut + 0.8f);
  target = glm::mix(target, nearEnd, std::clamp(over, 0.0f, 1.0f));
  const glm::vec3 to = target - position;
  const float along = std::max(to.x * ahead.x + to.z * ahead.z, 1e-3f);
  const float pitch = std::clamp(glm::degrees(std::atan2(-to.y, along)), -30.0f, 90.0f);
  return engine::Transform::quatFromEuler({pitch, yaw, 0.0f});
}

CameraPose ChaseRig::update(glm::vec3 carPosition, float carYaw, const ChaseView& view, float dt,
                            const SightProbe& probe) {
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
  if (!std::isfinite(carYaw)) carYaw = m_yaw;
  if (!finite(carPosition)) carPosition = m_followed;

  // A car moved while no game time passes (the rewind scrubbed while the game stands still) is met
  // too: with no time to follow it in, the camera would stay where the car was.
  bool jump = !m_haveState || glm::length(carPosition - m_followed) > m_settings.snapDistance ||
              (dt <= 0.0f && glm::length(carPosition - m_lastCar) > kSettled);
  if (jump) {
    m_followed = carPosition;
    m_yaw = carYaw;
    m_velocity = glm::vec3(0.0f);
  } else {
    // Averaged over a few frames, weighted by their length: the car moves in whole physics steps, so
    // with uneven frames one frame sees no move and the next two steps' worth in a short time.
    if (dt > 0.0f)
      m_velocity = (carPosition - m_lastCar) / dt + (m_velocity - (carPosition - m_lastCar) / dt) *
                                                        keep(kVelocityRate, dt);
    m_followed = carPosition + (m_followed - carPosition) * keep(m_settings.positionRate, dt);
    m_yaw = carYaw - wrapDegrees(carYaw - m_yaw) * keep(m_settings.yawRate * m_settings.easing, dt);
  }
  const glm::vec3 velocity = m_velocity;
  m_lastCar = carPosition;
  // A new view from the course's buttons is shown at once, not zoomed into.
  if (!(view == m_lastView)) jump = true;
  m_lastView = view;
  m_haveState = true;

  const CameraPose ideal = idealPose(m_followed, m_yaw, view);
  const float viewYaw = viewHeading(m_yaw, view);
  // A cut-away view looks through everything above its cut, and so does its line of sight.
  SightProbe seen = probe;
  float cut = std::numeric_limits<float>::infinity();
  if (view.cutAway && probe) {
    cut = followCut(carPosition, carYaw, std::max(view.height, 0.0f), dt, jump, probe);
    if (std::isfinite(cut)) seen = belowCut(probe, cut);
  } else {
    m_cut = cut;
  }
  // A lower ceiling holds the camera down at once; a higher one lets it up gently.
  // The ceiling the car is about to drive under draws it down smoothly beforehand.
  const float wantedUp = ideal.position.y - m_followed.y;
  const float room = seen ? probeHeadroom(m_followed, wantedUp, seen) : wantedUp;
  const glm::vec3 later = seen && !jump ? m_followed + travel(carPosition, velocity, seen) : m_followed;
  const float roomAhead = seen && !jump && m_settings.lookAhead > 0.0f ? probeHeadroom(later, wantedUp, seen) : room;
  if (jump || room < m_headroom)
    m_headroom = room;
  else if (roomAhead < m_headroom)
    m_headroom = std::max(roomAhead + (m_headroom - roomAhead) * keep(m_settings.pullInRate, dt),
                          m_headroom - m_settings.pullInSpeed * dt);
  else {
    m_headroom = room + (m_headroom - room) * keep(m_settings.reachOutRate * m_settings.easing, dt);
    // As for the reach: the last tenth of a millimetre is met, not crept into a float step at a time.
    if (std::fabs(room - m_headroom) < kSettled) m_headroom = room;
  }

  const Sight now = sight(m_followed, m_yaw, view, m_headroom, seen);
  if (now.full < 1e-4f) {
    m_reach = now.full;
    m_waiting = m_cutWait > 0.0f;
    CameraPose still{now.wanted, aim(ideal, now.wanted, m_followed, viewYaw, 0.0f)};
    still.cutHeight = cut;
    return still;
  }
  // Where the line of sight will be a moment from now, if the car goes on as it goes.
  // What it finds is kept until the car gets there: a pillar crosses the
  // probed line long before it crosses the camera's.
  float limit = now.allowed;
  // A car come to a stop gets nowhere: what was found ahead of it no longer holds the camera in.
  if (jump || glm::length(velocity) < kStopped) m_aheadLeft = 0.0f;
  if (seen && !jump && m_settings.lookAhead > 0.0f) {
    const float a = m_settings.lookAhead;
    const float yawAhead = carYaw - wrapDegrees(carYaw - m_yaw) * keep(m_settings.yawRate * m_settings.easing, a);
    const Sight ahead = sight(later, yawAhead, view, m_headroom, seen);
    if (ahead.allowed < ahead.full && (m_aheadLeft <= 0.0f || ahead.allowed < m_aheadLimit)) {
      m_aheadLimit = ahead.allowed;
      m_aheadLeft = a;
    }
  }
  if (m_aheadLeft > 0.0f) {
    limit = std::min(limit, m_aheadLimit);
    m_aheadLeft -= dt;
  }

  // Something on the line at or before the camera's place puts it in front at
  // once: never through anything. Something that only comes within the margin
  // round it draws it in as far at once, but never faster than pullInSpeed:
  // a margin closing as the car goes is met frame by frame, a thin post
  // sweeping in across the side of the view as the car turns takes a few.
  if (jump || now.open < m_reach + kTouching) {
    m_reach = now.allowed;
  } else if (now.allowed < m_reach) {
    m_reach = std::max(now.allowed, m_reach - m_settings.pullInSpeed * dt);
  } else if (limit < m_reach) {
    // In before it crosses the line, quickly but never in a leap.
    const float eased = limit + (m_reach - limit) * keep(m_settings.pullInRate, dt);
    m_reach = std::max(eased, m_reach - m_settings.pullInSpeed * dt);
  } else if (m_clearFor >= m_settings.holdSeconds) {
    m_reach = limit + (m_reach - limit) * keep(m_settings.reachOutRate * m_settings.easing, dt);
    // The last tenth of a millimetre is met, not crept into a float step at a time.
    if (limit - m_reach < kSettled) m_reach = limit;
  }
  m_reach = std::min(m_reach, now.full);
  // Held in while anything keeps the camera where it is; only then does the clock run.
  const bool pressed = limit < now.full - 1e-3f && limit <= m_reach + kPressed;
  m_clearFor = pressed ? 0.0f : m_clearFor + dt;
  // Still now, but it will ease out once the hold runs out, or once the kept
  // look-ahead limit ends and lets it out further than it stands.
  // So does a higher cut that waits to be taken.
  m_waiting = (!pressed && m_reach < limit - kSettled && m_clearFor < m_settings.holdSeconds) ||
              (m_aheadLeft > 0.0f && now.allowed > m_reach + kPressed) || m_cutWait > 0.0f;

  glm::vec3 p = now.from + (now.wanted - now.from) * (m_reach / now.full);
  float over = 0.0f; // how far the camera has risen over the roof, 0..1
  if (m_settings.carLength > 0.0f && view.pitchAngle < 60.0f) {
    // Closer than the car is long, rise over the roof rather than come into the car.
    const float flat = glm::length(glm::vec2(p.x - m_followed.x, p.z - m_followed.z));
    if (flat < m_settings.carLength) {
      over = (m_settings.carLength - flat) / m_settings.carLength;
      p.y = std::max(p.y, now.from.y + over * m_settings.riseHeight);
    }
  }
  p.y = std::min(p.y, m_followed.y + m_headroom);
  CameraPose pose{p, aim(ideal, p, m_followed, viewYaw, over)};
  pose.cutHeight = cut;
  // Close over the car the lens widens a little, so the car and the floor round it both show.
  pose.widen = 1.0f + 0.8f * over;
  if (view.pitchAngle >= 60.0f) {
    const float wanted = ideal.position.y - m_followed.y;
    const float got = p.y - m_followed.y;
    if (got > 0.3f && wanted > got) pose.widen = wanted / got;
  }
  pose.fitCar = fitCar(pose, m_followed, m_yaw);
  return pose;
}

glm::vec2 ChaseRig::fitCar(const CameraPose& pose, glm::vec3 car, float carYaw) const {
  const ChaseFollowSettings& s = m_settings;
  if (s.carLength <= 0.0f || s.carWidth <= 0.0f || s.carHeight <= 0.0f) return glm::vec2(0.0f);
  // A little room round the car, and never nearer than this (m): a corner at the lens asks for no lens at all.
  constexpr float kRoom = 1.12f, kNearest = 0.4f;
  const glm::quat toView = glm::inverse(pose.rotation);
  const glm::quat heading = engine::Transform::quatFromEuler({0.0f, carYaw, 0.0f});
  glm::vec2 need{0.0f};
  for (int k = 0; k < 8; ++k) {
    const glm::vec3 corner{(k & 1 ? 0.5f : -0.5f) * s.carWidth, k & 2 ? s.carHeight : 0.0f,
                           (k & 4 ? 0.5f : -0.5f) * s.carLength};
    const glm::vec3 v = toView * (car + heading * corner - pose.position);
    const float depth = std::max(v.z, kNearest);
    need = glm::max(need, glm::abs(glm::vec2(v.x, v.y)) / depth);
  }
  return need * kRoom;
}

} // namespace vehicle
