#pragma once
// Controller of the scene "ChooseMode": the mode, sub-mode and level panels,
// the settings, sound switches, exit dialog, store links and the poster.
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Animation;
} // namespace engine

class ChooseMode : public engine::Behaviour {
public:
  /// The live menu, or null outside the menu scene. The promotion feed shows its poster through it.
  static ChooseMode* instance;
  /// Which panel the menu opens with: 1 modes, 2 sub-modes, 3 levels. The course sets it before it returns here.
  static int ModeSelectNo;

  /// The poster's picture, filled by the promotion feed.
  engine::Image* posterImage = nullptr;
  /// The poster's animation ("Open", "Close").
  engine::Animation* bg = nullptr;

  void awake() override;
  void onDestroy() override;
};
