#include "world/CarCollision.h"

#include "engine/core/Engine.h"
#include "engine/physics/ContactInfo.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "playarea/PlayArea.h"
#include "state/Attempt.h"

#include <algorithm>
#include <cmath>

void CarCollision::awake() {
  rigid = gameObject().getComponent<engine::RigidBody>();
  showBar(false);
  setFill(0.0f);
  showImage(TurnAround, false);
  showImage(ClearCheckpoint, false);
}

void CarCollision::update() {
  if (!PA) return;
  if (PA->GameOver) {
    setFill(0.0f);
    showBar(false);
    // Nothing to fix once the attempt is over: no notice under the results or the rewind offer.
    showImage(TurnAround, false);
    showImage(ClearCheckpoint, false);
    return;
  }
  GetHited(engine().time().deltaTime());
}

void CarCollision::onTriggerEnter(const engine::ContactInfo& other) {
  if (PA && other.tag == "CheckPoint") PA->EnableDisable();
}

void CarCollision::onCollisionEnter(const engine::ContactInfo& other) {
  if (!PA || !PA->attempt().contactsCrash) return;
  if (other.tag != "Obstacle" && other.tag != "AICar") return;
  // An attempt already over (won, lost, or crashed and waiting) is not crashed again: traffic running
  // into the parked winner would otherwise raise the crash notice and a rewind offer over the results.
  if (PA->GameOver) return;
  PA->startGameCrash();
  if (rigid) rigid->setKinematic(true);
}

bool CarCollision::headingAccepted(int turnAround, float yawDegrees) {
  return state::headingAccepted(turnAround, yawDegrees);
}

void CarCollision::GetHited(float deltaTime) {
  const int checkpoints = static_cast<int>(PA->CheckPoint.size());
  // Each frame starts afresh: a wheel that passed the test once says nothing of the car now.
  checkwheelhit = -1;
  int onBay = 0;
  int offBay = 0;
  bool markersLeft = false;
  bool wrongWay = false;
  for (std::size_t i = 0; i < AllWheels.size(); ++i) {
    engine::WheelCollider* wheel = AllWheels[i];
    engine::WheelHit hit;
    if (!wheel || !wheel->getGroundHit(hit)) continue; // in the air: neither fills nor drains
    if (hit.tag != "ParkingPlace") {
      setFill(m_fill - 0.5f * deltaTime);
      ++offBay;
      continue;
    }
    ++onBay;
    if (!hited) continue;
    if (PA->CurrentCheckPoint != checkpoints) {
      markersLeft = true;
      continue;
    }
    // Yaw relative to the parent, 0..360.
    float yaw = std::fmod(transform().localEulerAngles().y, 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    if (PA->attempt().headingAccepted(yaw))
      checkwheelhit = static_cast<int>(i);
    else
      wrongWay = true;
  }
  // The bar belongs to a car at the bay the right way round; facing the wrong way the notice
  // says what to do, and nothing asks the car to hold still.
  const bool rightWay = hited && checkwheelhit >= 0 && !wrongWay;
  // Left or right, front or back: any wheel over the line is the same fault.
  const bool inside = offBay == 0;
  const bool still = !rigid || glm::length(rigid->velocity()) * 3.6f < kStillKmh;
  showImage(TurnAround, hited && onBay > 0 && !markersLeft && wrongWay);
  showImage(ClearCheckpoint, hited && markersLeft);
  showBar(rightWay);
  if (!rightWay) return;
  // Rolling, the caption asks the car to stop: the bar fills only once it stands still.
  setCaption(inside ? kHoldStill : kInsideLines);
  if (!inside || !still) return;
  setFill(m_fill + 0.5f * deltaTime);
  if (m_fill >= 1.0f && PA->CurrentCheckPoint >= checkpoints) {
    if (rigid) rigid->setKinematic(true);
    PA->GameWinMethod();
    hited = false;
  }
}

void CarCollision::setCaption(const char* text) {
  if (ParkingBarCaption && ParkingBarCaption->text() != text) ParkingBarCaption->setText(text);
}

void CarCollision::setFill(float level) {
  m_fill = std::clamp(level, 0.0f, 1.0f);
  if (FillBar) FillBar->setFillAmount(m_fill);
}

void CarCollision::showBar(bool shown) {
  if (!FillBar) return;
  if (engine::Transform* parent = FillBar->transform().parent()) parent->gameObject().setActive(shown);
}

void CarCollision::showImage(engine::Image* image, bool shown) {
  if (image) image->gameObject().setActive(shown);
}
