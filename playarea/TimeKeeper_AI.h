#pragma once
// A traffic car's rewind recorder: pose, velocity and waypoint index once a
// frame, played back so the car drives on along its route from the rewound
// point. Traffic records from its set-up.
#include "engine/core/Behaviour.h"
#include "playarea/SampleRing.h"
#include "playarea/TimeKeeper.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class RigidBody;
class Transform;
} // namespace engine

class AICarDriving;

class TimeKeeper_AI : public engine::Behaviour {
public:
  TimeKeeper::Ring positionVal;
  TimeKeeper::Ring rotationVal;
  TimeKeeper::Ring velocityVal;
  /// The car's waypoint index at each sample.
  SampleRing<int, TimeKeeper::kListLimit> current_objVal;
  int indexVal = 0;
  bool isRewinding = false;
  bool isRecording = false;
  engine::Transform* transformVal = nullptr;
  engine::RigidBody* rb = nullptr;
  int listLimit = TimeKeeper::kListLimit;
  int rewindTill = 0;
  AICarDriving* AICar = nullptr;

  void start() override;
  void update() override;
  void onDisable() override;

  /// One sample back; outside its own rewind it first takes the player recorder's position.
  void Rewind();
  void Reset();
  int sampleCount() const { return positionVal.count(); }

  /// A member as console text, or nullopt.
  std::optional<std::string> memberText(std::string_view member) const;
  static const std::vector<std::string>& memberNames();
  static void registerBindings();

  /// The per-frame step with an explicit frame time (tests and the bench drive it).
  void step(float deltaTime);
};
