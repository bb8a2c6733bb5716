#include "playarea/TimeKeeper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "playarea/RecorderSteps.h"

TimeKeeper::Ring TimeKeeper::positionVal;
TimeKeeper::Ring TimeKeeper::rotationVal;
TimeKeeper::Ring TimeKeeper::velocityVal;
int TimeKeeper::indexVal = 0;
bool TimeKeeper::isRewinding = false;
bool TimeKeeper::isRecording = false;
engine::Transform* TimeKeeper::transformVal = nullptr;
engine::RigidBody* TimeKeeper::rb = nullptr;
int TimeKeeper::rewindTill = 0;

void TimeKeeper::start() {
  indexVal = 0;
  rewindTill = 0;
  isRewinding = false;
  isRecording = false;
  transformVal = &transform();
  rb = gameObject().getComponent<engine::RigidBody>();
  // The player car records once its engine starts (CarCamera); a car tagged as traffic records at once.
  if (gameObject().compareTag("AICar")) isRecording = true;
}

void TimeKeeper::update() { step(engine().time().deltaTime()); }

void TimeKeeper::step(float deltaTime) {
  const recorder::PoseRings rings{positionVal, rotationVal, velocityVal};
  recorder::frameStep(
      isRecording && transformVal, isRewinding, indexVal, listLimit, rewindTill, deltaTime,
      [&] { recorder::appendPose(rings, *transformVal, rb); }, [&] { recorder::dropOldestPose(rings); },
      [] { Rewind(); });
}

void TimeKeeper::Rewind() {
  if (indexVal <= 0) return;
  --indexVal;
  // Nothing recorded there (a crash before the first sample): the car stays where it stands.
  recorder::applyPose({positionVal, rotationVal, velocityVal}, indexVal, transformVal, rb);
}

void TimeKeeper::Reset() {
  indexVal = 0;
  rewindTill = 0;
  isRewinding = false;
  isRecording = true;
  positionVal.clear();
  rotationVal.clear();
  velocityVal.clear();
}

void TimeKeeper::onDisable() {
  // Only the car the recording is bound to owns it; an idle model going dark leaves it alone.
  if (transformVal == &transform()) Reset();
}

void TimeKeeper::onDestroy() {
  if (transformVal == &transform()) {
    Reset();
    transformVal = nullptr;
    rb = nullptr;
  }
}
