/*
 * Builds each mesh from scratch, either triangle by triangle or by merging engine primitives moved
 * into place. The hand-built shapes pass through triangle(), which settles the winding and writes
 * the vertices, and call markChanged() once at the end. No state is shared between the functions,
 * and sizes are not checked.
 */
#include "world/CourseProps.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <numbers>
#include <vector>

namespace world {
namespace {

using engine::Mesh;
using engine::Vertex;

// Adds a triangle facing along n, whatever order its corners come in.
void triangle(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n, glm::vec4 colour = glm::vec4(1.0f)) {
  // The cross product shows which way the corners wind; swapping two of them turns the face round,
  // so callers need only get the normal right.
  if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f) std::swap(b, c);
  // Taken before the vertices are added, so it indexes the first of them. Triangles share no
  // vertices, which lets neighbouring faces keep different normals.
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (auto p : {a, b, c}) {
    Vertex v;
    v.position = p;
    v.normal = n;
    v.color = colour;
    v.uv = {p.x, p.z};
    m.vertices.push_back(v);
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

void quad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  // Split along the diagonal from a to c, so the corners must follow one another round the
  // outline.
  triangle(m, a, b, c, n);
  triangle(m, a, c, d, n);
}

} // namespace

Mesh starMesh(float outerRadius, float innerRadius, float thickness) {
  Mesh m;
  std::vector<glm::vec2> rim;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, outer and inner in turn; i = 0 lies at (0, outerRadius), so one
    // point of the star faces up.
    const float a = std::numbers::pi_v<float> * static_cast<float>(i) / 5.0f;
    const float r = i % 2 ? innerRadius : outerRadius;
    rim.push_back({r * std::sin(a), r * std::cos(a)});
  }
  const float hz = thickness / 2;
  // The faces bulge to a point at the centre, so the star catches the light as it turns.
  for (float side : {-1.0f, 1.0f}) {
    // With a thickness of 0.2 the rim lies 0.1 from the middle plane and the tip 0.22.
    const glm::vec3 tip{0.0f, 0.0f, side * hz * 2.2f};
    for (int i = 0; i < 10; ++i) {
      const glm::vec3 a{rim[static_cast<size_t>(i)], side * hz};
      const glm::vec3 b{rim[static_cast<size_t>((i + 1) % 10)], side * hz};
      glm::vec3 n = glm::normalize(glm::cross(b - a, tip - a));
      if (glm::dot(n, glm::vec3(0, 0, side)) < 0.0f) n = -n;
      triangle(m, a, b, tip, n);
    }
  }
  for (int i = 0; i < 10; ++i) {
    const glm::vec2 a = rim[static_cast<size_t>(i)];
    const glm::vec2 b = rim[static_cast<size_t>((i + 1) % 10)];
    const glm::vec2 mid = (a + b) * 0.5f;
    // Perpendicular to the rim edge, with an unsettled sign. The origin is inside the star, so the
    // side that agrees with the edge's midpoint is outward.
    glm::vec2 out{b.y - a.y, a.x - b.x};
    if (glm::dot(out, mid) < 0) out = -out;
    const glm::vec3 n = glm::normalize(glm::vec3(out, 0.0f));
    quad(m, {a, -hz}, {b, -hz}, {b, hz}, {a, hz}, n);
  }
  m.markChanged();
  return m;
}

Mesh ringMesh(float innerRadius, float outerRadius, int segments) {
  Mesh m;
  const glm::vec3 up{0, 1, 0};
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    // Computed from i + 1 rather than summed up, so each segment starts at the angle where the
    // last ended and the final one closes at a full turn.
    const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(segments);
    const glm::vec3 i0{innerRadius * std::sin(a0), 0, innerRadius * std::cos(a0)};
    const glm::vec3 i1{innerRadius * std::sin(a1), 0, innerRadius * std::cos(a1)};
    const glm::vec3 o0{outerRadius * std::sin(a0), 0, outerRadius * std::cos(a0)};
    const glm::vec3 o1{outerRadius * std::sin(a1), 0, outerRadius * std::cos(a1)};
    quad(m, i0, o0, o1, i1, up);
  }
  m.markChanged();
  return m;
}

Mesh bayOutlineMesh(float width, float length, float line) {
  Mesh m;
  const float hx = width / 2, hz = length / 2;
  auto strip = [&](glm::vec3 centre, glm::vec2 size) {
    m.merge(Mesh::plane(size.x, size.y), glm::translate(glm::mat4(1.0f), centre));
  };
  strip({-hx + line / 2, 0, 0}, {line, length});
  strip({hx - line / 2, 0, 0}, {line, length});
  // Shortened by both side strips so the corners are not covered twice: a width of 2.5 with 0.1
  // lines leaves 2.3.
  strip({0, 0, -hz + line / 2}, {width - 2 * line, line});
  strip({0, 0, hz - line / 2}, {width - 2 * line, line});
  return m;
}

Mesh arrowMesh(float length, float width) {
  Mesh m;
  const glm::vec3 up{0, 1, 0};
  const float head = length * 0.42f;
  // Half the shaft's width, so the shaft takes 0.76 of the full width and the head stands out by
  // 0.12 of it on each side.
  const float shaft = width * 0.38f;
  const float back = -length / 2;
  const float neck = length / 2 - head;
  quad(m, {-shaft, 0, back}, {shaft, 0, back}, {shaft, 0, neck}, {-shaft, 0, neck}, up);
  triangle(m, {-width / 2, 0, neck}, {width / 2, 0, neck}, {0, 0, length / 2}, up);
  m.markChanged();
  return m;
}

Mesh coneMesh() {
  Mesh m;
  const glm::vec4 orange{1.0f, 0.42f, 0.05f, 1.0f};
  m.merge(Mesh::box({0.5f, 0.05f, 0.5f}, orange), glm::translate(glm::mat4(1.0f), {0, 0.025f, 0}));
  m.merge(Mesh::cone(0.2f, 0.04f, 0.7f, 14, orange), glm::translate(glm::mat4(1.0f), {0, 0.4f, 0}));
  m.merge(Mesh::cone(0.15f, 0.1f, 0.12f, 14, {1.0f, 1.0f, 1.0f, 1.0f}), glm::translate(glm::mat4(1.0f), {0, 0.45f, 0}));
  return m;
}

Mesh barrierMesh(float length) {
  Mesh m;
  const glm::vec4 orange{1.0f, 0.42f, 0.05f, 1.0f};
  const glm::vec4 white{0.97f, 0.97f, 0.95f, 1.0f};
  // Blocks are about 0.4 m wide, at least two so both colours show, and then stretched to fill the
  // length exactly: 2.5 m gives 6 blocks of about 0.417 m.
  const int blocks = std::max(2, static_cast<int>(std::round(length / 0.4f)));
  const float w = length / static_cast<float>(blocks);
  for (int i = 0; i < blocks; ++i)
    m.merge(Mesh::box({w, 0.25f, 0.12f}, i % 2 ? white : orange),
            glm::translate(glm::mat4(1.0f), {-length / 2 + w * (static_cast<float>(i) + 0.5f), 0.85f, 0}));
  for (float x : {-length / 2 + 0.1f, length / 2 - 0.1f}) {
    m.merge(Mesh::box({0.08f, 0.85f, 0.08f}, white), glm::translate(glm::mat4(1.0f), {x, 0.43f, 0}));
    m.merge(Mesh::box({0.14f, 0.05f, 0.6f}, {0.2f, 0.2f, 0.2f, 1.0f}), glm::translate(glm::mat4(1.0f), {x, 0.025f, 0}));
  }
  return m;
}

} // namespace world
