#pragma once
// What the player's and the traffic's rewind recorders share: a pose sample
// taken from and put back on a car, and the per-frame counter rules (one
// append, at most one drop, the automatic rewind's step).
#include "playarea/SampleRing.h"

#include <glm/glm.hpp>

namespace engine {
class RigidBody;
class Transform;
} // namespace engine

namespace recorder {

inline constexpr int kListLimit = 200;
using Ring = SampleRing<glm::vec3, kListLimit>;

/// The three rings of one car's pose samples, as the recorder's members name them.
struct PoseRings {
  Ring& position;
  Ring& rotation;
  Ring& velocity;
};

/// Appends the car's world position, Euler angles and velocity (zero without a body).
void appendPose(PoseRings rings, const engine::Transform& car, const engine::RigidBody* body);
void dropOldestPose(PoseRings rings);
/// Puts the car at sample i; false (the car stays) when nothing was recorded there.
bool applyPose(PoseRings rings, int i, engine::Transform* car, engine::RigidBody* body);

/// One frame of a recorder: record (counting up to listLimit, then dropping the oldest
/// unless rewinding), then the automatic rewind's step. `record` appends one sample,
/// `drop` drops the oldest, `back` is the recorder's Rewind.
template <typename Record, typename Drop, typename Back>
void frameStep(bool isRecording, bool& isRewinding, int& indexVal, int listLimit, int rewindTill, float deltaTime,
               Record record, Drop drop, Back back) {
  if (isRecording) {
    record();
    if (indexVal < listLimit) ++indexVal;
    if (indexVal >= listLimit && !isRewinding) drop();
  }
  if (isRewinding) {
    if (rewindTill < indexVal) {
      // Only a frame of a second or more winds an extra sample back.
      indexVal -= static_cast<int>(deltaTime);
      back();
    } else {
      isRewinding = false;
    }
  }
}

} // namespace recorder
