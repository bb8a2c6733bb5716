#pragma once
// A static triangle mesh (course floors, ramps, decks). On an object with a
// RigidBody it is ignored with a log line: moving concave meshes are not supported.
#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace engine {

class MeshCollider : public Collider {
public:
  MeshCollider() : Collider(Kind::Mesh) {}
  MeshCollider(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) : Collider(Kind::Mesh) {
    setMesh(std::move(vertices), std::move(indices));
  }
  /// Vertices in the object's frame and three indices per triangle. Indices out of
  /// range and a count not a multiple of three drop the bad triangles with a log line.
  void setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    markShapeDirty();
  }
  const std::vector<glm::vec3>& vertices() const { return m_vertices; }
  const std::vector<std::uint32_t>& indices() const { return m_indices; }

private:
  std::vector<glm::vec3> m_vertices;
  std::vector<std::uint32_t> m_indices;
};

} // namespace engine
