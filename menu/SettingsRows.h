#pragma once
// The rows of the settings cards: a sign and a caption on the left, the
// control on the right; a switch row shows a stored on/off setting.
#include "engine/ui/Sprite.h"
#include "menu/MenuWidgets.h"

#include <array>
#include <string>

namespace engine {
class Behaviour;
class PreferenceStore;
} // namespace engine

namespace menu {

/// A switch's two pictures: element 0 on, element 1 off.
using OnOffPictures = std::array<engine::Sprite, 2>;

/// A row's sign and caption (objects NAME"Icon" and NAME"Caption"), `y` units below the card's top.
void rowCaption(engine::Engine& e, const std::string& name, engine::GameObject& card, const char* icon,
                const std::string& text, float y, glm::vec4 iconColour = colour::kWhite);
/// A row whose control is an on/off switch (object `switchName`) at the card's right,
/// bound to className.operation; returns the switch's picture.
engine::Image& switchRow(engine::Engine& e, const std::string& name, const std::string& switchName,
                         engine::GameObject& card, const char* icon, const std::string& text, float y,
                         const OnOffPictures& pictures, engine::Behaviour& target, const std::string& className,
                         const std::string& operation, glm::vec4 iconColour = colour::kWhite);
/// Shows a stored switch: on when `key` reads anything but 0.
void showSwitch(engine::Image* image, const engine::PreferenceStore& prefs, const char* key,
                const OnOffPictures& pictures);

} // namespace menu
