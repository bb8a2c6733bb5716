#pragma once
// The player's settings on the course: a gear button in the pause card's
// top left corner opens a card above it with the volume sliders and the
// settings that can change mid-attempt (steering feel, reduced motion,
// vibration, graphics), each applied at once. The ghost and the left-handed
// layout are the course's build and stay on the menu's card.
namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace course {

/// Adds the button to `pauseCard` and the card (hidden) above the pause panel.
void buildCourseSettings(engine::Engine& e, engine::GameObject& pauseCard);
/// Hands the stored settings to what the course has built (controls, chase view, renderer, mixer).
void applyCourseSettings(engine::Engine& e);

} // namespace course
