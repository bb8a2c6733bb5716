#include "playarea/PauseMap.h"

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "playarea/LevelChoice.h"
#include "playarea/PlayArea.h"
#include "vehicle/VehicleController.h"
#include "world/CarParkCourseWorld.h"
#include "world/CourseCache.h"
#include "world/CourseMap.h"

#include <fmt/format.h>

#include <algorithm>

void PauseMap::update() {
  PlayArea* pa = PlayArea::instance;
  const bool open = pa && pa->paused() && PlayArea::panelShown(pa->PauseAlert);
  if (open && !m_shown) paint();
  m_shown = open;
  if (frame && frame->activeSelf() != open) frame->setActive(open);
}

void PauseMap::paint() {
  PlayArea* pa = PlayArea::instance;
  const LevelChoice choice = storedLevelChoice(engine().prefs());
  const auto& set = world::shippedCourseCache().courses();
  const auto i = static_cast<std::size_t>(choice.index());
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
  engine::Bitmap map = world::drawCourseMap(in, world::carParkCourseWorld(), kScale);
  if (m_texture) m_texture->setPixels(map.width, map.height, std::move(map.rgba));
  else m_texture = std::make_shared<engine::Texture>(map.width, map.height, std::move(map.rgba));
  picture->setSprite(engine::Sprite::fromTexture(m_texture));
}
