#include "playarea/ParkingBarHint.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

void ParkingBarHint::onEnable() {
  // Shown afresh: the bar starts to fill from here.
  m_last = fill ? fill->fillAmount() : 0.0f;
  m_unfilled = 0.0f;
  if (caption) caption->setText(kFilling);
}

void ParkingBarHint::lateUpdate() {
  if (!fill || !caption) return;
  const float dt = engine().time().deltaTime();
  if (dt <= 0.0f) return; // paused: nothing fills, and nothing is wrong
  const float now = fill->fillAmount();
  // The bar rises at half its length a second; with one wheel off the gain and the loss
  // cancel but for rounding, which is not filling.
  const bool rising = now > m_last + kMinRise * dt;
  m_unfilled = rising ? 0.0f : m_unfilled + dt;
  m_last = now;
  const char* want = m_unfilled > kGrace ? kOutside : kFilling;
  if (caption->text() != want) caption->setText(want);
}
