#pragma once
// Small pieces the renderer's GPU-side caches and targets share.
#include <GLES3/gl3.h>

namespace engine::gl {

/// A one-level RGBA8 texture, filtered linearly and clamped at its edges; left bound.
inline GLuint linearClampTexture(GLsizei width, GLsizei height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

/// Hands each entry of `entries` not used in the last `frames` frames to `drop`, then erases it.
template <class Map, class Drop>
void evictUnused(Map& entries, long long frame, long long frames, Drop drop) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (frame - it->second.lastUsed > frames) {
      drop(it->second);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

} // namespace engine::gl
