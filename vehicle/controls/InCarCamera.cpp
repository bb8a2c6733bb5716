#include "vehicle/controls/InCarCamera.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace vehicle {

engine::Camera& addInCarCamera(engine::GameObject& car, glm::vec3 eye) {
  engine::GameObject& o = car.engine().createObject(kInCarCameraName, &car.transform());
  o.transform().setLocalPosition(eye);
  // A few degrees down shows the bonnet's edge, which tells the driver where the car ends.
  o.transform().setLocalEulerAngles({5.0f, 0.0f, 0.0f});
  auto& camera = o.addComponent<engine::Camera>();
  camera.fieldOfView = 58.0f;
  camera.nearClip = 0.05f;
  camera.setEnabled(false);
  return camera;
}

} // namespace vehicle
