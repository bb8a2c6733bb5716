#pragma once
// The driver's seat of a player car, for the in-car view: a dashboard with a
// lit display of the speed and the gear (D or R), a steering wheel that turns
// with the steering, thin windscreen pillars and the roof's edge, the mirrors
// and the bonnet beyond a clear windscreen. Our cars are solid from outside,
// so while the car's in-car camera is on the body is hidden and this cabin is
// shown instead; with any other view the car looks as before.
#include "engine/core/Behaviour.h"
#include "world/CarModels.h"

#include <memory>

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
class Texture;
} // namespace engine

namespace vehicle {
class VehicleController;
}

namespace world {

class CarInterior : public engine::Behaviour {
public:
  /// Name of the cabin's root object under the car (inactive outside the in-car view).
  static constexpr const char* kRootName = "Interior";

  /// Builds the cabin for `shape` under `car` and puts the behaviour on the car.
  static CarInterior& build(engine::GameObject& car, const CabinShape& shape);

  /// True while the in-car camera is on and the cabin shows.
  bool showing() const { return m_showing; }
  /// What the dashboard display reads ("12 D").
  const std::string& display() const { return m_display; }
  /// Steering wheel turn now (degrees, positive clockwise as the driver sees it).
  float wheelDegrees() const { return m_wheelDegrees; }

  void lateUpdate() override;

private:
  void show(bool on);
  void refreshDisplay(int kmh, bool reverse);

  engine::GameObject* m_root = nullptr;
  engine::Transform* m_rim = nullptr; // the wheel's turning part
  engine::Camera* m_camera = nullptr;
  engine::MeshRenderer* m_body = nullptr;
  vehicle::VehicleController* m_car = nullptr;
  std::shared_ptr<engine::Texture> m_screen;
  bool m_showing = false;
  std::string m_display;
  float m_wheelDegrees = 0.0f;
};

} // namespace world
