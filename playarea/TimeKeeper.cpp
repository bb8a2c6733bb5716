#include "playarea/TimeKeeper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"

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
  if (isRecording && transformVal) {
    positionVal.push_back(transformVal->position());
    rotationVal.push_back(transformVal->eulerAngles());
    velocityVal.push_back(rb ? rb->velocity() : glm::vec3(0.0f));
    if (indexVal < listLimit) ++indexVal;
    if (indexVal >= listLimit && !isRewinding) {
      positionVal.pop_front();
      rotationVal.pop_front();
      velocityVal.pop_front();
    }
  }
  if (isRewinding) {
    if (rewindTill < indexVal) {
      // Only a frame of a second or more winds an extra sample back.
      indexVal -= static_cast<int>(deltaTime);
      Rewind();
    } else {
      isRewinding = false;
    }
  }
}

void TimeKeeper::Rewind() {
  if (indexVal <= 0) return;
  --indexVal;
  // Nothing recorded there (a crash before the first sample): the car stays where it stands.
  if (indexVal >= sampleCount() || !transformVal) return;
  const auto i = static_cast<std::size_t>(indexVal);
  transformVal->setPosition(positionVal[i]);
  transformVal->setEulerAngles(rotationVal[i]);
  if (rb) rb->setVelocity(velocityVal[i]);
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
