/*
 * Turns a camera's transform and lens fields into view and projection matrices, and uses both to
 * convert between world points and pixels. Constructor and destructor keep one list of the live
 * cameras, which the choice of the drawing camera searches.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {
namespace {
// Built on first call, so a camera constructed during static initialisation still finds a valid
// list.
std::vector<Camera*>& registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}
} // namespace

Camera::Camera() { registry().push_back(this); }

Camera::~Camera() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Camera*>& Camera::all() { return registry(); }

glm::mat4 Camera::viewMatrix() const {
  // The camera's own frame without scale: +X right, +Y up, +Z the way it looks.
  const Transform& t = transform();
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  const float nearC = std::max(1e-3f, nearClip);
  // Far must stay beyond near, or the projection divides by zero: near 0.3 with far 0.1 gives far
  // 0.3003.
  const float farC = std::max(nearC * 1.001f, farClip);
  const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  return glm::perspectiveLH_NO(glm::radians(fov), std::max(1e-3f, aspect), nearC, farC);
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world, int screenWidth, int screenHeight) const {
  const float w = static_cast<float>(std::max(1, screenWidth)), h = static_cast<float>(std::max(1, screenHeight));
  const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix(w / h) * view;
  // Clip w is the depth along the view, so a point level with the camera has no projection and
  // gets the screen centre. Behind the camera w is negative and x and y come out flipped; check z
  // first.
  if (std::abs(clip.w) < 1e-6f) return {w * 0.5f, h * 0.5f, view.z};
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, view.z};
}

Ray Camera::screenPointToRay(glm::vec2 pixel, int screenWidth, int screenHeight) const {
  const float w = static_cast<float>(std::max(1, screenWidth)), h = static_cast<float>(std::max(1, screenHeight));
  const glm::vec2 ndc(pixel.x / w * 2.0f - 1.0f, pixel.y / h * 2.0f - 1.0f);
  const glm::mat4 inv = glm::inverse(projectionMatrix(w / h) * viewMatrix());
  // Depths -1 and 1 are the near and far planes of the NO projection, so the ray starts on the
  // near plane, not at the camera.
  glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
  a /= a.w;
  b /= b.w;
  Ray r;
  r.origin = glm::vec3(a);
  r.direction = glm::normalize(glm::vec3(b - a));
  return r;
}

Camera* Camera::active(const Engine& engine) {
  Camera* best = nullptr;
  for (Camera* c : registry()) {
    const GameObject& o = c->gameObject();
    // The list is shared by all engines, hence the engine test.
    if (&o.engine() != &engine || o.isDestroyed() || !c->isActiveAndEnabled() || c->targetTexture) continue;
    // Strictly greater: the first created keeps a tie.
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

} // namespace engine
