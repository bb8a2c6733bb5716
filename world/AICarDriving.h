#pragma once
// Driver of one traffic car: steers the front wheels toward the current
// waypoint, drives or brakes all four wheels to hold a speed limit, stops for
// cars in its way (its ahead trigger) and puts itself back at its start when
// it is found stuck.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class RigidBody;
class Transform;
class WheelCollider;
} // namespace engine

/// What a traffic car does after the last waypoint.
enum class Loop { Yes = 0, No = 1 };

class AICarDriving : public engine::Behaviour {
public:
  float Speed = 0.0f;                // km/h, written every driving frame
  float TurnSpeed = 5.0f;            // km/h limit while turning sharply
  float maxTorque = 20.0f;           // motor torque per wheel below the limit
  float deaccelarationSpeed = 20.0f; // brake torque per wheel at or above the limit
  float distance = 0.0f;             // reach radius of a waypoint (m)
  float TopSpeed = 0.0f;             // km/h limit otherwise
  float TurnRotate = 15.0f;          // degrees per second added to the body while turning sharply
  engine::Transform* COM = nullptr;
  engine::RigidBody* myCarRB = nullptr;
  std::array<engine::WheelCollider*, 4> WC{}; // 0 and 1 steer; all four drive and brake
  std::vector<engine::Transform*> Path;
  engine::Transform* PathGroup = nullptr;
  int currentObj = 0;
  float maxSteer = 50.0f; // degrees for a waypoint directly to the side
  bool IsRunnable = false;
  glm::vec3 MyLastPosition{0.0f};
  float resetTime = 5.0f; // seconds an accident check waits
  bool Reset = true;
  int DefaultValue = 0;
  glm::vec3 myoldPostion{0.0f};
  glm::quat myoldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float newSteer = 0.0f;
  Loop CurrentLoop = Loop::No;
  bool isRewinding = false;
  /// Half the body's length (m): where its bumpers are, for the looks ahead and behind while it yields.
  float bodyHalfLength = 2.1f;

  /// Seconds stopped for the player car in its way before the car backs off to make room.
  static constexpr float kBackOffAfter = 3.0f;
  /// How far it backs off (m), unless something behind it is nearer.
  static constexpr float kBackOffDistance = 4.0f;
  /// How long its way ahead must be clear of the player car before it drives on (s).
  static constexpr float kClearFor = 1.5f;
  /// Backing off now, or waiting after it for the way to clear.
  bool isYielding() const { return m_yield != Yield::None; }

  void awake() override;
  void update() override;
  void onTriggerEnter(const engine::ContactInfo& other) override;
  void onTriggerExit(const engine::ContactInfo& other) override;

  /// Full brake on all four wheels.
  void brakeCar();
  /// Back to the start pose and the first waypoint (only while Reset is true).
  void ResetMe();
  /// The stuck check; start it by its name: car.startSequence("AccidentCheck", car.AccidentCheck()).
  engine::Sequence AccidentCheck();
  /// Starts one AccidentCheck under its name (what StartCar and the rewind's resume do).
  void startAccidentCheck();

  void GetPath();
  void GetSteer();
  void RunCar();

  /// A member as console text ("Speed", "currentObj", "CurrentLoop", "Path" gives the count ...), or nullopt.
  std::optional<std::string> memberText(std::string_view member) const;
  /// Every member name memberText knows.
  static const std::vector<std::string>& memberNames();
  static void registerBindings();

private:
  enum class Yield { None, BackingOff, Waiting };
  Yield m_yield = Yield::None;
  bool m_stoppedForPlayer = false;
  float m_heldFor = 0.0f;
  float m_backedOff = 0.0f;
  float m_clearFor = 0.0f;

  /// The yield's step while the car is stopped; true when it drove the car itself this frame.
  bool yieldStep(float dt);
  /// What the first thing along the car's length is within `range` of a bumper (+1 ahead, -1 behind).
  const engine::GameObject* firstThing(int direction, float range) const;
  bool hasValidTarget() const;
  void setAllTorques(float brake, float motor);
};
