#pragma once
// The course's map beside the pause panel: the part of the floor the car is on
// that is left to drive, north up,
// with the car where it stands and the way it faces, the stars still to pass
// (numbered from the next) and the bay with its arrow. Painted once each time
// the pause panel opens; it is one picture, so one draw.
#include "engine/core/Behaviour.h"

#include <memory>

namespace engine {
class GameObject;
class Image;
class Label;
class Texture;
} // namespace engine

class PauseMap : public engine::Behaviour {
public:
  /// Shown while the pause panel is.
  engine::GameObject* frame = nullptr;
  engine::Image* picture = nullptr;
  /// The course and the stars left, over the map.
  engine::Label* caption = nullptr;
  /// Pixels a metre on the reference layout.
  static constexpr float kScale = 6.0f;

  void update() override;
  /// Paints the map for the car's pose and the markers left (also the console's way to look).
  void paint();
  /// Whether the map has been painted for the current pause.
  bool shown() const { return m_shown; }

private:
  bool m_shown = false;
  std::shared_ptr<engine::Texture> m_texture;
};
