#pragma once
// GPU copies of meshes, keyed on the mesh's revision: made on first draw,
// dropped when unused for a while. Needs a current context.
#include <cstdint>
#include <unordered_map>

namespace engine {

class Mesh;

class GlMeshCache {
public:
  GlMeshCache() = default;
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;
  ~GlMeshCache() = default; // release() runs while the context is there

  /// The mesh's vertex array (its buffers uploaded on first use), marked used in this frame.
  unsigned vertexArray(const Mesh& mesh, long long frame);
  /// Drops the copies unused for more than `frames` frames.
  void evict(long long frame, long long frames);
  void release();

private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    long long lastUsed = 0;
  };
  static void drop(GpuMesh& g);
  std::unordered_map<std::uint64_t, GpuMesh> m_meshes;
};

} // namespace engine
