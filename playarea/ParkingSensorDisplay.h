#pragma once
// The parking sensors on screen and in the ear: a small car seen from above
// with arcs before and behind it stepping through the distance bands, the
// nearest distance written beside it, and beeps for the bumper the car
// travels towards. Off with the settings switch; silent with the effects
// switch off, at a standstill after a moment, paused, and once the attempt is over.
#include "engine/core/Behaviour.h"
#include "playarea/ParkingSensors.h"
#include "playarea/SensorBeeper.h"

#include <string>

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Label;
} // namespace engine

class ParkingSensorDisplay : public engine::Behaviour {
public:
  /// The widget shown and hidden as a whole, its picture and its distance text.
  engine::GameObject* widget = nullptr;
  engine::Image* picture = nullptr;
  engine::Label* distanceText = nullptr;
  engine::AudioSource* beepSound = nullptr;
  engine::AudioSource* toneSound = nullptr;

  /// Pitch of the front sensors' beeps against the rear's 1 (the rear's clip is 1 kHz).
  static constexpr float kFrontPitch = 1.45f;

  void start() override;
  void update() override;

  /// The last reading (negative distances: nothing in range), for the console and tests.
  const sensors::Reading& reading() const { return m_reading; }
  /// The icon name for a reading ("sensors_FR").
  static std::string iconFor(const sensors::Reading& r);
  /// The distance as written beside the car ("0.45 m"), or "" when nothing is in range.
  static std::string distanceLabel(float metres);

  static void registerBindings();

private:
  void silence();
  engine::GameObject* car();

  sensors::Reading m_reading;
  sensors::SensorBeeper m_beeper;
};
