#pragma once
// Shows the text of another label: the loss panel repeats the mission number
// the controller writes into the results' label.
#include "engine/core/Behaviour.h"

#include <string>

namespace engine {
class Label;
}

class LabelMirror : public engine::Behaviour {
public:
  /// The label copied from.
  const engine::Label* source = nullptr;
  /// Text written before the copied one ("MISSION ").
  std::string prefix;

  void lateUpdate() override;
};
