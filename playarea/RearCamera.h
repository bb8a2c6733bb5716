#pragma once
// The reversing camera: in reverse gear a small picture in a corner shows the
// view from the rear bumper, mirrored as a car's camera shows it, with guide
// lines on the road: where the rear wheels go at the steer the car has now
// (bending as the wheel turns) and marks across the path 0.5, 1 and 2 m back.
// A tap enlarges it, another shrinks it. The picture is drawn small (a few
// hundred pixels across) so a software renderer draws it within the frame.
// Off with the settings switch ("RearCamera"); hidden while paused, rewinding
// and once the attempt is over, when nothing is drawn for it at all.
#include "engine/core/Behaviour.h"
#include "engine/ui/Bitmap.h"
#include "playarea/RearGuide.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace engine {
class Camera;
class GameObject;
class Image;
class Texture;
} // namespace engine

class RearCamera : public engine::Behaviour {
public:
  /// The glass frame shown and hidden as a whole, the camera's picture and the guide lines over it.
  engine::GameObject* frame = nullptr;
  engine::Image* picture = nullptr;
  engine::Image* lines = nullptr;

  /// The frame's size on the reference layout, small and enlarged (units).
  static constexpr glm::vec2 kSmallSize{232.0f, 150.0f};
  static constexpr glm::vec2 kLargeSize{400.0f, 250.0f};
  /// The pictures drawn (pixels): small and enlarged. The guide lines are painted at one and a half times the small one.
  static constexpr glm::ivec2 kSmallPicture{160, 100};
  static constexpr glm::ivec2 kLargePicture{320, 200};
  /// The lens: vertical field of view (degrees), and how far it looks down (degrees).
  static constexpr float kFieldOfView = 70.0f;
  static constexpr float kLookDown = 32.0f;

  void start() override;
  void update() override;

  /// Enlarges the picture, or shrinks it again (a tap on it).
  void Enlarge();
  bool enlarged() const { return m_enlarged; }
  /// Whether the picture is up (reverse gear, switched on, in play).
  bool showing() const { return m_showing; }
  /// The camera on the car that draws the picture (null until a car is found).
  engine::Camera* camera() const { return m_camera; }
  /// The steer angle the guide lines were last painted for (degrees).
  float paintedSteer() const { return m_paintedSteer; }
  /// Where a point in the car's frame shows in the picture, from its top-left (0..1 each way);
  /// nothing when it lies behind the lens.
  std::optional<glm::vec2> pictureSpot(glm::vec3 carPoint) const;

  /// Puts the frame where it goes, small or enlarged; mirrored for the left-handed layout.
  static void placeFrame(engine::GameObject& frame, bool enlarged, bool mirrored = false);
  /// The left-handed layout: the small picture in the top-left corner instead.
  bool mirrored = false;

  /// Paints the guide lines for a steer angle (degrees); the frame step does when the wheel turns.
  void paintLines(float steer);

  static void registerBindings();

private:
  engine::GameObject* car();
  void attach(engine::GameObject& car);
  void show(bool on);

  engine::GameObject* m_car = nullptr;
  engine::Camera* m_camera = nullptr;
  rearview::Axles m_axles;
  glm::vec3 m_lensAt{0.0f};
  std::shared_ptr<engine::Texture> m_small, m_large, m_guide;
  engine::Bitmap m_bitmap;
  float m_paintedSteer = 1000.0f;
  bool m_enlarged = false;
  bool m_showing = false;
};
