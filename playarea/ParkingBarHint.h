#pragma once
// The parking bar's caption says what the bar waits for. It fills only with
// all four wheels on the bay; a car standing crooked over a line keeps the
// bar still (or draining), and "hold still" would have the player wait there
// for nothing.
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Label;
} // namespace engine

class ParkingBarHint : public engine::Behaviour {
public:
  static constexpr const char* kFilling = "PARKING... HOLD STILL";
  static constexpr const char* kOutside = "PARK INSIDE THE LINES";
  /// Unfilled this long while shown, the caption says why.
  static constexpr float kGrace = 0.25f;
  /// Share of the bar a second below which it counts as standing still.
  static constexpr float kMinRise = 0.1f;

  engine::Image* fill = nullptr;
  engine::Label* caption = nullptr;

  void onEnable() override;
  void lateUpdate() override;

private:
  float m_last = 0.0f;
  float m_unfilled = 0.0f; // seconds of play the bar has not risen
};
