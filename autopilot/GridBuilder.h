#pragma once
// Builds the layered occupancy grid from the colliders of the running scene:
// the tops of solids and up-facing triangles are ground; anything else that
// reaches into the band a car's body fills above that ground makes it a place
// where the car may not stand. Floors are grown outwards from their height
// over ground that rises or falls smoothly, so ramps join them.
#include "autopilot/LayeredGrid.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {
class Collider;
class Engine;
} // namespace engine

namespace autopilot {

struct GridSpec {
  /// Cell edge (m). 0.2 m keeps the rounding of a footprint (at most half a
  /// cell diagonal, 0.14 m) well inside the car's safety margin, while a
  /// 100 m x 100 m floor stays a quarter of a million cells.
  float cell = 0.2f;
  /// Area covered (x, z); when empty, the bounds of the colliders taken (at most 240 m a side).
  glm::vec2 min{0.0f}, max{0.0f};
  /// Heights of the floors (m); when empty, found from the largest stretches of level ground.
  std::vector<float> floors;
  /// The band above the ground that a car's body fills (m): anything there is in the way.
  float bodyLow = 0.14f;
  float bodyHigh = 1.9f;
  /// Largest rise from one cell to the next that still counts as the same ground (m).
  float maxStep = 0.08f;
  /// Which colliders count (triggers never do). When empty: every collider without a moving body.
  std::function<bool(const engine::Collider&)> include;
};

/// The solids of the scene that count, copied out of it: what the grid is made of.
struct SceneSolids {
  struct Box {
    glm::mat4 toWorld; ///< unit-free local frame of the collider's object
    glm::vec3 lo, hi;  ///< the box in that frame
  };
  using Triangles = std::vector<std::array<glm::vec3, 3>>;
  std::vector<Box> boxes;
  std::vector<Triangles> meshes;
};

/// Copies the scene's solids (the scene is read here, so on the thread that runs it).
SceneSolids gatherSolids(engine::Engine& engine, const GridSpec& spec);
/// The grid of those solids; touches no scene, so any thread may build it.
LayeredGrid buildGrid(const SceneSolids& solids, const GridSpec& spec);
/// The grid of the scene as it stands now.
LayeredGrid buildGrid(engine::Engine& engine, const GridSpec& spec);

} // namespace autopilot
