/*
 * Lays out a short driving course from boxes, markers and a looping car at fixed world positions.
 * Obstacles and markers hang on two root groups, which are filled while active and switched off at
 * the end, so activating a group brings its contents in together. The optional floor belongs to
 * neither group and stays active.
 */
#include "playarea/FixtureCourse.h"

#include "engine/anim/AnimatedMarker.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "world/AICarDriving.h"
#include "world/TrafficCar.h"

#include <memory>
#include <string>

namespace play {
namespace {

using namespace fixture;

// `centre` is a world position even under a parent. Mesh and collider take the same size, so what
// is seen is what is hit.
engine::GameObject& block(engine::Engine& e, const std::string& name, engine::Transform* parent, glm::vec3 size,
                          glm::vec3 centre, glm::vec4 colour) {
  auto& o = e.createObject(name, parent);
  o.transform().setPosition(centre);
  o.addComponent<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(engine::Mesh::box(size)),
                                       engine::Material::create("Standard", colour));
  o.addComponent<engine::BoxCollider>(size);
  return o;
}

} // namespace

void buildFixtureCourse(engine::Engine& e, bool ownFloor) {
  // Half the thickness below kFloorY puts the top face exactly at kFloorY. It spans z from about
  // -4.3 to 29.7, so the traffic route at z = -3 still has ground.
  if (ownFloor)
    block(e, "FixtureFloor", nullptr, {80.0f, 1.0f, 34.0f}, {10.0f, kFloorY - 0.5f, kLaneZ}, {0.3f, 0.3f, 0.32f, 1.0f});

  auto& obstacles = e.createObject("ObstaclePoint0");
  auto& bay = block(e, "FixtureBay", &obstacles.transform(), {6.0f, 0.04f, 3.4f}, {kBayX, kFloorY + 0.02f, kLaneZ},
                    {0.2f, 0.6f, 1.0f, 1.0f});
  bay.setTag("ParkingPlace");
  block(e, "FixtureBarrier", &obstacles.transform(), {3.0f, 1.0f, 0.4f}, {kBarrierX, kFloorY + 0.5f, kBarrierZ},
        {1.0f, 0.45f, 0.05f, 1.0f})
      .setTag("Obstacle");
  // The traffic car loops well clear of the lane, beyond the barrier.
  auto& route = e.createObject("FixtureRoute", &obstacles.transform());
  // Listed in order round a 40 by 3 m rectangle; swapping neighbours would turn sides into
  // diagonals.
  const glm::vec3 corners[] = {{-10.0f, kFloorY, 0.0f}, {30.0f, kFloorY, 0.0f}, {30.0f, kFloorY, -3.0f},
                               {-10.0f, kFloorY, -3.0f}};
  for (int i = 0; i < 4; ++i)
    e.createObject("FixtureRoute_" + std::to_string(i), &route.transform()).transform().setPosition(corners[i]);
  auto& car = world::makeTrafficCar(e, "FixtureTraffic", 1, {-10.0f, kFloorY + 0.05f, -1.5f}, 90.0f, &route.transform(),
                         &obstacles.transform());
  car.CurrentLoop = Loop::Yes;
  car.IsRunnable = true;

  auto& markers = e.createObject("AllCheckPoint0");
  for (int i = 0; i < 4; ++i) {
    // All four share this name, so tell them apart by child order or by the numbered trigger.
    auto& star = e.createObject("Star Yellow", &markers.transform());
    star.transform().setPosition({kMarkerX[i], kFloorY, kLaneZ});
    // The touched first child: a trigger across the lane, with the marker's animated star.
    auto& touch = e.createObject("StarTrigger" + std::to_string(i), &star.transform());
    // Half its 2.5 m height up, so the trigger stands on the floor; it reaches 2.5 m to either
    // side of the lane's middle.
    touch.transform().setPosition({kMarkerX[i], kFloorY + 1.25f, kLaneZ});
    touch.addComponent<engine::BoxCollider>(glm::vec3(0.8f, 2.5f, 5.0f)).setTrigger(true);
    auto& coin = e.createObject("Star", &touch.transform());
    coin.transform().setPosition({kMarkerX[i], kFloorY + 1.45f, kLaneZ});
    // Swings the disc's local y onto the x axis, the direction of the lane.
    coin.transform().setEulerAngles({0.0f, 0.0f, 90.0f});
    // Made per marker, so one marker's glow can change without the others.
    auto material = engine::Material::create("Standard", glm::vec4(1.0f, 0.82f, 0.12f, 1.0f));
    material->setEmission(0.55f);
    coin.addComponent<engine::MeshRenderer>(
        std::make_shared<const engine::Mesh>(engine::Mesh::cylinder(0.55f, 0.12f, 24)), material);
    auto& anim = touch.addComponent<engine::AnimatedMarker>();
    anim.star = &coin.transform();
    // A bare pointer: the coin's renderer has to keep the material alive after this pass of the
    // loop.
    anim.glow = {material.get()};
    anim.setEnabled(false);
  }
  obstacles.setActive(false);
  markers.setActive(false);
}

} // namespace play
