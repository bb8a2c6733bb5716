#pragma once
// The course's own sounds beside the car's: a ding for each marker passed and
// a chime when the win panel opens, so a player hears that a marker counted
// and that the level is won. They follow the sound-effects switch.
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

private:
  bool soundOn();
  int m_markers = 0;
  bool m_won = false;
};
