#pragma once
// Dark tyre marks left on the ground where a wheel of the car slides: a
// braked skid, a wheelspin, a handbrake turn. Each slide leaves one
// continuous strip that follows the wheel's path (a ribbon, not a row of
// dashes), and a slide must be real to leave one: the tyre has to slip hard
// for a moment, so a brisk start or an ordinary turn marks nothing, and once
// marking it goes on until the tyre grips again. A fixed pool of strips is
// reused, so the oldest marks give way to new ones. The package's global
// skid-mark switch (VehicleSettings::skidMarks) turns them off: the marks
// already laid go and no new ones appear. Sits on a car beside its
// VehicleController.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
} // namespace engine

namespace vehicle {

class VehicleController;

struct SkidMarkSettings {
  /// Tyre slip (0 rolling .. 1 sliding) that starts a mark once held for startSeconds, and below which it ends.
  float startSlip = 0.6f;
  float startSeconds = 0.1f;
  float endSlip = 0.35f;
  /// Below this speed (km/h) nothing marks, however the tyres slip.
  float minSpeedKmh = 5.0f;
  /// Distance between the points of a strip along the wheel's path (m), and its width.
  float pointSpacing = 0.25f;
  float width = 0.2f;
  /// Strips in the pool (all wheels together) and points in one strip; a longer slide goes on in the next strip.
  int strips = 24;
  int pointsPerStrip = 64;
};

class SkidMarks : public engine::Behaviour {
public:
  SkidMarkSettings settings;

  /// Strips on the ground now.
  int visibleCount() const;
  /// Points laid so far in all strips on the ground (tests).
  int pointCount() const;

  void start() override;
  void update() override;
  void onDestroy() override;

private:
  struct Strip {
    engine::GameObject* object = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<glm::vec3> points;
    std::vector<glm::vec3> normals;
  };
  struct WheelMark {
    float slipFor = 0.0f; // seconds the tyre has slipped past startSlip
    int strip = -1;       // strip being laid, or none
  };
  /// A strip to lay a new mark in: a hidden one, else the oldest.
  int takeStrip();
  /// Starts a new strip for a wheel at `point`.
  void startStrip(WheelMark& mark, glm::vec3 point, glm::vec3 normal);
  void addPoint(Strip& strip, glm::vec3 point, glm::vec3 normal);
  void rebuild(Strip& strip);
  void hideAll();

  VehicleController* m_car = nullptr;
  std::vector<Strip> m_strips; // root objects of the scene, made on first use
  size_t m_next = 0;
  std::shared_ptr<engine::Material> m_rubber;
  std::array<WheelMark, 4> m_wheels{};
};

} // namespace vehicle
