#pragma once
// Dark tyre marks left on the ground where a wheel of the car slides: a
// braked skid, a wheelspin, a handbrake turn. A fixed ring of flat strips is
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
} // namespace engine

namespace vehicle {

class VehicleController;

struct SkidMarkSettings {
  /// Tyre slip (0 rolling .. 1 sliding) from which a wheel marks the ground.
  float minSlip = 0.45f;
  /// Below this speed (km/h) nothing marks, however the tyres slip.
  float minSpeedKmh = 4.0f;
  /// Length of one strip along the wheel's path (m), and its width.
  float pieceLength = 0.3f;
  float width = 0.2f;
  /// Strips in the ring (all wheels together).
  int pieces = 160;
};

class SkidMarks : public engine::Behaviour {
public:
  SkidMarkSettings settings;

  /// Strips on the ground now.
  int visibleCount() const;

  void start() override;
  void update() override;
  void onDestroy() override;

private:
  void lay(glm::vec3 from, glm::vec3 to, glm::vec3 normal);
  void hideAll();

  VehicleController* m_car = nullptr;
  std::vector<engine::GameObject*> m_pieces; // root objects of the scene, made on first use
  size_t m_next = 0;
  std::shared_ptr<const engine::Mesh> m_strip; // one flat strip and one material for every piece
  std::shared_ptr<engine::Material> m_rubber;
  // Where each wheel's current mark ends; none while the wheel rolls.
  std::array<bool, 4> m_marking{};
  std::array<glm::vec3, 4> m_last{};
};

} // namespace vehicle
