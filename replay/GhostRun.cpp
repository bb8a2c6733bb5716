/*
 * Records the player's car on the attempt's clock and moves a faded copy of it along the stored
 * best run. The first lateUpdate() loads that run; each one after records the live pose, then
 * places the ghost at the same clock reading. The live and best tracks stay apart, so recording
 * never alters what is being shown.
 */
#include "replay/GhostRun.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/render/Material.h"
#include "engine/store/PreferenceStore.h"
#include "playarea/PlayArea.h"
#include "playarea/TimeKeeper.h"
#include "replay/RunFormat.h"
#include "state/PlayerPrefs.h"
#include "state/PrefKeys.h"
#include "world/CarModels.h"

#include <algorithm>
#include <array>
#include <mutex>

void GhostRun::loadBestRun() {
  // Set before the early returns, so a missing run or a switched-off setting is settled once and
  // not looked up again every frame.
  m_loaded = true;
  auto& prefs = engine().prefs();
  m_best.clear();
  if (prefs.getInt(state::kGhostCar) == 0) return;
  if (!PA) return;
  const state::Attempt& attempt = PA->attempt();
  const auto bytes = prefs.getBytes(state::ghostRunKey(attempt.mode, attempt.subMode, attempt.level));
  if (bytes.empty()) return;
  auto tracks = replay::decodeRun(bytes);
  // A run of another version or a damaged one is simply no ghost.
  if (!tracks || tracks->empty() || (*tracks)[0].empty()) return;
  m_best = std::move((*tracks)[0]);
  m_ghost = &engine().createObject("GhostCar");
  // The model is that of this attempt's car. It stays hidden until placeGhost() has a pose for it.
  m_materials = world::buildGhostCar(*m_ghost, attempt.car);
  m_ghost->setActive(false);
}

void GhostRun::lateUpdate() {
  // Loaded at the first frame, once PlayArea has read the attempt's level and sub-mode.
  if (!m_loaded) loadBestRun();
  engine::GameObject* car = engine().findWithTag("Player");
  if (!PA || !car) return;
  // The clock runs while the attempt does; the car records from the engine's start (as the rewind does).
  if (!PA->GameOver && TimeKeeper::isRecording)
    m_live.record(PA->TimerCounter, {car->transform().position(), car->transform().eulerAngles()});
  // Runs even when nothing is recorded, so after the game is over the ghost still follows the
  // clock.
  placeGhost(PA->TimerCounter, car->transform().position());
}

void GhostRun::placeGhost(float t, const glm::vec3& player) {
  if (!m_ghost) return;
  const bool show = !m_suppressed && !m_best.empty();
  if (m_ghost->activeSelf() != show) m_ghost->setActive(show);
  if (!show) return;
  const replay::Pose pose = m_best.at(t);
  m_ghost->transform().setPosition(pose.position);
  m_ghost->transform().setEulerAngles(pose.euler);
  m_opacity = opacityAt(glm::length(pose.position - player));
  for (engine::Material* m : m_materials) {
    // Only the alpha changes; each material keeps its own colour.
    glm::vec4 c = m->color();
    c.w = m_opacity;
    m->setColor(c);
  }
}

float GhostRun::opacityAt(float distance) {
  // Halfway, at 3.25 m, f is 0.5 and the opacity 0.08 + 0.34 * 0.5 = 0.25.
  const float f = std::clamp((distance - kFadeTo) / (kFadeFrom - kFadeTo), 0.0f, 1.0f);
  return kOverlapOpacity + (kOpacity - kOverlapOpacity) * f;
}

bool GhostRun::ghostShown() const { return m_ghost && m_ghost->activeSelf(); }

std::vector<std::uint8_t> GhostRun::bestRunBytes() const {
  // No samples give no bytes, which loadBestRun() takes as no stored run.
  if (m_live.empty()) return {};
  const std::array<replay::PoseTrack, 1> tracks{m_live};
  return replay::encodeRun(tracks);
}

void GhostRun::registerBindings() {
  engine::ClassBinding<GhostRun>("GhostRun")
      .member("m_opacity", &GhostRun::m_opacity)
      .value("shown",
             [](engine::Engine& e) -> std::optional<std::string> {
               auto* g = e.findObjectOfType<GhostRun>(true);
               if (!g) return std::nullopt;
               return engine::toConsoleText(g->ghostShown());
             })
      .value("bestSeconds",
             [](engine::Engine& e) -> std::optional<std::string> {
               auto* g = e.findObjectOfType<GhostRun>(true);
               if (!g) return std::nullopt;
               return engine::toConsoleText(g->m_best.duration());
             })
      .value("liveSamples", [](engine::Engine& e) -> std::optional<std::string> {
        auto* g = e.findObjectOfType<GhostRun>(true);
        if (!g) return std::nullopt;
        return engine::toConsoleText(g->m_live.size());
      });
}

namespace replay {

GhostRun& addGhostRun(PlayArea& playArea) {
  static std::once_flag once;
  // The bindings belong to the class, so adding another ghost later must not register them again.
  std::call_once(once, GhostRun::registerBindings);
  auto& ghost = playArea.gameObject().addComponent<GhostRun>();
  // Must be set before the first lateUpdate(): loading is tried once, and without a PlayArea it
  // ends with no ghost.
  ghost.PA = &playArea;
  return ghost;
}

} // namespace replay
