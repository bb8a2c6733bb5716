/*
 * Makes sprites that hold either an icon name or a texture, never both, and works out a texture's
 * shape.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

Sprite Sprite::icon(std::string name) {
  Sprite s;
  s.m_icon = std::move(name);
  return s;
}

Sprite Sprite::fromTexture(std::shared_ptr<Texture> texture) {
  Sprite s;
  s.m_texture = std::move(texture);
  return s;
}

float Sprite::aspect() const {
  // A zero height would mean dividing by zero, so it counts as square.
  if (!m_texture || m_texture->height() <= 0) return 1.0f;
  return static_cast<float>(m_texture->width()) / static_cast<float>(m_texture->height());
}

} // namespace engine
