/*
 * Draws a frame with OpenGL ES: beginFrame clears, hands the frame's values to the shader programs
 * and paints the sky, then meshes, shadows and the overlay are drawn, and endFrame drops stale
 * meshes and checks for errors. Mesh buffers are made on first draw and kept by revision, while
 * shadow and overlay vertices are rebuilt on each call. beginFrame must come first, since the
 * later calls use its frame size and uniforms. GL state is shared between the passes, so a pass
 * that turns off depth writes or culling turns them back on. Without working programs the draw
 * calls return early.
 */
#include "engine/render/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlPrograms.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include <unordered_map>

namespace engine {
namespace {

// A mesh on the GPU. Meshes change rarely; an unused copy is dropped after a while.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  // The frameNumber of the latest draw, which evict() compares with the current one.
  long long lastUsed = 0;
};

// A mesh last drawn in frame 10 is still kept at the end of frame 190 and dropped at the end of
// frame 191.
constexpr long long kEvictFrames = 180;

// Positions are already in clip space (-1..1). The field types must match the attribute sizes set
// in the GlBackend constructor.
struct OverlayVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

} // namespace

// Holds the GL objects and per-frame state, which keeps the GL headers out of GlBackend.h.
struct GlBackend::Impl {
  GlPrograms programs;
  bool ok = false;
  FrameSetup frame;
  std::unordered_map<uint64_t, GpuMesh> meshes;
  long long frameNumber = 0;
  int drawCalls = 0;
  bool cutting = false; // the draws reach above the frame's cut height
  bool reportedError = false;
  GLuint overlayVao = 0, overlayVbo = 0;
  GLuint shadowVao = 0, shadowVbo = 0;
  GLuint skyVao = 0; // no attributes: the sky makes its triangle from gl_VertexID
  std::shared_ptr<Texture> white = Texture::solid(255, 255, 255);
  std::vector<OverlayVertex> overlayVertices;

  // Finds the GPU copy for the mesh's revision, or makes it. A mesh that comes back with a new
  // revision gets a new entry, and the old one is left for evict() to remove.
  GpuMesh& upload(const Mesh& mesh) {
    auto [it, added] = meshes.try_emplace(mesh.revision());
    GpuMesh& g = it->second;
    if (added) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                   mesh.vertices.data(), GL_STATIC_DRAW);
      // The vertex array records the index buffer binding, so this has to happen while g.vao is
      // bound; draw() then binds nothing but the vertex array.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
      const auto stride = static_cast<GLsizei>(sizeof(Vertex));
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    }
    // Stamped on reuse as well as on creation, so a mesh that is drawn every frame does not age.
    g.lastUsed = frameNumber;
    return g;
  }

  void release(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }

  void evict() {
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (frameNumber - it->second.lastUsed > kEvictFrames) {
        release(it->second);
        // erase() hands back the next entry, because the erased iterator is no longer valid.
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
  }
};

