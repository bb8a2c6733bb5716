/*
 * Uploads a mesh's vertices and indices the first time its revision is asked for, and gives back
 * the same vertex array from then on. The revision is the whole key, so changed contents under an
 * unchanged revision are not uploaded again. Each lookup stamps the entry with the caller's frame
 * number, which evict goes by, so the caller must pass the same counter to both.
 */
#include "engine/render/GlMeshCache.h"

#include "engine/render/GlShared.h"
#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace engine {

unsigned GlMeshCache::vertexArray(const Mesh& mesh, long long frame) {
  auto [it, added] = m_meshes.try_emplace(mesh.revision());
  GpuMesh& g = it->second;
  if (added) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // A vertex array remembers the element buffer bound while it is bound, so g.vao has to be
    // bound before this line. The attribute pointers below capture the GL_ARRAY_BUFFER binding in
    // the same way.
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
  g.lastUsed = frame;
  return g.vao;
}

void GlMeshCache::drop(GpuMesh& g) {
  glDeleteVertexArrays(1, &g.vao);
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ibo);
}

void GlMeshCache::evict(long long frame, long long frames) {
  gl::evictUnused(m_meshes, frame, frames, &GlMeshCache::drop);
}

void GlMeshCache::release() {
  for (auto& [revision, g] : m_meshes) drop(g);
  m_meshes.clear();
}

} // namespace engine
