/*
 * Builds a Bullet world with a ground plane, barriers and a number of ray-cast cars, then drives
 * them all alike. The constructor creates everything and the destructor unhooks it; between them,
 * frame applies steering and drive and takes one physics step, and carsInCells tells whether the
 * cars are still where the layout wants them. Bullet puts a body's origin at its centre of mass,
 * so car positions are shifted by that offset on the way in and back on the way out.
 */
#include "BulletVehicleWorld.h"

#include "PhysicsBenchLayout.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace physics_bench {

namespace {

btVector3 bt(glm::vec3 v) { return {v.x, v.y, v.z}; }

/// Bullet's default vehicle raycaster, except that a car's rays pass through its own chassis.
struct ChassisSkippingRaycaster : btVehicleRaycaster {
  btDynamicsWorld* world;
  const btCollisionObject* chassis;
  ChassisSkippingRaycaster(btDynamicsWorld* w, const btCollisionObject* c) : world(w), chassis(c) {}

  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* skip;
    Callback(const btVector3& from, const btVector3& to, const btCollisionObject* s)
        : ClosestRayResultCallback(from, to), skip(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      // Filtering during the ray test lets the ray go on to what lies behind the chassis.
      // Rejecting the chassis after the test would lose the ground, since only the closest hit is
      // kept.
      return proxy->m_clientObject != skip && ClosestRayResultCallback::needsCollision(proxy);
    }
  };

  // A null return tells the vehicle that this wheel touches nothing, and result is then left as it
  // was.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    Callback cb(from, to, chassis);
    world->rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
    if (!body || !body->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }
};

} // namespace

// The order of the members matters: they are destroyed from last to first, so the vehicle goes
// before the raycaster and body it points to, and the body before its shape.
struct BulletVehicleWorld::Car {
  std::unique_ptr<btCompoundShape> shape;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<ChassisSkippingRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  glm::vec3 start{0.0f};
  glm::vec3 com{0.0f};
};

// A mass of 0 makes the body static. The shape stays owned by the caller, which lets all barriers
// share one.
btRigidBody& BulletVehicleWorld::addStatic(btCollisionShape* shape, btVector3 position) {
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
  info.m_startWorldTransform.setOrigin(position);
  m_statics.push_back(std::make_unique<btRigidBody>(info));
  m_world.addRigidBody(m_statics.back().get());
  return *m_statics.back();
}

BulletVehicleWorld::BulletVehicleWorld(int cars, const vehicle::CarSettings& s) {
  m_world.setGravity(btVector3(0, -9.81f, 0));
  // Bullet's ray test against a box this size is off by decimetres: the
  // ground is its plane shape, exact and the cheapest ground Bullet has.
  m_shapes.push_back(std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0));
  addStatic(m_shapes.back().get(), btVector3(0, 0, 0));
  // Bullet's boxes take half extents.
  m_shapes.push_back(std::make_unique<btBoxShape>(bt(kBarrierSize * 0.5f)));
  btCollisionShape* barrier = m_shapes.back().get();
  for (int i = 0; i < kBarriers; ++i) addStatic(barrier, bt(barrierPosition(i)));
  m_shapes.push_back(std::make_unique<btBoxShape>(bt(s.bodySize * 0.5f)));
  btCollisionShape* box = m_shapes.back().get();

  // Our springs are per wheel in N/m; Bullet's per kilogram of the chassis.
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = s.spring / s.mass;
  tuning.m_suspensionCompression = s.damper / s.mass;
  tuning.m_suspensionDamping = s.damper / s.mass;
  tuning.m_maxSuspensionTravelCm = s.suspensionDistance * 100.0f;
  tuning.m_frictionSlip = s.tyreGrip;
  // The cap is per wheel and equals four times the weight of the whole car: 58,860 N at 1500 kg.
  tuning.m_maxSuspensionForce = 4.0f * s.mass * 9.81f;
  // Engine torque in the first gear as a force at the tyre, halved because two wheels are driven.
  // For example, 200 Nm with ratios 3.5 and 4 on a 0.3 m wheel gives about 4667 N for each.
  m_driveForce = 0.5f * s.maxEngineTorque * s.gearRatios.front() * s.finalDrive / s.wheelRadius;

  for (int i = 0; i < cars; ++i) {
    auto car = std::make_unique<Car>();
    car->start = carStart(i, cars);
    car->com = s.centerOfMass;
    car->shape = std::make_unique<btCompoundShape>();
    // The box hangs off the body's origin by its distance from the centre of mass; the start
    // transform and the wheel mounts below use the same offset and must change together with it.
    car->shape->addChildShape(btTransform(btQuaternion::getIdentity(), bt(s.bodyCenter - s.centerOfMass)), box);
    btVector3 inertia;
    car->shape->calculateLocalInertia(s.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(s.mass, nullptr, car->shape.get(), inertia);
    info.m_startWorldTransform.setOrigin(bt(car->start + s.centerOfMass));
    info.m_angularDamping = s.angularDrag;
    car->body = std::make_unique<btRigidBody>(info);
    // Keeps Bullet from putting a slow car to sleep, which would take its work out of the
    // measurement.
    car->body->setActivationState(DISABLE_DEACTIVATION);
    m_world.addRigidBody(car->body.get());
    car->raycaster = std::make_unique<ChassisSkippingRaycaster>(&m_world, car->body.get());
    car->vehicle = std::make_unique<btRaycastVehicle>(tuning, car->body.get(), car->raycaster.get());
    // Right is x, up is y and forward is z.
    car->vehicle->setCoordinateSystem(0, 1, 2);
    for (size_t w = 0; w < s.wheelPositions.size(); ++w)
      car->vehicle->addWheel(bt(s.wheelPositions[w] - s.centerOfMass), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                             s.suspensionDistance, s.wheelRadius, tuning, w < 2);
    // As an action, the vehicle is updated by the world's own step, with no separate call in
    // frame.
    m_world.addAction(car->vehicle.get());
    m_cars.push_back(std::move(car));
  }
}

// The world holds plain pointers, so everything is taken out of it before the owners free the
// objects.
BulletVehicleWorld::~BulletVehicleWorld() {
  for (auto& c : m_cars) {
    m_world.removeAction(c->vehicle.get());
    m_world.removeRigidBody(c->body.get());
  }
  for (auto& s : m_statics) m_world.removeRigidBody(s.get());
}

// Wheels 0 and 1 both steer and drive. The engine force stays set until it is overwritten, so a
// car at cruising speed needs the explicit zero to coast.
void BulletVehicleWorld::frame() {
  const btScalar steer = btScalar(kSteerDegrees * 3.14159265f / 180.0f);
  for (auto& c : m_cars) {
    const bool slow = c->body->getLinearVelocity().length() < kCruise;
    for (int w = 0; w < 2; ++w) {
      c->vehicle->setSteeringValue(steer, w);
      c->vehicle->applyEngineForce(slow ? m_driveForce : 0.0f, w);
    }
  }
  // With no substeps allowed, Bullet takes one step of exactly the time passed in, without
  // splitting or interpolating it.
  m_world.stepSimulation(kFrame, 0, kFrame);
}

bool BulletVehicleWorld::carsInCells() const {
  for (const auto& c : m_cars) {
    const btVector3 p = c->body->getCenterOfMassPosition();
    // Undoes the centre of mass offset without rotating it, so a tilted car's position is
    // approximate.
    if (!stillInCell(glm::vec3(p.x(), p.y(), p.z()) - c->com, c->start)) return false;
  }
  return true;
}

} // namespace physics_bench
