#include "engine/render/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlMeshCache.h"
#include "engine/render/GlOverlayAtlas.h"
#include "engine/render/GlPictureTargets.h"
#include "engine/render/GlPrograms.h"
#include "engine/render/GlSceneTarget.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Meshes change rarely; an unused GPU copy is dropped after this many frames.
constexpr long long kEvictFrames = 180;
// A running clock paints a new picture every tenth of a second: its atlas copies go soon.
constexpr long long kAtlasEvictFrames = 60;

// Positions are already in clip space (-1..1). The field types must match the attribute sizes set
// in the GlBackend constructor.
struct OverlayVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

} // namespace

struct GlBackend::Impl {
  GlPrograms programs;
  bool ok = false;
  FrameSetup frame;
  GlMeshCache meshes;
  long long frameNumber = 0;
  int drawCalls = 0;
  double shades = 0.0; // per pixel, in the last counted frame
  std::vector<unsigned char> readback;
  bool cutting = false; // the draws reach above the frame's cut height
  bool reportedError = false;
  GLuint overlayVao = 0, overlayVbo = 0;
  GLuint shadowVao = 0, shadowVbo = 0;
  GLuint instanceVbo = 0; // the model matrices of an instanced draw
  GLuint skyVao = 0; // no attributes: the sky makes its triangle from gl_VertexID
  std::shared_ptr<Texture> white = Texture::solid(255, 255, 255);
  std::vector<OverlayVertex> overlayVertices;
  std::vector<GLuint> overlayTextures; // per quad drawn, in order
  GlOverlayAtlas atlas;
  GlSceneTarget scene;
  GlPictureTargets pictures;
  bool scaled = false;    // this frame's world goes to the scene target (scaled, or multisampled there)
  bool composited = false;

  // Depth test, culling and blending as every view starts them; the target is cleared.
  void startView(const FrameSetup& f) {
    glDisable(GL_SCISSOR_TEST);
    if (programs.counting())
      glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    else
      glClearColor(f.clearColor.x, f.clearColor.y, f.clearColor.z, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind front faces clockwise as seen on screen (left-handed world).
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    cutting = false;
  }

  // The scaled world onto the screen, before the overlay (or at the end of the frame).
  void composite() {
    if (!scaled || composited) return;
    composited = true;
    scene.resolve();
    if (scene.width() == frame.width && scene.height() == frame.height) {
      scene.copyToScreen();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, frame.width, frame.height);
      return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    const glm::vec4 white(1.0f);
    const OverlayVertex a{{-1, -1}, {0, 0}, white}, b{{1, -1}, {1, 0}, white}, c{{1, 1}, {1, 1}, white},
        e{{-1, 1}, {0, 1}, white};
    const OverlayVertex quad[6] = {a, b, c, a, c, e};
    programs.useOverlay();
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.texture());
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++drawCalls;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
  }

