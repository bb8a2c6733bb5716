#pragma once
// The music's and the effects' volume sliders. Each ends at its on/off
// switch: moved to 0 it turns the switch off, moved up it turns it on, and
// a switch turned on shows the volume it had. Every move is kept in the
// store and handed to the mixer at once.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace engine {
class Engine;
class GameObject;
class Slider;
} // namespace engine

namespace state {
struct SoundChannel;
}

class VolumeSliders : public engine::Behaviour {
public:
  engine::Slider* musicSlider = nullptr;
  engine::Slider* effectsSlider = nullptr;
  /// Told when a slider turned a switch on or off, so its picture and the music follow.
  std::function<void()> switched;

  void start() override { showAll(); }
  /// The sliders show the stored volumes (0 where the switch is off).
  void showAll();
  /// A slider moved to `v`.
  void moved(const state::SoundChannel& channel, float v);
};

namespace menu {
/// A volume slider on `card` centred at `position` (anchored at the card's top
/// left), its caption small above its track; hooked to `sliders`.
engine::Slider& volumeSlider(engine::Engine& e, const std::string& name, engine::GameObject& card, glm::vec2 position,
                             float width, const std::string& caption, VolumeSliders& sliders, bool music);
} // namespace menu
