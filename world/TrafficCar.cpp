#include "world/TrafficCar.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "world/AICarDriving.h"
#include "world/AITrigger.h"
#include "world/CarModels.h"

namespace world {

AICarDriving& makeTrafficCar(engine::Engine& e, const std::string& name, int colour, glm::vec3 at, float yaw,
                             engine::Transform* route, engine::Transform* parent) {
  auto& car = e.createObject(name, parent);
  // Asleep while it is put together: a car made in a running scene would otherwise
  // wake as its driver is added, before it knows its route and centre of mass.
  car.setActive(false);
  car.setTag("AICar");
  car.transform().setPosition(at);
  car.transform().setRotation(engine::Transform::quatFromEuler({0.0f, yaw, 0.0f}));
  const auto model = buildTrafficCar(car, colour);
  const auto settings = trafficCarSettings();

  auto& com = e.createObject("COM", &car.transform());
  com.transform().setLocalPosition(settings.centerOfMass);
  // The trigger ahead of the bumper that stops the car for whatever is in its way.
  auto& ahead = e.createObject("AheadTrigger", &car.transform());
  ahead.transform().setLocalPosition({0.0f, 0.8f, settings.bodySize.z / 2 + 1.6f});
  ahead.addComponent<engine::BoxCollider>(glm::vec3(settings.bodySize.x - 0.1f, 1.0f, 3.0f)).setTrigger(true);
  ahead.addComponent<AITrigger>();

  auto& d = car.addComponent<AICarDriving>();
  d.COM = &com.transform();
  d.WC = model.parts.wheels;
  d.PathGroup = route;
  d.TopSpeed = 18.0f;
  d.TurnSpeed = 9.0f;
  d.distance = kTrafficReach;
  d.maxTorque = 260.0f;
  d.deaccelarationSpeed = 450.0f;
  d.maxSteer = 40.0f;
  d.bodyHalfLength = settings.bodySize.z / 2;
  car.setActive(true);
  return d;
}

} // namespace world
