#include "playarea/RearCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "playarea/LeftHandedLayout.h"
#include "playarea/ParkingSensors.h"
#include "playarea/PlayArea.h"
#include "playarea/TimeKeeper.h"
#include "state/AidPrefs.h"
#include "vehicle/VehicleController.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Repaint the lines when the wheel has turned this far since (degrees): finer is not seen.
constexpr float kRepaintSteer = 0.4f;
// How far the lens looks (m): the picture is for the last few metres.
constexpr float kFarClip = 40.0f;

std::shared_ptr<engine::Texture> blank(glm::ivec2 size) {
  return std::make_shared<engine::Texture>(size.x, size.y,
                                           std::vector<std::uint8_t>(static_cast<std::size_t>(size.x * size.y) * 4, 0));
}

// Red nearer than the first mark, then yellow, then green, as on a car's screen.
glm::vec4 bandColour(int band) {
  switch (band) {
  case 0: return {1.0f, 0.42f, 0.36f, 1.0f}; // a light red: a protanope sees red dark
  case 1: return {1.0f, 0.80f, 0.16f, 1.0f};
  default: return {0.25f, 0.85f, 0.40f, 1.0f};
  }
}

// A line with round ends over a dark edge, so it reads on pale concrete and dark asphalt alike;
// each pixel near it visited once (the lines are painted again whenever the wheel turns).
void strokeLine(engine::Bitmap& b, glm::vec2 from, glm::vec2 to, float half, glm::vec4 colour) {
  constexpr float kEdge = 1.5f;
  constexpr float kDarkAlpha = 0.8f; // the line's own dark ground, whatever the picture shows
  const float reach = half + kEdge + 1.0f;
  // Only the part inside the picture is visited: the nearest pieces run far off its bottom.
  float t0 = 0.0f, t1 = 1.0f;
  const glm::vec2 d0 = to - from;
  const glm::vec2 boxLo(-reach), boxHi(static_cast<float>(b.width) + reach, static_cast<float>(b.height) + reach);
  for (int axis = 0; axis < 2; ++axis) {
    const float p0 = from[axis], dp = d0[axis];
    if (std::abs(dp) < 1e-6f) {
      if (p0 < boxLo[axis] || p0 > boxHi[axis]) return;
      continue;
    }
    float ta = (boxLo[axis] - p0) / dp, tb = (boxHi[axis] - p0) / dp;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  if (t0 > t1) return;
  const glm::vec2 a = from + d0 * t0, c = from + d0 * t1;
  const glm::ivec2 lo = glm::max(glm::ivec2(glm::floor(glm::min(a, c) - reach)), glm::ivec2(0));
  const glm::ivec2 hi = glm::min(glm::ivec2(glm::ceil(glm::max(a, c) + reach)), glm::ivec2(b.width - 1, b.height - 1));
  const glm::vec2 d = to - from;
  const float len2 = std::max(1e-6f, glm::dot(d, d));
  for (int y = lo.y; y <= hi.y; ++y)
    for (int x = lo.x; x <= hi.x; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float t = std::clamp(glm::dot(p - from, d) / len2, 0.0f, 1.0f);
      const float dist = glm::length(p - (from + d * t));
      if (dist > reach) continue;
      // The colour over its dark edge; where pieces meet, the stronger pixel stays (an edge
      // laid over the last piece's colour would bead the line at every joint).
      const float line = std::clamp(half + 0.5f - dist, 0.0f, 1.0f);
      const float edge = kDarkAlpha * std::clamp(half + kEdge + 0.5f - dist, 0.0f, 1.0f);
      const float alpha = line + edge * (1.0f - line);
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x)) * 4;
      const auto a8 = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
      if (a8 <= b.rgba[i + 3]) continue;
      const glm::vec3 rgb = glm::vec3(colour) * (line / alpha) * 255.0f;
      b.rgba[i] = static_cast<std::uint8_t>(std::lround(rgb.x));
      b.rgba[i + 1] = static_cast<std::uint8_t>(std::lround(rgb.y));
      b.rgba[i + 2] = static_cast<std::uint8_t>(std::lround(rgb.z));
      b.rgba[i + 3] = a8;
    }
}

} // namespace

void RearCamera::placeFrame(engine::GameObject& o, bool enlarged, bool mirrored) {
  // Small: in the top-right corner under the view buttons, left of the gear lever. Enlarged: the
  // middle of the screen over the road, under the clock's stars and over the pedals' tops (200
  // units up), between the steering controls and the gear lever.
  if (enlarged)
    engine::ensureRect(o).place({0.5f, 0.5f}, kLargeSize, {0.0f, 30.0f});
  else
    engine::ensureRect(o).place({1.0f, 1.0f}, kSmallSize, {-152.0f - 0.5f * kSmallSize.x, -114.0f - 0.5f * kSmallSize.y});
  if (mirrored) course::mirrorRect(engine::ensureRect(o));
}

void RearCamera::start() {
  m_small = blank(kSmallPicture);
  m_large = blank(kLargePicture);
  m_bitmap = engine::Bitmap(kSmallPicture.x * 3 / 2, kSmallPicture.y * 3 / 2);
  m_guide = std::make_shared<engine::Texture>(m_bitmap.width, m_bitmap.height, m_bitmap.rgba);
  if (picture) picture->setSprite(engine::Sprite::fromTexture(m_small));
  if (lines) lines->setSprite(engine::Sprite::fromTexture(m_guide));
  if (frame) frame->setActive(false);
}