  // Counting: whatever the draw's own blending, each fragment adds its 1/255.
  void countBlend() const {
    if (!programs.counting()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
  }
};

GlBackend::GlBackend() : m_impl(std::make_unique<Impl>()) {
  m_impl->ok = m_impl->programs.build();
  if (!m_impl->ok) return;
  glGenVertexArrays(1, &m_impl->overlayVao);
  glGenBuffers(1, &m_impl->overlayVbo);
  glBindVertexArray(m_impl->overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_impl->overlayVbo);
  const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
  glGenBuffers(1, &m_impl->instanceVbo);
  glGenVertexArrays(1, &m_impl->skyVao);
  glGenVertexArrays(1, &m_impl->shadowVao);
  glGenBuffers(1, &m_impl->shadowVbo);
  glBindVertexArray(m_impl->shadowVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_impl->shadowVbo);
  // Shadow vertices: world position and the position inside the ellipse (-1..1).
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

GlBackend::~GlBackend() {
  if (!glContextAvailable()) return; // the context went first and took everything with it
  m_impl->meshes.release();
  m_impl->scene.release();
  m_impl->pictures.release();
  m_impl->atlas.release();
  glDeleteVertexArrays(1, &m_impl->overlayVao);
  glDeleteBuffers(1, &m_impl->overlayVbo);
  glDeleteVertexArrays(1, &m_impl->shadowVao);
  glDeleteVertexArrays(1, &m_impl->skyVao);
  glDeleteBuffers(1, &m_impl->shadowVbo);
  glDeleteBuffers(1, &m_impl->instanceVbo);
  m_impl->programs.release();
}

bool GlBackend::drawing() const { return m_impl->ok && glContextAvailable(); }

int GlBackend::drawCalls() const { return m_impl->drawCalls; }

void GlBackend::setCountingShades(bool on) {
  Impl& d = *m_impl;
  if (!d.ok || on == d.programs.counting()) return;
  d.programs.release();
  d.ok = d.programs.build(on);
  d.shades = 0.0;
}

double GlBackend::shadesPerPixel() const { return m_impl->programs.counting() ? m_impl->shades : 0.0; }

void GlBackend::beginFrame(const FrameSetup& frame) {
  Impl& d = *m_impl;
  d.frame = frame;
  d.drawCalls = 0;
  ++d.frameNumber;
  // Counting shades is done at full size: the bench compares views, not scales.
  const float scale = d.programs.counting() ? 1.0f : std::clamp(frame.renderScale, 0.1f, 1.0f);
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(frame.width) * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(frame.height) * scale)));
  d.scaled = false;
  d.composited = false;
  // A window with multisampling of its own keeps it for the world; one without gets the
  // frame's in the scene target. Counting wants one fragment a pixel.
  const int windowSamples = d.ok ? d.scene.windowSamples() : 0;
  const int samples = d.programs.counting() ? 0 : windowSamples > 0 ? windowSamples : frame.samples;
  if (d.ok && (w < frame.width || h < frame.height || samples > windowSamples))
    d.scaled = d.scene.make(w, h, samples);
  glBindFramebuffer(GL_FRAMEBUFFER, d.scaled ? d.scene.frameBuffer() : 0);
  if (d.scaled)
    glViewport(0, 0, w, h);
  else
    glViewport(0, 0, frame.width, frame.height);
  d.startView(frame);
  if (!d.ok) return;
  d.programs.setFrame(frame);
}

void GlBackend::beginTarget(const FrameSetup& frame, Texture& target) {
  Impl& d = *m_impl;
  if (!d.ok) return;
  d.frame = frame;
  // An incomplete target draws onto the screen, which the frame clears after it.
  if (!d.pictures.bind(target, d.frameNumber)) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, std::max(1, target.width()), std::max(1, target.height()));
  d.startView(frame);
  d.programs.setFrame(frame);
}

