#pragma once
// The course's own sounds beside the car's: a ding for each marker passed and
// a chime when the win panel opens, so a player hears that a marker counted
// and that the level is won. They follow the sound-effects switch. With
// haptics on ("Haptics") the same moments and a crash give a short vibration.
#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}
class PlayArea;

class CourseChimes : public engine::Behaviour {
public:
  PlayArea* PA = nullptr;
  engine::AudioSource* markerSound = nullptr;
  engine::AudioSource* winSound = nullptr;

  void start() override;
  void update() override;

  /// The vibrations (strength 0..1, milliseconds): a tap for a marker, more for the win, a knock for a crash.
  static constexpr float kMarkerStrength = 0.35f, kWinStrength = 0.6f, kCrashStrength = 1.0f;
  static constexpr int kMarkerMs = 40, kWinMs = 160, kCrashMs = 220;

private:
  bool soundOn();
  void vibrate(float strength, int milliseconds);
  int m_markers = 0;
  bool m_won = false;
  bool m_crashed = false;
};
