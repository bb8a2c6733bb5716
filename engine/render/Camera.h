#pragma once
// A camera. Cameras are switched on and off with setEnabled (and with their
// object's activity); of the enabled ones, the one with the highest depth
// draws the world.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class Texture;

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Behaviour {
public:
  Camera();
  ~Camera() override;

  /// Higher draws in front of (here: instead of) lower.
  float depth = 0.0f;
  /// Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  /// Clears to this colour before drawing (a sky tone); also the fog colour unless fogColor is set.
  glm::vec4 clearColor{0.62f, 0.74f, 0.86f, 1.0f};
  /// Fills the background with a sky: clearColor at the horizon (where the
  /// fog meets it), deepening towards skyZenith overhead. Off: flat clearColor.
  bool skyGradient = true;
  glm::vec3 skyZenith{0.30f, 0.50f, 0.82f};
  /// Distance fade: geometry blends into the fog colour between fogStart and fogEnd metres.
  bool fog = true;
  float fogStart = 60.0f;
  float fogEnd = 220.0f;
  /// Alpha 0: use clearColor.
  glm::vec4 fogColor{0.0f};
  /// A cut-away view: nothing above this world height is drawn, so a camera
  /// high over a building's floor sees it with the storeys above taken off.
  /// Infinite: everything is drawn.
  float cutHeight = std::numeric_limits<float>::infinity();
  /// Draws into this picture instead of the screen, before the screen's camera, at the
  /// picture's size (a small picture is cheap on a software renderer). Such a camera is
  /// never the one that draws the world. Its picture shows upside down and mirrored,
  /// unless `mirror` is off: a rear view, as a car's reversing camera shows it.
  std::shared_ptr<Texture> targetTexture;
  /// Left and right swapped, as a mirror (and a reversing camera) shows them.
  bool mirror = true;

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
  /// A world point to screen pixels (x, y from the bottom-left) and depth in metres (z, negative behind).
  glm::vec3 worldToScreenPoint(glm::vec3 world, int screenWidth, int screenHeight) const;
  /// The ray through a screen pixel (from the bottom-left).
  Ray screenPointToRay(glm::vec2 pixel, int screenWidth, int screenHeight) const;

  /// The camera that draws the world: enabled, active, highest depth (the
  /// first created wins a tie), not drawing into a picture; null when none.
  static Camera* active(const Engine& engine);
  static const std::vector<Camera*>& all();

private:
};

} // namespace engine
