#pragma once
// The driving aids' rows of the settings card: the parking sensors' and the
// reversing camera's switches and a button that brings the first-play hints
// back for the next course. The buttons run this controller's operations
// ("AidSettings.ChangeSensors", "AidSettings.ChangeRearCamera",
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
  engine::Image* rearCameraImg = nullptr;
  engine::Label* hintsCaption = nullptr;
  /// The switch's pictures: element 0 on, element 1 off.
  std::array<engine::Sprite, 2> onOffTexture;

  void start() override;
  void ChangeSensors();
  void ChangeRearCamera();
  void ShowHintsAgain();
  /// Shows the stored states on the switches.
  void showSensors();

  static void registerBindings();
};

namespace menu {
/// The heights of the aids' rows on the settings card (units below its top).
struct AidRows {
  float sensorsY;
  float rearCameraY;
  float hintsY;
};
/// Adds the aids' rows to the settings card.
AidSettings& buildAidSettingsRows(engine::Engine& e, engine::GameObject& card,
                                  const std::array<engine::Sprite, 2>& onOffTexture, const AidRows& rows);
} // namespace menu