GlBackend::GlBackend() : m_impl(std::make_unique<Impl>()) {
  m_impl->ok = m_impl->programs.build();
  // The object names stay 0 after a failed build, and GL ignores deleting 0, so the destructor
  // needs no special case.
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
  glGenVertexArrays(1, &m_impl->skyVao);
  glGenVertexArrays(1, &m_impl->shadowVao);
  glGenBuffers(1, &m_impl->shadowVbo);
  glBindVertexArray(m_impl->shadowVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_impl->shadowVbo);
  // Shadow vertices: world position and the position inside the ellipse (-1..1).
  glEnableVertexAttribArray(0);
  // Six floats a vertex: three for the position, then u, w and strength, in the order
  // drawShadows() appends them.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

GlBackend::~GlBackend() {
  if (!glContextAvailable()) return; // the context went first and took everything with it
  for (auto& [rev, g] : m_impl->meshes) m_impl->release(g);
  glDeleteVertexArrays(1, &m_impl->overlayVao);
  glDeleteBuffers(1, &m_impl->overlayVbo);
  glDeleteVertexArrays(1, &m_impl->shadowVao);
  glDeleteVertexArrays(1, &m_impl->skyVao);
  glDeleteBuffers(1, &m_impl->shadowVbo);
  m_impl->programs.release();
}

bool GlBackend::drawing() const { return m_impl->ok && glContextAvailable(); }

int GlBackend::drawCalls() const { return m_impl->drawCalls; }

void GlBackend::beginFrame(const FrameSetup& frame) {
  Impl& d = *m_impl;
  d.frame = frame;
  d.drawCalls = 0;
  ++d.frameNumber;
  glViewport(0, 0, frame.width, frame.height);
  // The scissor box limits glClear too, so a leftover one would leave part of the old picture
  // standing.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(frame.clearColor.x, frame.clearColor.y, frame.clearColor.z, 1.0f);
  // glClear obeys the depth mask: with depth writes still off, the old depth values would survive
  // and hide the new frame.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our meshes wind front faces clockwise as seen on screen (left-handed world).
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  // setFrame() likewise goes back to the plain mesh program, so the culling flag and the program
  // choice start the frame in step.
  d.cutting = false;
  // The screen has been cleared by now, so a backend without programs still shows the clear
  // colour.
  if (!d.ok) return;
  d.programs.setFrame(frame);
  if (frame.sky) {
    // Behind everything: no depth written, so the world draws over it.
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    d.programs.useSky();
    glBindVertexArray(d.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++d.drawCalls;
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
  }
}

// Two places need the flag: draw() for culling and the programs for the shader variant. It holds
// for the following draws until it is changed or the next frame begins.
void GlBackend::setCutting(bool on) {
  Impl& d = *m_impl;
  d.cutting = on;
  d.programs.setCutting(on);
}

void GlBackend::draw(const Mesh& mesh, const SubMesh& submesh, const Material& material, const glm::mat4& model) {
  Impl& d = *m_impl;
  if (!d.ok || submesh.indexCount == 0 || mesh.vertices.empty()) return;
  const bool transparent = material.transparent();
  if (transparent) {
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that the target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through objects still hide each other's far faces only by order, not by depth.
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  // A cut solid shows its inside faces where its top was cut off (see-through ones stay as they are).
  if (d.cutting && !transparent)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  // The shader multiplies by a texture in every case, and white leaves the colour as it is.
  Texture* tex = material.texture() ? material.texture().get() : d.white.get();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex->glTexture());
  d.programs.useMesh(material, model);
  GpuMesh& g = d.upload(mesh);
  glBindVertexArray(g.vao);
  // GL wants the start as a byte offset into the index buffer: firstIndex 300 becomes 1200.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(submesh.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(submesh.firstIndex) * sizeof(uint32_t)));
  ++d.drawCalls;
}

// Builds one flat quad for each blob and draws them together in a single call.
void GlBackend::drawShadows(const std::vector<ShadowBlob>& blobs) {
  Impl& d = *m_impl;
  if (!d.ok || blobs.empty()) return;
  std::vector<float> v;
  // Six vertices a blob, six floats a vertex.
  v.reserve(blobs.size() * 6 * 6);
  for (const ShadowBlob& b : blobs) {
    const glm::vec3 right(b.axis.x, 0.0f, b.axis.y);
    // The axis turned a quarter turn on the ground: axis (1, 0) gives right (1, 0, 0) and forward
    // (0, 0, 1). An axis that is not of unit length would scale the blob.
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
  // Multiplies what is already there by the shader's output and keeps its alpha. A shade of 0.4
  // outputs 0.6, so 60% of the ground colour remains, and overlapping blobs darken further.
  glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the quads slightly towards the viewer in depth, so that they do not flicker against
  // ground at the same height.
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

// Turns the quads into triangles in list order, uploads them once, then draws them in runs. Later
// quads cover earlier ones, so the list must not be sorted to get longer runs.
void GlBackend::drawOverlay(const OverlayList& overlay) {
  Impl& d = *m_impl;
  if (!d.ok || overlay.empty()) return;
  const float w = static_cast<float>(d.frame.width), h = static_cast<float>(d.frame.height);
  d.overlayVertices.clear();
  d.overlayVertices.reserve(overlay.size() * 6);
  for (const OverlayQuad& q : overlay) {
    // Overlay pixels count down from the top and clip space counts up, hence the flipped y. On an
    // 800 by 600 frame, (400, 150) becomes (0, 0.5).
    const auto ndc = [&](float x, float y) { return glm::vec2(x / w * 2.0f - 1.0f, 1.0f - y / h * 2.0f); };
    const OverlayVertex a{ndc(q.min.x, q.min.y), q.uvMin, q.color};
    const OverlayVertex b{ndc(q.max.x, q.min.y), {q.uvMax.x, q.uvMin.y}, q.color};
    const OverlayVertex c{ndc(q.max.x, q.max.y), q.uvMax, q.color};
    const OverlayVertex e{ndc(q.min.x, q.max.y), {q.uvMin.x, q.uvMax.y}, q.color};
    // Exactly six vertices a quad, so quad i starts at vertex 6 * i; the draw loop below counts on
    // that.
    d.overlayVertices.insert(d.overlayVertices.end(), {a, b, c, a, c, e});
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  d.programs.useOverlay();
  glBindVertexArray(d.overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, d.overlayVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.overlayVertices.size() * sizeof(OverlayVertex)),
               d.overlayVertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  // Runs of quads with the same texture and clip become one draw call.
  size_t start = 0;
  while (start < overlay.size()) {
    const OverlayQuad& first = overlay[start];
    size_t end = start + 1;
    while (end < overlay.size() && overlay[end].texture == first.texture && overlay[end].clip == first.clip) ++end;
    // A negative clip width means unclipped, while zero is a real clip that lets nothing through.
    if (first.clip.z >= 0) {
      glEnable(GL_SCISSOR_TEST);
      const int cw = std::max(0, first.clip.z), ch = std::max(0, first.clip.w);
      // glScissor measures from the bottom: on a frame 600 high, a clip at y 20 with height 100
      // starts at 480. A negative size would be a GL error, hence the clamping.
      glScissor(first.clip.x, d.frame.height - (first.clip.y + ch), cw, ch);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    Texture* tex = first.texture ? first.texture : d.white.get();
    glBindTexture(GL_TEXTURE_2D, tex->glTexture());
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
    ++d.drawCalls;
    start = end;
  }
  // Left on, the last clip would also cut whatever is drawn next.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

void GlBackend::endFrame() {
  // With no vertex array bound, a later index buffer binding cannot change a cached mesh.
  glBindVertexArray(0);
  m_impl->evict();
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
