/*
 * Records a traffic car's pose and waypoint index frame by frame and plays them back. start binds
 * the car, then update feeds step, which hands recorder::frameStep the callbacks that append, drop
 * and wind back. The state belongs to each object, but Rewind also reads the player recorder's
 * index.
 */
#include "playarea/TimeKeeper_AI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/RigidBody.h"
#include "playarea/RecorderSteps.h"
#include "world/AICarDriving.h"

// Must run before step can record, as it binds transformVal. Only a car tagged "AICar" begins
// recording here.
void TimeKeeper_AI::start() {
  indexVal = 0;
  rewindTill = 0;
  isRewinding = false;
  isRecording = false;
  transformVal = &transform();
  rb = gameObject().getComponent<engine::RigidBody>();
  AICar = gameObject().getComponent<AICarDriving>();
  if (gameObject().compareTag("AICar")) isRecording = true;
}

void TimeKeeper_AI::update() { step(engine().time().deltaTime()); }

void TimeKeeper_AI::step(float deltaTime) {
  const recorder::PoseRings rings{positionVal, rotationVal, velocityVal};
  recorder::frameStep(
      isRecording && transformVal, isRewinding, indexVal, listLimit, rewindTill, deltaTime,
      [&] {
        recorder::appendPose(rings, *transformVal, rb);
        // Without a driver a 0 is stored, which keeps this ring as long as the pose rings.
        current_objVal.push_back(AICar ? AICar->currentObj : 0);
      },
      [&] {
        recorder::dropOldestPose(rings);
        // Dropped together with the pose, or waypoints would slip against positions.
        current_objVal.pop_front();
      },
      [this] { Rewind(); });
}

void TimeKeeper_AI::Rewind() {
  // Once its own rewind has ended the car follows the player's recording position.
  if (!isRewinding) indexVal = TimeKeeper::indexVal;
  // Index 1 is the last that still moves the car: it drops to 0 and plays the oldest sample.
  if (indexVal <= 0) return;
  --indexVal;
  // applyPose returns true only for an index inside the rings, so the waypoint read after it is in
  // range too.
  if (recorder::applyPose({positionVal, rotationVal, velocityVal}, indexVal, transformVal, rb) && AICar)
    AICar->currentObj = current_objVal[static_cast<std::size_t>(indexVal)];
}

// Empties all four rings together and turns recording on whatever the tag; the bound pointers
// stay.
void TimeKeeper_AI::Reset() {
  indexVal = 0;
  rewindTill = 0;
  isRewinding = false;
  isRecording = true;
  positionVal.clear();
  rotationVal.clear();
  velocityVal.clear();
  current_objVal.clear();
}

void TimeKeeper_AI::onDisable() { Reset(); }

std::optional<std::string> TimeKeeper_AI::memberText(std::string_view member) const {
  if (member == "indexVal") return engine::toConsoleText(indexVal);
  if (member == "isRewinding") return engine::toConsoleText(isRewinding);
  if (member == "isRecording") return engine::toConsoleText(isRecording);
  if (member == "listLimit") return engine::toConsoleText(listLimit);
  if (member == "rewindTill") return engine::toConsoleText(rewindTill);
  if (member == "samples") return engine::toConsoleText(sampleCount());
  if (member == "current_objVal") return engine::toConsoleText(current_objVal.count());
  return std::nullopt;
}

// Built once and walked by registerBindings. A new name here also needs a branch in memberText, or
// it reads as no value.
const std::vector<std::string>& TimeKeeper_AI::memberNames() {
  static const std::vector<std::string> names{"indexVal",   "isRewinding", "isRecording",   "listLimit",
                                              "rewindTill", "samples",     "current_objVal"};
  return names;
}
