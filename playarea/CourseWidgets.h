#pragma once
// Builders the course's interface shares: buttons bound to a named
// controller's operation, dialogs over a dimmed screen, and the layers they
// draw in. They build on the menu's layout helpers, so both scenes look alike.
#include "menu/MenuWidgets.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Animation;
class Behaviour;
class Engine;
class GameObject;
class Label;
class Panel;
class Slider;
} // namespace engine

namespace course {

/// Draw order of the course's layers (the driving controls' canvas is 0).
namespace layer {
inline constexpr int kPlay = 10;     // the in-play panel, the parking bar and notices
inline constexpr int kRewindBar = 14; // the rewind slider panel
inline constexpr int kCrash = 20;
inline constexpr int kRewindOffer = 30;
inline constexpr int kResults = 40;
inline constexpr int kRate = 45;
inline constexpr int kPause = 50;
inline constexpr int kController = 60;
} // namespace layer

/// The controllers the buttons reach, by their class names in the operation table.
struct Targets {
  engine::Behaviour& playArea;
  engine::Behaviour& carCamera;
  static constexpr const char* kPlayArea = "PlayArea";
  static constexpr const char* kCarCamera = "CarCamera";
};

/// Binds the object's button (added if missing) to PlayArea.<operation>.
engine::Button& bindPlayArea(engine::GameObject& o, const Targets& t, const std::string& operation, int argument = 0);

/// A round icon button with a caption under it, bound to PlayArea.<operation>.
engine::GameObject& roundButton(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                                glm::vec2 anchor, float size, glm::vec2 position, const std::string& icon,
                                const std::string& caption, const Targets& t, const std::string& operation,
                                int argument = 0);
/// A round button with its caption, in a slot of a row (see arrangeRow). Returns the button.
engine::GameObject& rowButton(engine::Engine& e, const std::string& name, engine::GameObject& row,
                              const std::string& icon, const std::string& caption, const Targets& t,
                              const std::string& operation, int argument = 0);
/// Spaces the row's active slots evenly about its centre, `spacing` apart.
/// Run it again after adding a slot (the pause panel keeps room for one).
void arrangeRow(engine::GameObject& row, float spacing);

/// A rounded caption button (the panel's main action), bound to PlayArea.<operation>.
engine::GameObject& wideButton(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                               glm::vec2 anchor, glm::vec2 size, glm::vec2 position, const std::string& caption,
                               const std::string& icon, glm::vec4 face, const Targets& t, const std::string& operation,
                               int argument = 0);

/// A root layer covering the screen, with a child kept inside the safe area
/// (returned) that everything of the layer hangs on.
engine::GameObject& safeLayer(engine::Engine& e, const std::string& name, int sortOrder, engine::Panel*& panel);

/// A dialog: a dimmed screen that swallows presses, a card in the middle of
/// the safe area carrying the animation player, and a title. Returns the card.
engine::GameObject& dialog(engine::Engine& e, const std::string& name, int sortOrder, glm::vec2 size,
                           const std::string& title, engine::Panel*& panel, engine::Animation*& animation);

/// What a track slider shows and where: its object's name (the parts add "Track", "Fill", "Handle" and
/// "HandleDot"), the anchor and centre of its 50-unit-high strip on the parent, its width and its range.
struct TrackSliderDef {
  std::string name;
  glm::vec2 anchor{0.0f, 0.5f};
  glm::vec2 position{0.0f, 0.0f};
  float width = 280.0f;
  float minValue = 0.0f, maxValue = 1.0f, value = 0.0f;
  bool wholeNumbers = false;
};
/// A slider to drag along: a pale track, the part up to the value filled blue, a round blue handle with a dot.
engine::Slider& trackSlider(engine::Engine& e, engine::GameObject& parent, const TrackSliderDef& def);

/// A small "MISSION 07" pill; the number is the label on `numberName`.
engine::Label& missionPill(engine::Engine& e, const std::string& name, const std::string& numberName,
                           engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position, bool onDark);

/// One row of results: a small sign, a caption on the left and a value label on the right (returned).
engine::Label& statRow(engine::Engine& e, const std::string& valueName, engine::GameObject& parent,
                       const std::string& icon, const std::string& caption, float y, float width);

} // namespace course
