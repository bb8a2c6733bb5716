#pragma once
// The car park as the courses see it: where each floor can be driven on, the
// ramps between floors, and the solid things (walls, pillars, kerbs) a
// course must keep its markers, bays and traffic clear of. The validator,
// the route planner of the course checks and the map tool all read this.
#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace world {

struct CourseWorld {
  /// A rectangle of driving surface of one floor.
  struct Deck {
    int floor = 1;
    float y = 0.0f; // surface height (m)
    glm::vec2 min{0.0f}, max{0.0f};
  };
  /// A straight ramp between a floor and the one above, rising along one plan axis.
  struct Ramp {
    int lowerFloor = 1;
    glm::vec2 min{0.0f}, max{0.0f};
    /// Plan direction it rises in: (1,0), (-1,0), (0,1) or (0,-1).
    glm::vec2 up{0.0f, 1.0f};
    float yLow = 0.0f, yHigh = 0.0f;
    /// Surface height at a plan point inside it.
    float heightAt(glm::vec2 p) const;
    /// Whether a plan point lies within its plan rectangle (edges included).
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  };
  /// A solid box the cars cannot pass through.
  struct Solid {
    std::string name;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float yaw = 0.0f;
  };

  std::vector<Deck> decks;
  std::vector<Ramp> ramps;
  std::vector<Solid> solids;
  /// Plan extent every floor lies within (for grids and maps).
  glm::vec2 planMin{-20.0f, -40.0f}, planMax{45.0f, 55.0f};

  /// Surface height of a floor (the first deck of that number), or nothing.
  std::optional<float> floorHeight(int floor) const;
  /// The floor whose surface lies nearest below y + 0.5 m, or nothing.
  std::optional<int> floorAt(float y) const;
  /// Whether a plan point lies on a deck of that floor (at least `margin` inside one).
  bool onDeck(glm::vec2 p, int floor, float margin = 0.0f) const;
  /// Whether a plan point lies on a ramp that touches that floor (its lower or upper floor).
  const Ramp* rampAt(glm::vec2 p, int floor) const;
  /// Deck or ramp under the point on that floor.
  bool drivable(glm::vec2 p, int floor) const { return onDeck(p, floor) || rampAt(p, floor); }
  /// Surface height under a plan point on a floor (ramp or deck), or nothing.
  std::optional<float> surfaceAt(glm::vec2 p, int floor) const;
};

/// A box on the plan: centre, half extents along its own axes, yaw in degrees.
struct PlanBox {
  glm::vec2 center{0.0f};
  glm::vec2 half{0.5f};
  float yaw = 0.0f;
  /// Its four corners.
  std::vector<glm::vec2> corners() const;
  bool contains(glm::vec2 p, float margin = 0.0f) const;
};

/// Whether two plan boxes overlap (separating axes).
bool overlaps(const PlanBox& a, const PlanBox& b);

/// Plan direction of a yaw in degrees: 0 is +z, 90 is +x.
glm::vec2 planForward(float yawDegrees);

} // namespace world