void GlBackend::endTarget() {
  if (m_impl->ok) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::drawSky() {
  Impl& d = *m_impl;
  if (!d.ok || !d.frame.sky) return;
  // Drawn after the opaque world at the far plane, depth tested and not
  // written: only the pixels the world left empty are shaded, not the whole screen.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  d.programs.useSky();
  d.countBlend();
  glBindVertexArray(d.skyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++d.drawCalls;
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

// Two places need the flag: draw() for culling and the programs for the shader variant. It holds
// for the following draws until it is changed or the next frame begins.
void GlBackend::setCutting(bool on) {
  Impl& d = *m_impl;
  d.cutting = on;
  d.programs.setCutting(on);
}

// The state one mesh draw needs: blending, culling, texture, program and its mesh bound.
bool GlBackend::prepareDraw(const Mesh& mesh, const SubMesh& submesh, const Material& material,
                            const glm::mat4* model) {
  Impl& d = *m_impl;
  if (!d.ok || submesh.indexCount == 0 || mesh.vertices.empty()) return false;
  const bool transparent = material.transparent();
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through objects still hide each other's far faces only by order, not by depth.
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  d.countBlend();
  // A cut solid shows its inside faces where its top was cut off (see-through ones stay as they are).
  if (d.cutting && !transparent)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  Texture* tex = material.texture() ? material.texture().get() : d.white.get();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex->glTexture());
  d.programs.useMesh(material, model);
  glBindVertexArray(d.meshes.vertexArray(mesh, d.frameNumber));
  return true;
}

void GlBackend::draw(const Mesh& mesh, const SubMesh& submesh, const Material& material, const glm::mat4& model) {
  if (!prepareDraw(mesh, submesh, material, &model)) return;
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(submesh.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(submesh.firstIndex) * sizeof(uint32_t)));
  ++m_impl->drawCalls;
}

void GlBackend::drawInstanced(const Mesh& mesh, const SubMesh& submesh, const Material& material,
                              const glm::mat4* models, int count) {
  Impl& d = *m_impl;
  if (count <= 0 || !prepareDraw(mesh, submesh, material, nullptr)) return;
  glBindBuffer(GL_ARRAY_BUFFER, d.instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(static_cast<size_t>(count) * sizeof(glm::mat4)), models,
               GL_STREAM_DRAW);
  // The matrix's four columns, one step per instance; set on the mesh's own
  // vertex array for this draw and taken off again after it.
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(4 + c);
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          reinterpret_cast<void*>(static_cast<uintptr_t>(c) * sizeof(glm::vec4)));
    glVertexAttribDivisor(4 + c, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(submesh.indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<uintptr_t>(submesh.firstIndex) * sizeof(uint32_t)),
                          count);
  for (GLuint c = 0; c < 4; ++c) glDisableVertexAttribArray(4 + c);
  ++d.drawCalls;
}

void GlBackend::drawShadows(const std::vector<ShadowBlob>& blobs) {
  Impl& d = *m_impl;
  if (!d.ok || blobs.empty()) return;
  std::vector<float> v;
  v.reserve(blobs.size() * 6 * 6);
  for (const ShadowBlob& b : blobs) {
    const glm::vec3 right(b.axis.x, 0.0f, b.axis.y);
    const glm::vec3 fwd(-b.axis.y, 0.0f, b.axis.x);
    const auto corner = [&](float u, float w) {
      const glm::vec3 p = b.center + right * (u * b.halfSize.x) + fwd * (w * b.halfSize.y);
      v.insert(v.end(), {p.x, p.y, p.z, u, w, b.strength});
    };
    // Wound to face up.
    corner(-1, -1), corner(-1, 1), corner(1, 1);
    corner(-1, -1), corner(1, 1), corner(1, -1);
  }
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);
  d.countBlend();
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  glDisable(GL_CULL_FACE);
  d.programs.useShadow();
  glBindVertexArray(d.shadowVao);
  glBindBuffer(GL_ARRAY_BUFFER, d.shadowVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(blobs.size() * 6));
  ++d.drawCalls;
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

