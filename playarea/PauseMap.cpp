#include "playarea/PauseMap.h"

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "playarea/PlayArea.h"
#include "vehicle/VehicleController.h"
#include "world/CarParkCourseWorld.h"
#include "world/CourseCache.h"
#include "world/CourseMap.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr float kRoom = 9.0f;                // metres round the cut
constexpr float kAspect = 195.0f / 300.0f;   // the frame's width over its height
constexpr int kCaptionPixels = 26;           // the map's caption band (drawn above the plan)

// The part of the plan between lo and hi (x, z), grown by kRoom and to the frame's shape.
engine::Bitmap cut(const engine::Bitmap& whole, const world::CourseWorld& w, glm::vec2 lo, glm::vec2 hi) {
  if (lo.x > hi.x) return whole;
  lo -= glm::vec2(kRoom);
  hi += glm::vec2(kRoom);
  glm::vec2 size = hi - lo;
  if (size.x < size.y * kAspect) size.x = size.y * kAspect;
  else size.y = size.x / kAspect;
  const glm::vec2 mid = (lo + hi) * 0.5f;
  lo = mid - size * 0.5f;
  const float s = PauseMap::kScale;
  const int x0 = std::clamp(static_cast<int>((lo.x - w.planMin.x) * s), 0, whole.width - 1);
  const int y0 = std::clamp(kCaptionPixels + static_cast<int>((w.planMax.y - (lo.y + size.y)) * s), kCaptionPixels,
                            whole.height - 1);
  const int cw = std::clamp(static_cast<int>(size.x * s), 1, whole.width - x0);
  const int ch = std::clamp(static_cast<int>(size.y * s), 1, whole.height - y0);
  engine::Bitmap out(cw, ch);
  for (int y = 0; y < ch; ++y)
    std::copy_n(whole.rgba.begin() + (static_cast<std::ptrdiff_t>(y0 + y) * whole.width + x0) * 4, cw * 4,
                out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * cw * 4);
  return out;
}

} // namespace

void PauseMap::update() {
  PlayArea* pa = PlayArea::instance;
  const bool open = pa && pa->paused() && PlayArea::panelShown(pa->PauseAlert);
  if (open && !m_shown) paint();
  m_shown = open;
  if (frame && frame->activeSelf() != open) frame->setActive(open);
}

void PauseMap::paint() {
  PlayArea* pa = PlayArea::instance;
  if (!pa) return;
  const state::Attempt& choice = pa->attempt();
  const auto& set = world::shippedCourseCache().courses();
  const auto i = static_cast<std::size_t>(choice.course());
  if (!pa || i >= set.size() || !set[i].course || !picture) return;
  // The stars already passed are left off the map.
  world::Course left = *set[i].course;
  const auto passed = static_cast<std::size_t>(std::clamp(pa->CurrentCheckPoint, 0, static_cast<int>(left.markers.size())));
  left.markers.erase(left.markers.begin(), left.markers.begin() + static_cast<std::ptrdiff_t>(passed));
  world::CourseMapInput in;
  in.course = &left;
  in.caption = fmt::format("{}-{}  {} stars left", choice.mode, choice.level, left.markers.size());
  // The car stands where the map's start mark goes: its floor is the one drawn.
  if (pa->PlayerController) {
    const engine::Transform& t = pa->PlayerController->transform();
    in.start = world::CourseStart{t.position(), t.eulerAngles().y};
  }
  const world::CourseWorld& w = world::carParkCourseWorld();
  engine::Bitmap whole = world::drawCourseMap(in, w, kScale);
  // Cut out what is left to drive: the car, the stars left and the bay, with room round them.
  glm::vec2 lo(1e9f), hi(-1e9f);
  auto take = [&](glm::vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  };
  for (const auto& m : left.markers) take(m.at);
  for (const auto* bay : left.bays()) take(bay->where.at);
  if (in.start) take({in.start->position.x, in.start->position.z});
  engine::Bitmap map = cut(whole, w, lo, hi);
  if (m_texture) m_texture->setPixels(map.width, map.height, std::move(map.rgba));
  else m_texture = std::make_shared<engine::Texture>(map.width, map.height, std::move(map.rgba));
  picture->setSprite(engine::Sprite::fromTexture(m_texture));
  if (caption) caption->setText(in.caption);
}
