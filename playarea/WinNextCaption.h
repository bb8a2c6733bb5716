#pragma once
// The win panel's main button plays the stored level, which the win moved
// on, except after the last level (or a demo's win before a locked level):
// there it plays the same level again, and the button says so.
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Label;
} // namespace engine

class WinNextCaption : public engine::Behaviour {
public:
  engine::Label* caption = nullptr;
  engine::Image* icon = nullptr;

  void update() override;
  /// Shows what the button will do after this attempt's win.
  void refresh();

private:
  bool m_wasShown = false;
};