void GlBackend::drawOverlay(const OverlayList& overlay) {
  Impl& d = *m_impl;
  d.composite();
  if (!d.ok || overlay.empty()) return;
  const float w = static_cast<float>(d.frame.width), h = static_cast<float>(d.frame.height);
  d.overlayVertices.clear();
  d.overlayVertices.reserve(overlay.size() * 6);
  d.overlayTextures.clear();
  for (const OverlayQuad& q : overlay) {
    // Clipped here rather than by a scissor, so a clip does not end a run of one texture. The
    // cut edges lie on whole pixels, as a scissor's do: the same pixels, sampled at the same places.
    glm::vec2 lo = q.min, hi = q.max, uvLo = q.uvMin, uvHi = q.uvMax;
    if (q.clip.z >= 0) {
      const glm::vec2 clipLo(q.clip.x, q.clip.y), clipHi(q.clip.x + q.clip.z, q.clip.y + std::max(0, q.clip.w));
      const glm::vec2 a = glm::max(lo, clipLo), b = glm::min(hi, clipHi);
      if (!(a.x < b.x && a.y < b.y)) continue;
      const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
      const glm::vec2 uvSpan = q.uvMax - q.uvMin;
      uvLo = q.uvMin + uvSpan * (a - lo) / span;
      uvHi = q.uvMin + uvSpan * (b - lo) / span;
      lo = a;
      hi = b;
    }
    // Small pictures and plain colour come from the atlas, so they share runs.
    GLuint name = 0;
    glm::vec2 atMin, atMax;
    if (!q.texture) {
      if (d.atlas.white(atMin)) {
        name = d.atlas.texture();
        uvLo = uvHi = atMin;
      } else {
        name = d.white->glTexture();
      }
    } else if (!d.pictures.holds(q.texture->revision()) && d.atlas.find(*q.texture, d.frameNumber, atMin, atMax)) {
      name = d.atlas.texture();
      uvLo = atMin + (atMax - atMin) * uvLo;
      uvHi = atMin + (atMax - atMin) * uvHi;
    } else {
      name = q.texture->glTexture();
    }
    const auto ndc = [&](float x, float y) { return glm::vec2(x / w * 2.0f - 1.0f, 1.0f - y / h * 2.0f); };
    const OverlayVertex a{ndc(lo.x, lo.y), uvLo, q.color};
    const OverlayVertex b{ndc(hi.x, lo.y), {uvHi.x, uvLo.y}, q.color};
    const OverlayVertex c{ndc(hi.x, hi.y), uvHi, q.color};
    const OverlayVertex e{ndc(lo.x, hi.y), {uvLo.x, uvHi.y}, q.color};
    d.overlayVertices.insert(d.overlayVertices.end(), {a, b, c, a, c, e});
    d.overlayTextures.push_back(name);
  }
  if (d.overlayTextures.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  d.countBlend();
  d.programs.useOverlay();
  glBindVertexArray(d.overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, d.overlayVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.overlayVertices.size() * sizeof(OverlayVertex)),
               d.overlayVertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  // Runs of quads with the same texture become one draw call.
  const std::vector<GLuint>& textures = d.overlayTextures;
  size_t start = 0;
  while (start < textures.size()) {
    size_t end = start + 1;
    while (end < textures.size() && textures[end] == textures[start]) ++end;
    glBindTexture(GL_TEXTURE_2D, textures[start]);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
    ++d.drawCalls;
    start = end;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

void GlBackend::endFrame() {
  Impl& d = *m_impl;
  d.composite();
  if (d.ok && d.programs.counting()) {
    // Each fragment added 1/255 to red: the sum over the frame is the fragments shaded.
    const int w = d.frame.width, h = d.frame.height;
    d.readback.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, d.readback.data());
    unsigned long long sum = 0;
    for (size_t i = 0; i < d.readback.size(); i += 4) sum += d.readback[i];
    d.shades = static_cast<double>(sum) / (static_cast<double>(w) * static_cast<double>(h));
  }
  glBindVertexArray(0);
  m_impl->meshes.evict(m_impl->frameNumber, kEvictFrames);
  m_impl->pictures.evict(m_impl->frameNumber, kEvictFrames);
  m_impl->atlas.evict(m_impl->frameNumber, kAtlasEvictFrames);
  // A driver complaint is worth one line, not one per frame.
  if (const GLenum err = glGetError(); err != GL_NO_ERROR && !m_impl->reportedError) {
    m_impl->reportedError = true;
    logWarn("render: the GL driver reported error 0x{:x} this frame", static_cast<unsigned>(err));
  }
}

// Gives null when there is no context or the programs failed, so the caller gets either a backend
// that can draw or none. On failure the destructor frees the programs that did link.
std::unique_ptr<RenderBackend> RenderSystem::makeGlBackend() {
  if (!glContextAvailable()) return nullptr;
  auto backend = std::make_unique<GlBackend>();
  if (!backend->drawing()) return nullptr;
  return backend;
}

} // namespace engine
