/*
 * Builds an offscreen picture of the world and hands it on as a one-sample texture. With
 * multisampling the world goes into renderbuffers, and resolve() then fills the texture; without
 * it the texture is the colour attachment itself. So resolve() has to come after the drawing and
 * before copyToScreen() or any use of the texture. The GL names live until release(), which needs
 * the context.
 */
#include "engine/render/GlSceneTarget.h"

#include "engine/core/Log.h"
#include "engine/render/GlShared.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {

void GlSceneTarget::release() {
  glDeleteFramebuffers(1, &m_fbo);
  glDeleteFramebuffers(1, &m_resolveFbo);
  glDeleteRenderbuffers(1, &m_color);
  glDeleteRenderbuffers(1, &m_depth);
  glDeleteTextures(1, &m_texture);
  // Zeroed names make a second release() harmless, since GL ignores deletes of 0.
  m_fbo = m_resolveFbo = m_color = m_depth = m_texture = 0;
  m_width = m_height = m_samples = 0;
}

int GlSceneTarget::windowSamples() {
  if (m_windowSamples < 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &m_windowSamples);
    glGetIntegerv(GL_MAX_SAMPLES, &m_mostSamples);
    m_windowSamples = std::clamp(m_windowSamples, 0, m_mostSamples);
  }
  return m_windowSamples;
}

bool GlSceneTarget::make(int w, int h, int samples) {
  windowSamples();
  samples = std::clamp(samples, 0, m_mostSamples);
  // Compared after clamping: with a limit of 4, asking for 8 stores 4 and matches again next
  // frame.
  if (m_fbo && m_width == w && m_height == h && m_samples == samples) return true;
  release();
  m_width = w;
  m_height = h;
  m_samples = samples;
  m_texture = gl::linearClampTexture(w, h);
  glGenFramebuffers(1, &m_fbo);
  glGenRenderbuffers(1, &m_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
  // Zero samples gives ordinary one-sample storage, so depth matches either kind of colour
  // attachment.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
  if (m_samples > 0) {
    glGenRenderbuffers(1, &m_color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    glGenFramebuffers(1, &m_resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    // Bound again so that the completeness check below tests the buffer drawn into.
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  } else {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    logWarn("render: no scaled target ({} x {}); the world is drawn at full size", w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    release();
    return false;
  }
  return true;
}

void GlSceneTarget::resolve() const {
  if (m_samples <= 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFbo);
  // Resolving needs equal source and destination rectangles, hence no scaling here.
  glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlSceneTarget::copyToScreen() const {
  // From the one-sample texture: a blit between one-sample buffers may change format (RGBA to
  // a window's RGB), which a multisampled source may not.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_samples > 0 ? m_resolveFbo : m_fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

} // namespace engine
