/*
 * Puts a car's physics together on an existing object. The settings are validated once, then the
 * body, its collider and the four wheel children are created from that checked copy, and the
 * controller comes last because it needs the finished parts. Wheel order is shared by the names,
 * the positions and the returned array, so an index means the same wheel in all three.
 */
#include "vehicle/CarBuilder.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/SkidMarks.h"
#include "vehicle/VehicleController.h"

namespace vehicle {

// Can be called again on wheels that already exist, since it only sets values. It does not
// validate: settings from elsewhere should go through validated() first, as buildCar() does.
void configureWheels(const std::array<engine::WheelCollider*, 4>& wheels, const CarSettings& s) {
  for (size_t i = 0; i < wheels.size(); ++i) {
    engine::WheelCollider* w = wheels[i];
    if (!w) continue;
    w->transform().setLocalPosition(s.wheelPositions[i]);
    // A zero centre offset puts the wheel's centre at its object's origin, so wheelPositions alone
    // decides where it sits.
    w->setCenter(glm::vec3(0.0f));
    w->setRadius(s.wheelRadius);
    w->setMass(s.wheelMass);
    w->setSuspensionDistance(s.suspensionDistance);
    w->setSpring(s.spring);
    w->setDamper(s.damper);
    w->setTargetPosition(s.suspensionTarget);
    w->setRollingResistance(s.rollingResistance);
  }
}

CarParts buildCar(engine::GameObject& car, const CarSettings& requested, bool withController) {
  const CarSettings settings = validated(requested, car.name().c_str());
  CarParts parts;
  engine::Engine& e = car.engine();
  parts.body = &car.addComponent<engine::RigidBody>(settings.mass);
  parts.body->setCenterOfMass(settings.centerOfMass);
  parts.body->setDrag(settings.drag);
  parts.body->setAngularDrag(settings.angularDrag);
  parts.bodyCollider = &car.addComponent<engine::BoxCollider>(settings.bodySize, settings.bodyCenter);
  for (size_t i = 0; i < parts.wheels.size(); ++i) {
    engine::GameObject& w = e.createObject(kWheelNames[i], &car.transform());
    // The wheels are separate objects and are given the car's layer here so that they match its
    // body.
    w.setLayer(car.layer());
    parts.wheels[i] = &w.addComponent<engine::WheelCollider>();
  }
  configureWheels(parts.wheels, settings);
  if (withController) {
    parts.controller = &car.addComponent<VehicleController>(settings);
    // The controller gets the body and wheels only now, after they have been created and
    // configured.
    parts.controller->setParts(parts.body, parts.wheels);
    car.addComponent<SkidMarks>();
  }
  return parts;
}

} // namespace vehicle
