#include "playarea/TimeKeeper.h"

TimeKeeper::Ring TimeKeeper::positionVal;
TimeKeeper::Ring TimeKeeper::rotationVal;
TimeKeeper::Ring TimeKeeper::velocityVal;
int TimeKeeper::indexVal = 0;
bool TimeKeeper::isRewinding = false;
bool TimeKeeper::isRecording = false;
engine::Transform* TimeKeeper::transformVal = nullptr;
engine::RigidBody* TimeKeeper::rb = nullptr;
int TimeKeeper::rewindTill = 0;

void TimeKeeper::start() {}
void TimeKeeper::update() {}
void TimeKeeper::onDisable() {}
void TimeKeeper::onDestroy() {}
void TimeKeeper::step(float) {}
void TimeKeeper::Rewind() {}
void TimeKeeper::Reset() {}
