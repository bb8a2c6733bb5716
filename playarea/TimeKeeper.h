#pragma once
// The player car's rewind recorder. Its recording is class-wide: one for the
// whole program, bound to the player car whose component starts. It records
// pose and velocity once a frame while isRecording, and plays them back one
// sample per step during a rewind.
#include "engine/core/Behaviour.h"
#include "playarea/RecorderSteps.h"

#include <glm/glm.hpp>

namespace engine {
class RigidBody;
class Transform;
} // namespace engine

class TimeKeeper : public engine::Behaviour {
public:
  /// Counter limit of the ring; the lists then hold listLimit - 1 samples.
  static constexpr int kListLimit = recorder::kListLimit;
  using Ring = recorder::Ring;

  // The player car's samples: world position, Euler angles (degrees), linear velocity.
  static Ring positionVal;
  static Ring rotationVal;
  static Ring velocityVal;
  /// Recording counter and rewind position.
  static int indexVal;
  static bool isRewinding;
  static bool isRecording;
  static engine::Transform* transformVal;
  static engine::RigidBody* rb;
  int listLimit = kListLimit;
  /// Where the automatic rewind stops.
  static int rewindTill;

  void start() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

  /// One sample back (nothing at index 0 or below).
  static void Rewind();
  /// Empties the recording and records afresh.
  static void Reset();
  /// Samples held now.
  static int sampleCount() { return positionVal.count(); }

  static void registerBindings();

  /// The per-frame step with an explicit frame time (tests and the bench drive it).
  void step(float deltaTime);
};
