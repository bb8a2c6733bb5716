#pragma once
// The stars passed out of the course's stars ("2/4"), beside the mission number.
#include "engine/core/Behaviour.h"

#include <string>

namespace engine {
class Label;
}

class CheckpointCounter : public engine::Behaviour {
public:
  engine::Label* text = nullptr;
  void update() override;
  /// "passed/all".
  static std::string words(int passed, int all);
};
