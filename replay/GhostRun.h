#pragma once
// The ghost of the best run. Records the player's car against the attempt's
// clock (the run a new best time keeps), and drives a see-through copy of the
// car along the level's stored best run in step with the same clock. The
// ghost has no body and no collider: nothing can touch it, and sensors,
// markers, the bay and the camera's clear sight never see it. It fades as it
// comes onto the player's car. It sits on the course's camera beside PlayArea.
#include "engine/core/Behaviour.h"
#include "replay/PoseTrack.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Material;
} // namespace engine

class PlayArea;

class GhostRun : public engine::Behaviour {
public:
  /// The ghost's opacity clear of the player's car, and where it overlaps it.
  static constexpr float kOpacity = 0.42f;
  static constexpr float kOverlapOpacity = 0.08f;
  /// Distances between the cars' centres (m) over which it fades from one to the other.
  static constexpr float kFadeFrom = 5.0f;
  static constexpr float kFadeTo = 1.5f;

  PlayArea* PA = nullptr;

  void lateUpdate() override;

  /// This attempt's run so far, in the stored form (what a new best time keeps).
  std::vector<std::uint8_t> bestRunBytes() const;
  /// This attempt's run, and the stored best run being shown (empty without one).
  const replay::PoseTrack& liveRun() const { return m_live; }
  const replay::PoseTrack& bestRun() const { return m_best; }
  /// The ghost is on the course now (a stored run, the setting on, not hidden by the watch).
  bool ghostShown() const;
  float ghostOpacity() const { return m_opacity; }
  /// Hides the ghost (the watch shows the run itself) or lets it show again.
  void setSuppressed(bool suppressed) { m_suppressed = suppressed; }

  /// The ghost's opacity with the cars' centres this far apart (m).
  static float opacityAt(float distance);

  static void registerBindings();

private:
  void loadBestRun();
  void placeGhost(float t, const glm::vec3& player);

  replay::PoseTrack m_live;
  replay::PoseTrack m_best;
  engine::GameObject* m_ghost = nullptr;
  std::vector<engine::Material*> m_materials;
  float m_opacity = kOpacity;
  bool m_loaded = false;
  bool m_suppressed = false;
};

namespace replay {
/// Adds the ghost to the course's camera beside its PlayArea.
GhostRun& addGhostRun(PlayArea& playArea);
} // namespace replay
