#pragma once
// The driving aids' rows of the settings card: the parking sensors' switch and
// a button that brings the first-play hints back for the next course. The
// buttons run this controller's operations ("AidSettings.ChangeSensors",
// "AidSettings.ShowHintsAgain").
#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"

#include <array>

namespace engine {
class Engine;
class GameObject;
class Image;
class Label;
} // namespace engine

class AidSettings : public engine::Behaviour {
public:
  engine::Image* sensorsImg = nullptr;
  engine::Label* hintsCaption = nullptr;
  /// The switch's pictures: element 0 on, element 1 off.
  std::array<engine::Sprite, 2> onOffTexture;

  void start() override;
  void ChangeSensors();
  void ShowHintsAgain();
  /// Shows the stored state on the switch.
  void showSensors();

  static void registerBindings();
};

namespace menu {
/// Adds the aids' two rows to the settings card at the heights given (units below its top).
AidSettings& buildAidSettingsRows(engine::Engine& e, engine::GameObject& card,
                                  const std::array<engine::Sprite, 2>& onOffTexture, float sensorsY, float hintsY);
} // namespace menu
