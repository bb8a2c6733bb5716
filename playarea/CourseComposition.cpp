/*
 * Adds the gameplay components to a built scene and links them by pointer. PlayArea is created
 * early because the ghost run, the chimes and the contact handler are all given it, and the same
 * attempt goes to it and to the camera's car set-up. The returned struct only points at components
 * that belong to the scene's objects.
 */
#include "playarea/CourseComposition.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/WheelCollider.h"
#include "playarea/CourseChimes.h"
#include "playarea/GuideArrow.h"
#include "playarea/PlayArea.h"
#include "playarea/TimeKeeper.h"
#include "playarea/TimeKeeper_AI.h"
#include "replay/GhostRun.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/VehicleInput.h"
#include "world/CarCamera.h"
#include "world/CarCollision.h"

#include <string_view>

namespace {
// Gives the first match in descendant order, or null when no name fits.
engine::Transform* descendant(engine::Transform& root, std::string_view name) {
  for (engine::Transform* d : root.descendants())
    if (d->gameObject().name() == name) return d;
  return nullptr;
}
} // namespace

CourseLogic composeCourse(engine::Engine& engine, engine::GameObject& camera,
                          const std::vector<engine::GameObject*>& cars, engine::GameObject* chosen,
                          const state::Attempt& attempt) {
  CourseLogic logic;
  auto& carCamera = camera.addComponent<CarCamera>();
  carCamera.attempt = attempt;
  // Null cars keep their slot, so an index into ALL_Cars still matches the caller's list.
  for (engine::GameObject* car : cars) carCamera.ALL_Cars.push_back(car ? &car->transform() : nullptr);
  logic.carCamera = &carCamera;
  logic.playArea = &camera.addComponent<PlayArea>();
  logic.playArea->setAttempt(attempt);
  camera.addComponent<GuideArrow>();
  replay::addGhostRun(*logic.playArea);
  auto& chimes = camera.addComponent<CourseChimes>();
  chimes.PA = logic.playArea;
  chimes.markerSound = &camera.addComponent<engine::AudioSource>("marker");
  chimes.winSound = &camera.addComponent<engine::AudioSource>("win");

  for (engine::GameObject* car : cars) {
    if (!car) continue;
    car->addComponent<TimeKeeper>();
    if (auto* input = car->getComponent<vehicle::VehicleInput>())
      input->onKeyShift = [](int gear) {
        if (PlayArea::instance) PlayArea::instance->ShowGear(gear);
      };
  }

  // Without a chosen car the contact handler is left out and logic.carCollision stays null.
  if (chosen) {
    auto& contacts = chosen->addComponent<CarCollision>();
    contacts.PA = logic.playArea;
    for (const char* name : vehicle::kWheelNames)
      if (engine::Transform* w = descendant(chosen->transform(), name))
        contacts.AllWheels.push_back(w->gameObject().getComponent<engine::WheelCollider>());
    logic.carCollision = &contacts;
  }

  // The component check keeps a traffic car that already has a recorder from getting a second.
  for (engine::GameObject* o : engine.objects())
    if (o->compareTag("AICar") && !o->getComponent<TimeKeeper_AI>()) o->addComponent<TimeKeeper_AI>();
  return logic;
}
