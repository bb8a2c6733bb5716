/*
 * Gives each picture a frame buffer that draws straight into its texture, with a depth buffer of
 * the same size. bind builds the pair on the first request for a revision and afterwards just
 * binds it, stamping the frame that evict goes by.
 */
#include "engine/render/GlPictureTargets.h"

#include "engine/core/Log.h"
#include "engine/render/GlShared.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {

bool GlPictureTargets::bind(Texture& picture, long long frame) {
  // A failed target stays in the map with its fbo set, so later calls return false without
  // building it again.
  Target& t = m_targets[picture.revision()];
  t.lastUsed = frame;
  if (!t.fbo) {
    const GLuint texture = picture.glTexture();
    glGenFramebuffers(1, &t.fbo);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    // Sides are raised to at least 1, since an attachment with a zero side makes the frame buffer
    // incomplete.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, std::max(1, picture.width()),
                          std::max(1, picture.height()));
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    t.complete = texture != 0 && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // One warning for the whole object, not one per picture.
    if (!t.complete && !m_reported) {
      m_reported = true;
      logWarn("render: a camera's picture ({} x {}) cannot be drawn into; it stays blank", picture.width(),
              picture.height());
    }
  }
  if (!t.complete) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  return true;
}

void GlPictureTargets::drop(Target& t) {
  glDeleteFramebuffers(1, &t.fbo);
  glDeleteRenderbuffers(1, &t.depth);
  t = Target{};
}

void GlPictureTargets::evict(long long frame, long long frames) {
  gl::evictUnused(m_targets, frame, frames, [this](Target& t) { drop(t); });
}

void GlPictureTargets::release() {
  for (auto& [revision, t] : m_targets) drop(t);
  m_targets.clear();
}

} // namespace engine
