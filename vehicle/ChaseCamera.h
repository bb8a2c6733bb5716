#pragma once
// The chase camera: follows its target (the player car) from behind and
// above, with the view the course sets (distance, height, yaw, pitch and an
// additional view angle), smoothly and without looking through walls,
// pillars, ramps, ceilings, parked cars or the car itself (ChaseRig says how).
// Traffic driving by is left to the see-through fader. It has its own
// engine::Camera on a child object ("ChaseCameraView"), made when first asked
// for or at creation, unless the rig already has one.
//
// The rig object itself takes the camera pose each late step, after the car
// has moved, so anything on it (the audio listener) goes along.
#include "engine/core/Behaviour.h"
#include "vehicle/controls/ChaseRig.h"

#include <string>

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace vehicle {

class ChaseCamera : public engine::Behaviour {
public:
  static constexpr const char* kViewName = "ChaseCameraView";

  /// Follows `target` from now on (null: stays where it is). The distance and
  /// height come from the target's VehicleController camera configuration when it has one.
  void setTarget(engine::Transform* target);
  engine::Transform* target() const { return m_target; }

  // The view.
  float distance() const { return m_view.distance; }
  void setDistance(float d) { m_view.distance = d; }
  float height() const { return m_view.height; }
  void setHeight(float h) { m_view.height = h; }
  float yawAngle() const { return m_view.yawAngle; }
  void setYawAngle(float degrees) { m_view.yawAngle = degrees; }
  float pitchAngle() const { return m_view.pitchAngle; }
  void setPitchAngle(float degrees) { m_view.pitchAngle = degrees; }
  /// Additional turn about the car, degrees.
  float viewAngle() const { return m_view.viewAngle; }
  void setViewAngle(float degrees) { m_view.viewAngle = degrees; }
  /// The cut-away view: the own camera leaves out what is over the car's storey (ChaseRig says where it cuts).
  bool cutAway() const { return m_view.cutAway; }
  void setCutAway(bool on) { m_view.cutAway = on; }
  const ChaseView& view() const { return m_view; }
  void setView(const ChaseView& v) { m_view = v; }
  /// Distance and height back to the target car's own camera configuration (nothing without one).
  void useCarConfiguration();

  /// The rig's own camera: the first among its descendants, made (on the child
  /// "ChaseCameraView") when there is none, so a scene can set it up right away.
  engine::Camera* camera();

  /// How the view follows; tests and cars with special needs tune it.
  ChaseRig& rig() { return m_rig; }
  /// What blocks the view; by default the physics world's solid colliders: fixed ones, and bodies
  /// standing still (parked cars), but never triggers, the target or anything tagged trafficTag.
  void setSightProbe(SightProbe probe) { m_probe = std::move(probe); }
  /// Cars with this tag never pull the camera in, moving or waiting.
  std::string trafficTag = "AICar";

  /// A short, small shake of the view, as after a bump (strength 0..1: a knock .. a hard crash).
  /// It runs in game time, so a paused game holds the view still. Never with reduced motion.
  void shake(float strength);
  /// Reduced motion: no shakes, and the view swings round and eases out at kReducedEasing of its rates.
  void setReducedMotion(bool on);
  bool reducedMotion() const { return m_reducedMotion; }
  static constexpr float kReducedEasing = 0.45f;
  /// How far the shake moves the camera now (m).
  glm::vec3 shakeOffset() const { return m_shakeOffset; }
  /// The next late step jumps straight to the target.
  void snap() { m_rig.snap(); }

  /// Drops the target if it is the dying object (or below it).
  void forget(const engine::GameObject& dying);

  ~ChaseCamera() override;
  void awake() override;
  void lateUpdate() override;

private:
  std::optional<float> physicsProbe(glm::vec3 from, glm::vec3 to) const;

  engine::Transform* m_target = nullptr;
  ChaseView m_view;
  ChaseRig m_rig;
  SightProbe m_probe;
  float m_lensDegrees = 0.0f; // the own camera's field of view as the scene set it
  float m_shakeLeft = 0.0f;  // seconds
  float m_shakeStrength = 0.0f;
  float m_shakeTime = 0.0f;
  glm::vec3 m_shakeOffset{0.0f};
  bool m_reducedMotion = false;
};

} // namespace vehicle
