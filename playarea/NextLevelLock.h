#pragma once
// The loss panel's next-level button shows a padlock when there is no open
// level after this one (the last level, or a career level not yet earned).
// The button stays pressable: like a locked level in the menu it only
// clicks. Read from the store each time the panel comes into view.
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Label;
} // namespace engine

class NextLevelLock : public engine::Behaviour {
public:
  /// The padlock over the button, switched on while the next level is shut.
  engine::GameObject* padlock = nullptr;
  /// The button's caption: "NEXT LEVEL" or "LOCKED".
  engine::Label* caption = nullptr;

  void update() override;
  /// Shows the state read from the store now.
  void refresh();

private:
  bool m_wasShown = false;
};
