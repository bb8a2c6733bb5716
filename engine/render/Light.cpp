/*
 * Holds living lights in one process-wide list, in construction order, and picks the earliest
 * match for a given engine.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Light*>& registry() {
  static std::vector<Light*> lights;
  return lights;
}
} // namespace

Light::Light() { registry().push_back(this); }

Light::~Light() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

Light* Light::active(const Engine& engine) {
  for (Light* l : registry()) {
    const GameObject& o = l->gameObject();
    // The list spans every engine in the process, so the owner is matched by address.
    if (l->enabled && &o.engine() == &engine && !o.isDestroyed() && o.activeInHierarchy()) return l;
  }
  return nullptr;
}

} // namespace engine
