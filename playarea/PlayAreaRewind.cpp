// The rewind offer, the automatic rewind, scrubbing with the slider, and the resume.
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "playarea/PlayArea.h"
#include "playarea/TimeKeeper.h"
#include "playarea/TimeKeeper_AI.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSettings.h"
#include "world/AICarDriving.h"

#include <algorithm>

void PlayArea::ShowAddRewind() {
  BTPlay();
  Rewind();
}

// Declining the offer turns the crash into a loss.
void PlayArea::CloseRewindClick() {
  BTPlay();
  startCloseAndPlay(rewindAnimation, nullptr);
  GameLossMethod();
}

// Only prepares the rewind: it sets each recorder's index, stopping point and flag, and the
// recorders' own frame steps then do the winding.
void PlayArea::Rewind() {
  vehicle::VehicleSettings::global().skidMarks = false;
  for (TimeKeeper_AI* k : AI_Rewind) {
    if (!k) continue;
    k->isRewinding = true;
    // A full recording has index 200 but holds 199 samples, so this gives 199, and the first step
    // back lands on 198, the newest.
    k->indexVal = std::max(0, k->indexVal - 1);
    if (k->AICar) {
      k->AICar->IsRunnable = true;
      k->AICar->isRewinding = true;
    }
    k->rewindTill = k->indexVal / 2;
  }
  // A crash before the first sample leaves nothing to wind: the index stays at 0, never below.
  TimeKeeper::indexVal = std::max(0, TimeKeeper::indexVal - 1);
  if (RewindSlider) {
    RewindSlider->setMinValue(1.0f);
    // At least 1, so the maximum never falls below the minimum when little was recorded.
    RewindSlider->setMaxValue(static_cast<float>(std::max(1, TimeKeeper::indexVal)));
  }
  // The automatic rewind goes back about half the recording: from 199 it stops at 99.
  TimeKeeper::rewindTill = TimeKeeper::indexVal / 2;
  TimeKeeper::isRewinding = true;

  if (gameLossAnimation) gameLossAnimation->play("Close");
  setPanelShown(GameLossAlert, false);
  setPanelShown(RewindAlert, false);
  if (rewindAnimation) rewindAnimation->play("Close");
  setPanelShown(PlayAreaAlert, true);
  if (RewindObject) RewindObject->setActive(true);
}

// The slider value is cut to a whole index and Rewind steps one below it, so 50 shows the player
// sample 49. The player's recorder must go first, because a traffic recorder whose own rewind has
// ended reads the player's index.
void PlayArea::OnValueRewind() {
  if (!RewindSlider) return;
  TimeKeeper::indexVal = static_cast<int>(RewindSlider->value());
  TimeKeeper::Rewind();
  for (TimeKeeper_AI* k : AI_Rewind)
    if (k) k->Rewind();
}

void PlayArea::ResumeRewind() {
  BTPlay();
  if (CarSounds) CarSounds->setActive(true);
  for (TimeKeeper_AI* k : AI_Rewind) {
    if (!k) continue;
    if (k->rb) k->rb->setKinematic(false);
    k->Reset();
    if (k->AICar) {
      k->AICar->IsRunnable = true;
      k->AICar->isRewinding = false;
      k->AICar->startAccidentCheck();
    }
  }
  engine().time().setTimeScale(1.0f);
  GameOver = false;
  if (RewindObject) RewindObject->setActive(false);
  // The next rewind's range change should find the knob at the end of the longest recording again.
  if (RewindSlider) {
    RewindSlider->setMaxValue(static_cast<float>(TimeKeeper::kListLimit));
    RewindSlider->setValueWithoutNotify(static_cast<float>(TimeKeeper::kListLimit));
  }
  if (vehicle::VehicleController* car = playerController()) {
    car->setCanControl(true);
    // The player's car drives on from rest, where the knob put it: it was going wherever it crashed,
    // and with the player's hands off the pedals it would roll on at that speed. Traffic keeps its
    // recorded speed, as it drives itself.
    if (auto* body = car->gameObject().getComponent<engine::RigidBody>()) {
      body->setKinematic(false);
      body->setVelocity(glm::vec3(0.0f));
      body->setAngularVelocity(glm::vec3(0.0f));
    }
  }
  TimeKeeper::Reset();
}
