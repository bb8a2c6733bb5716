#pragma once
// The yardstick for our physics: a plain Bullet world of btRaycastVehicle cars
// on the bench layout, with the usual fix of a raycaster that skips the car's
// own chassis. Same ground, barriers, chassis, mass and wheel geometry as our
// cars; Bullet's own suspension and friction model.
#include "vehicle/CarSettings.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace physics_bench {

class BulletVehicleWorld {
public:
  BulletVehicleWorld(int cars, const vehicle::CarSettings& settings);
  ~BulletVehicleWorld();
  BulletVehicleWorld(const BulletVehicleWorld&) = delete;
  BulletVehicleWorld& operator=(const BulletVehicleWorld&) = delete;

  /// Drives every car on its circle and steps the world one frame.
  void frame();
  /// Every car still on the ground within its cell.
  bool carsInCells() const;

private:
  struct Car;
  btDefaultCollisionConfiguration m_config;
  btCollisionDispatcher m_dispatcher{&m_config};
  btDbvtBroadphase m_broadphase;
  btSequentialImpulseConstraintSolver m_solver;
  btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_config};
  std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
  std::vector<std::unique_ptr<btRigidBody>> m_statics;
  std::vector<std::unique_ptr<Car>> m_cars;
  float m_driveForce = 0.0f;

  btRigidBody& addStatic(btCollisionShape* shape, btVector3 position);
};

} // namespace physics_bench