engine::GameObject* RearCamera::car() {
  if (PlayArea* pa = PlayArea::instance; pa && pa->PlayerController) return &pa->PlayerController->gameObject();
  engine::GameObject* c = engine().findWithTag("Player");
  return c && c->activeInHierarchy() ? c : nullptr;
}

void RearCamera::attach(engine::GameObject& c) {
  m_car = &c;
  const sensors::BodyBox body = sensors::bodyOf(c);
  const float bumperZ = body.center.z - 0.5f * body.size.z;
  const auto* controller = c.getComponent<vehicle::VehicleController>();
  m_axles = rearview::axlesOf(controller ? controller->settings() : vehicle::CarSettings{}, bumperZ);
  // Over the number plate, as a car's camera sits: a little under the boot lid.
  m_lensAt = {0.0f, body.center.y - 0.5f * body.size.y + 0.62f, bumperZ - 0.02f};
  engine::GameObject& lens = engine().createObject("RearCameraView", &c.transform());
  lens.transform().setLocalPosition(m_lensAt);
  lens.transform().setLocalEulerAngles({kLookDown, 180.0f, 0.0f});
  auto& cam = lens.addComponent<engine::Camera>();
  cam.fieldOfView = kFieldOfView;
  cam.nearClip = 0.05f;
  cam.farClip = kFarClip;
  cam.fogStart = 20.0f;
  cam.fogEnd = kFarClip;
  cam.targetTexture = m_enlarged ? m_large : m_small;
  cam.setEnabled(false);
  m_camera = &cam;
  m_paintedSteer = 1000.0f;
}

std::optional<glm::vec2> RearCamera::pictureSpot(glm::vec3 carPoint) const {
  const glm::mat4 lens = glm::translate(glm::mat4(1.0f), m_lensAt) *
                         glm::mat4_cast(engine::Transform::quatFromEuler({kLookDown, 180.0f, 0.0f}));
  const glm::vec4 v = glm::inverse(lens) * glm::vec4(carPoint, 1.0f);
  if (v.z < 0.05f) return std::nullopt;
  const float aspect = static_cast<float>(kSmallPicture.x) / static_cast<float>(kSmallPicture.y);
  const glm::vec4 clip = glm::perspectiveLH_NO(glm::radians(kFieldOfView), aspect, 0.05f, kFarClip) * v;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Mirrored, as the picture is drawn: the car's left shows on the left.
  return glm::vec2(0.5f - 0.5f * ndc.x, 0.5f - 0.5f * ndc.y);
}

void RearCamera::paintLines(float steer) {
  m_paintedSteer = steer;
  std::fill(m_bitmap.rgba.begin(), m_bitmap.rgba.end(), std::uint8_t{0});
  const glm::vec2 size(static_cast<float>(m_bitmap.width), static_cast<float>(m_bitmap.height));
  const float half = size.y * 0.02f;
  for (const rearview::Stroke& s : rearview::guideStrokes(m_axles, steer)) {
    const auto a = pictureSpot(s.from), b = pictureSpot(s.to);
    if (a && b) strokeLine(m_bitmap, *a * size, *b * size, half, bandColour(s.band));
  }
  m_guide->setPixels(m_bitmap.width, m_bitmap.height, m_bitmap.rgba);
}

void RearCamera::show(bool on) {
  m_showing = on;
  if (frame && frame->activeSelf() != on) frame->setActive(on);
  if (m_camera && m_camera->enabled() != on) m_camera->setEnabled(on);
}

void RearCamera::update() {
  engine::GameObject* c = car();
  if (c != m_car) {
    m_camera = nullptr;
    m_car = nullptr;
    if (c) attach(*c);
  }
  PlayArea* pa = PlayArea::instance;
  const auto* controller = c ? c->getComponent<vehicle::VehicleController>() : nullptr;
  const bool on = engine().prefs().getInt(state::kRearCamera) != 0;
  const bool live = on && controller && controller->targetGear() < 0 && !(pa && (pa->GameOver || pa->paused())) &&
                    !TimeKeeper::isRewinding && engine().time().timeScale() > 0.0f;
  show(live);
  if (!live) return;
  const float steer = controller->steerAngle();
  if (std::abs(steer - m_paintedSteer) >= kRepaintSteer) paintLines(steer);
}

void RearCamera::Enlarge() {
  m_enlarged = !m_enlarged;
  if (frame) placeFrame(*frame, m_enlarged, mirrored);
  const auto& target = m_enlarged ? m_large : m_small;
  if (m_camera) m_camera->targetTexture = target;
  if (picture) picture->setSprite(engine::Sprite::fromTexture(target));
}

void RearCamera::registerBindings() {
  engine::ClassBinding<RearCamera>("RearCamera")
      .op("Enlarge", &RearCamera::Enlarge)
      .value("showing", [](engine::Engine& e) -> std::optional<std::string> {
        auto* r = e.findObjectOfType<RearCamera>(true);
        if (!r) return std::nullopt;
        return engine::toConsoleText(r->showing());
      })
      .value("enlarged", [](engine::Engine& e) -> std::optional<std::string> {
        auto* r = e.findObjectOfType<RearCamera>(true);
        if (!r) return std::nullopt;
        return engine::toConsoleText(r->enlarged());
      });
}
