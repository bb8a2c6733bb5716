#pragma once
// The second card of the menu's settings ("MORE"): the player's own settings
// beyond the specified ones, each kept in the store as soon as it changes.
// Opened from a button in the settings card's corner; its buttons run this
// controller's operations ("PlayerSettings.Open", "PlayerSettings.ChangeGhost" ...).
#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"

#include <array>
#include <functional>

namespace engine {
class Engine;
class GameObject;
class Image;
class Label;
} // namespace engine

class PlayerSettings : public engine::Behaviour {
public:
  /// The card's root (its panel's object), shown while open.
  engine::GameObject* root = nullptr;
  /// The switches' pictures, in kSwitches' order (ghost, left-handed, reduced motion, haptics).
  std::array<engine::Image*, 4> switchImg{};
  /// The switch's pictures: element 0 on, element 1 off.
  std::array<engine::Sprite, 2> onOffTexture;
  /// The value shown between each stepped setting's - and + (state::kSteppedSettings' order).
  std::array<engine::Label*, 4> stepValue{};
  /// Told after a setting changed (the course applies it at once).
  std::function<void()> changed;

  void start() override;
  void Open();
  void Close();
  void ChangeGhost();
  void ChangeLeftHanded();
  void ChangeReducedMotion();
  void ChangeHaptics();
  /// A stepped setting one step down or up: argument 2 x its index, + 1 for up.
  void Step(int code);
  /// Shows the stored values on the card's controls.
  void showAll();

  static void registerBindings();
};

namespace menu {
/// The card (hidden) and its button in the settings card's top left corner.
PlayerSettings& buildPlayerSettings(engine::Engine& e, engine::GameObject& settingsCard,
                                    const std::array<engine::Sprite, 2>& onOffTexture);
/// The rows of the player's settings on `card` from `top` down, `spacing` apart,
/// run by a controller on `owner` (an object that stays awake): all of them in
/// the menu; the course leaves out the layout (it is built with the course) and the ghost.
struct PlayerSettingsRows {
  bool layout = true; // the left-handed switch
  bool ghost = true;
  float top = -100.0f;
  float spacing = 58.0f;
};
PlayerSettings& addPlayerSettingsRows(engine::Engine& e, engine::GameObject& owner, engine::GameObject& card,
                                      const std::array<engine::Sprite, 2>& onOffTexture, const PlayerSettingsRows& rows);
} // namespace menu
