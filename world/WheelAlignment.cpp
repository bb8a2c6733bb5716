/*
 * Gathers the physics wheel's state into one input, casts a ray down for the ground and applies
 * the computed pose to the visible wheel. The spin is carried between frames in wheelRotation. The
 * physics wheel's roll is cleared last, so the pose is still computed from the unchanged
 * orientation.
 */
#include "world/WheelAlignment.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/WheelCollider.h"
#include "world/WheelPose.h"

void WheelAlignment::start() { WheelTransform = &transform(); }

void WheelAlignment::update() {
  WheelAlign();
  WheelCamber();
}

void WheelAlignment::WheelAlign() {
  if (!PhysicsWheel || !WheelTransform) return;
  const engine::Transform& wt = PhysicsWheel->transform();
  world::WheelPoseInput in;
  in.centre = wt.transformPoint(PhysicsWheel->center());
  in.up = wt.up();
  in.orientation = wt.rotation();
  in.suspensionDistance = PhysicsWheel->suspensionDistance();
  in.radius = PhysicsWheel->radius();
  in.scaleY = WheelTransform->localScale().y;
  in.rpm = PhysicsWheel->rpm();
  in.steerAngle = PhysicsWheel->steerAngle();
  in.frameTime = engine().time().deltaTime();
  in.spin = wheelRotation;

  std::optional<world::WheelGroundHit> ground;
  // The first thing below the wheel, the wheel's own car excepted: a wheel never stands on its own body.
  const engine::RigidBody* own = PhysicsWheel->attachedRigidBody();
  const auto hits = engine::PhysicsSystem::of(engine()).raycastAll(in.centre, -in.up, world::wheelRayLength(in));
  for (const auto& h : hits) {
    // With no attached body, own is null and no hit is skipped.
    if (own && h.rigidBody == own) continue;
    ground = world::WheelGroundHit{h.point, h.isTrigger};
    break;
  }
  const world::WheelPose pose = world::wheelPose(in, ground);
  // Kept as the next frame's starting spin: 100 rpm over 0.02 s adds 100 * 6 * 0.02 = 12 degrees.
  wheelRotation = pose.spin;
  WheelTransform->setPosition(pose.position);
  WheelTransform->setRotation(pose.rotation);
}

void WheelAlignment::WheelCamber() {
  if (!PhysicsWheel) return;
  engine::Transform& wt = PhysicsWheel->transform();
  wt.setLocalEulerAngles(world::withoutRoll(wt.localEulerAngles()));
}
