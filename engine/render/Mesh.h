#pragma once
// Triangle meshes built by code: the primitives the game's low-poly look is
// made of, each vertex with a normal and a colour. Faces of the boxy shapes
// get their own vertices so they shade flat; round sides shade smoothly.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec4 color{1.0f}; // multiplied with the material colour
  glm::vec2 uv{0.0f};
};

/// Axis-aligned box, used for culling and sorting.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  void encapsulate(glm::vec3 p);
  /// The box around this box moved by m.
  Bounds transformed(const glm::mat4& m) const;
};

/// A range of indices drawn with one material (a renderer's material i draws submesh i).
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class Mesh {
public:
  Mesh();
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<SubMesh> submeshes; // empty: every index is one submesh

  // Primitives, centred on the origin unless told otherwise; sizes in metres.
  /// Box of the given full size.
  static Mesh box(glm::vec3 size, glm::vec4 color = glm::vec4(1.0f));
  /// Box with its edges cut at 45 degrees by bevel metres (a clean low-poly edge).
  static Mesh bevelledBox(glm::vec3 size, float bevel, glm::vec4 color = glm::vec4(1.0f));
  /// Box with rounded vertical edges (radius metres, segments per corner), flat top and bottom.
  static Mesh roundedBox(glm::vec3 size, float radius, int segments = 4, glm::vec4 color = glm::vec4(1.0f));
  /// Cylinder along +Y (height centred on the origin), with caps.
  static Mesh cylinder(float radius, float height, int segments = 16, glm::vec4 color = glm::vec4(1.0f));
  /// Cone or truncated cone along +Y (bottom radius, top radius), with caps.
  static Mesh cone(float bottomRadius, float topRadius, float height, int segments = 16,
                   glm::vec4 color = glm::vec4(1.0f));
  /// Flat rectangle in the XZ plane facing +Y.
  static Mesh plane(float width, float depth, glm::vec4 color = glm::vec4(1.0f));
  /// UV sphere.
  static Mesh sphere(float radius, int rings = 8, int segments = 16, glm::vec4 color = glm::vec4(1.0f));
  /// Ramp: full height at -Z, zero at +Z, bottom at -size.y/2.
  static Mesh wedge(glm::vec3 size, glm::vec4 color = glm::vec4(1.0f));

  /// Appends other, moved by transform, into this mesh's last submesh.
  void merge(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
  /// Appends other as a new submesh (drawn with the next material).
  void mergeAsSubmesh(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
  /// Multiplies every vertex colour.
  void tint(glm::vec4 color);
  /// Sets every vertex colour.
  void setColor(glm::vec4 color);

  int submeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
  SubMesh submesh(int i) const;
  Bounds bounds() const;
  size_t triangleCount() const { return indices.size() / 3; }
  /// Unique per content across the run: changes whenever the mesh is changed
  /// through these functions (GPU copies are keyed on it).
  uint64_t revision() const { return m_revision; }
  /// Call after editing vertices or indices directly.
  void markChanged();

private:
  uint64_t m_revision = 0;
};

} // namespace engine
