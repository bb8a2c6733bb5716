#pragma once
// Small builders for the menu's layout: every widget is a named scene object
// with a layout rectangle placed on the 1032 x 600 reference.
#include "engine/ui/Sprite.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Behaviour;
class Button;
class Engine;
class GameObject;
class Image;
class Label;
class Panel;
class Slider;
} // namespace engine

namespace menu {

/// The menu's palette (RGBA 0..1).
namespace colour {
inline constexpr glm::vec4 kInk{0.11f, 0.16f, 0.24f, 1.0f};      // text on light cards
inline constexpr glm::vec4 kMutedInk{0.36f, 0.42f, 0.52f, 1.0f}; // secondary text
inline constexpr glm::vec4 kCard{0.97f, 0.98f, 1.0f, 1.0f};      // panel faces
inline constexpr glm::vec4 kAccent{1.0f, 0.56f, 0.05f, 1.0f};    // primary buttons
inline constexpr glm::vec4 kBlue{0.16f, 0.50f, 0.93f, 1.0f};     // secondary buttons
inline constexpr glm::vec4 kGreen{0.20f, 0.72f, 0.38f, 1.0f};
inline constexpr glm::vec4 kRed{0.90f, 0.27f, 0.25f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kDim{0.02f, 0.04f, 0.09f, 0.62f}; // behind dialogs
inline constexpr glm::vec4 kLockVeil{0.10f, 0.13f, 0.20f, 0.78f};
} // namespace colour

/// A rectangle hung on one anchor point of its parent (or the canvas).
engine::GameObject& rectObject(engine::Engine& e, const std::string& name, engine::GameObject* parent, glm::vec2 anchor,
                               glm::vec2 size, glm::vec2 position = {0, 0});
/// A rectangle covering its parent.
engine::GameObject& stretchedObject(engine::Engine& e, const std::string& name, engine::GameObject* parent,
                                    float inset = 0.0f);
engine::Image& addImage(engine::GameObject& o, engine::Sprite sprite, glm::vec4 colour = colour::kWhite,
                        bool catchesPresses = false);
engine::Label& addLabel(engine::GameObject& o, std::string text, float size, glm::vec4 colour = colour::kInk);
/// A label on a child object spanning the parent's rectangle (with an inset).
engine::Label& childLabel(engine::Engine& e, const std::string& name, engine::GameObject& parent, std::string text,
                          float size, glm::vec4 colour = colour::kInk, glm::vec2 anchor = {0.5f, 0.5f},
                          glm::vec2 boxSize = {0, 0}, glm::vec2 position = {0, 0});
/// Makes the object a button bound to ChooseMode.<operation> with a fixed argument.
engine::Button& addButton(engine::GameObject& o, engine::Behaviour& target, const std::string& operation,
                          int argument = 0);
/// A rounded button face with a caption, bound to an operation.
engine::GameObject& captionButton(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                                  glm::vec2 anchor, glm::vec2 size, glm::vec2 position, const std::string& caption,
                                  glm::vec4 face, engine::Behaviour& target, const std::string& operation,
                                  int argument = 0);
/// A round icon button, bound to an operation.
engine::GameObject& iconButton(engine::Engine& e, const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                               glm::vec2 size, glm::vec2 position, const std::string& icon, glm::vec4 face,
                               engine::Behaviour& target, const std::string& operation, int argument = 0);
/// The same with a picture of our own instead of a toolkit icon.
engine::GameObject& iconButton(engine::Engine& e, const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                               glm::vec2 size, glm::vec2 position, engine::Sprite glyph, glm::vec4 face,
                               engine::Behaviour& target, const std::string& operation, int argument = 0);
/// A slider from 0 to 1: the whole rectangle takes the finger; a thin track
/// `trackY` units off its middle, filled up to a round handle.
engine::Slider& sliderWidget(engine::Engine& e, const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                             glm::vec2 size, glm::vec2 position, float trackY = 0.0f,
                             glm::vec4 fill = colour::kBlue);
/// Makes the object a separately drawn layer.
engine::Panel& addPanel(engine::GameObject& o, int sortOrder);

} // namespace menu
