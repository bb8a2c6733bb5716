#pragma once
// Controller of the scene "Loading": turns the stored mode and level into
// the level's car, target time and parking heading, animates its label and
// after a delay asks for the course scene.
#include "engine/core/Behaviour.h"

#include <string>

namespace engine {
class Label;
}

class Loading : public engine::Behaviour {
public:
  float timeToLoadScene = 3.0f;
  engine::Label* loadingText = nullptr;
  std::string sceneName = "ParkingCity";

  void awake() override;
  /// The scene sets the car's handling preset once the catalogue row is stored.
  void start() override;
  static void registerBindings();

private:
  engine::Sequence LoadingSequence();
  engine::Sequence LoadingTextAnim();
  void LoadData();
  void ChangeBehaviour();
  void setLabel(std::string text);
  std::string labelText() const;

  int m_textStep = 0;
};
