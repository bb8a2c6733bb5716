// The primitive builders: every face must be wound the way the renderer
// culls (front faces clockwise on screen, i.e. the triangle's cross product
// agrees with its normals), or faces vanish from some angles.
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <string>

namespace {

using engine::Mesh;

// Counts triangles whose winding disagrees with their own vertex normals.
int wronglyWound(const Mesh& m) {
  int wrong = 0;
  // Testing i + 2 against the size copes with an empty list and leaves out an incomplete last
  // triple; size() - 2 would wrap round on an empty one.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    // The cross product is twice the triangle's area long. A triangle collapsed to a line or point
    // has no usable direction, so it is not judged.
    if (glm::length(n) < 1e-9f) continue;
    // Summing the three corner normals gives the side the face is meant to show, also on rounded
    // shapes where the corners differ. Zero counts as wrong too, which catches missing normals.
    if (glm::dot(n, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
  }
  return wrong;
}

// Normals must point away from the shape's centre (closed convex shapes).
int inwardNormals(const Mesh& m) {
  // The small negative tolerance lets rounding pass for normals at right angles to the line from
  // the centre. In a concave shape a correct normal may point towards the centre, so this check
  // doesn't suit one.
  int wrong = 0;
  const glm::vec3 c = m.bounds().center();
  for (const auto& v : m.vertices)
    if (glm::dot(v.normal, v.position - c) < -1e-4f) ++wrong;
  return wrong;
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The mesh is built inside the test, not while the tests are being registered.
struct Shape {
  std::string name;
  std::function<Mesh()> build;
  glm::vec3 size;
};

class PrimitiveTest : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveTest, FacesOutwardWithTheExpectedSize) {
  const Mesh m = GetParam().build();
  // An empty mesh would pass both counts below with zero errors, so it is ruled out first.
  ASSERT_GT(m.triangleCount(), 0u);
  EXPECT_EQ(wronglyWound(m), 0);
  EXPECT_EQ(inwardNormals(m), 0);
  const glm::vec3 size = m.bounds().size();
  EXPECT_NEAR(size.x, GetParam().size.x, 1e-3f);
  EXPECT_NEAR(size.y, GetParam().size.y, 1e-3f);
  EXPECT_NEAR(size.z, GetParam().size.z, 1e-3f);
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
}

// Sizes are full extents: a cylinder of radius 0.5 and height 2 gives {1, 2, 1}. The round shapes
// use 12 or 16 segments, multiples of four, so vertices can lie at both ends of x and z; with 10
// the width would fall short of the diameter on one axis. An oversized bevel must leave the box at
// its given size.
INSTANTIATE_TEST_SUITE_P(
    Builders, PrimitiveTest,
    ::testing::Values(Shape{"box",
                            [] {
                              return Mesh::box({2, 1, 4});
                            },
                            {2, 1, 4}},
                      Shape{"bevelledBox",
                            [] {
                              return Mesh::bevelledBox({2, 1, 4}, 0.1f);
                            },
                            {2, 1, 4}},
                      Shape{"bevelTooBig",
                            [] {
                              return Mesh::bevelledBox({1, 1, 1}, 5.0f);
                            },
                            {1, 1, 1}},
                      Shape{"roundedBox",
                            [] {
                              return Mesh::roundedBox({2, 1, 3}, 0.4f, 4);
                            },
                            {2, 1, 3}},
                      Shape{"cylinder", [] { return Mesh::cylinder(0.5f, 2.0f, 16); }, {1, 2, 1}},
                      Shape{"cone", [] { return Mesh::cone(0.5f, 0.1f, 1.0f, 12); }, {1, 1, 1}},
                      Shape{"coneWideTop", [] { return Mesh::cone(0.1f, 0.5f, 1.0f, 12); }, {1, 1, 1}},
                      Shape{"sphere", [] { return Mesh::sphere(1.0f, 8, 16); }, {2, 2, 2}},
                      Shape{"wedge",
                            [] {
                              return Mesh::wedge({2, 1, 3});
                            },
                            {2, 1, 3}}),
    [](const auto& info) { return info.param.name; });

TEST(MeshTest, PlaneFacesUp) {
  const Mesh m = Mesh::plane(3, 2);
  EXPECT_EQ(wronglyWound(m), 0);
  EXPECT_EQ(m.triangleCount(), 2u);
  for (const auto& v : m.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
}

TEST(MeshTest, MirroredMergeKeepsFacesOutward) {
  Mesh m;
  // A scale of -1 on one axis mirrors the shape and reverses each triangle's winding, so merge has
  // to turn the index order back.
  m.merge(Mesh::wedge({1, 1, 1}), glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
  EXPECT_EQ(wronglyWound(m), 0);
  EXPECT_EQ(inwardNormals(m), 0);
}

TEST(MeshTest, SubmeshesSplitTheIndicesAndChangeTheRevision) {
  Mesh m = Mesh::box({1, 1, 1});
  const uint64_t before = m.revision();
  // Taken before the merge, as this count is where the second submesh has to start.
  const auto boxIndices = static_cast<uint32_t>(m.indices.size());
  m.mergeAsSubmesh(Mesh::cylinder(0.2f, 1.0f, 8), glm::translate(glm::mat4(1.0f), {0, 1, 0}));
  EXPECT_NE(m.revision(), before);
  ASSERT_EQ(m.submeshCount(), 2);
  EXPECT_EQ(m.submesh(0).firstIndex, 0u);
  EXPECT_EQ(m.submesh(0).indexCount, boxIndices);
  EXPECT_EQ(m.submesh(1).firstIndex, boxIndices);
  // Together with the start positions, this shows that the two ranges cover the index list without
  // gap or overlap.
  EXPECT_EQ(m.submesh(0).indexCount + m.submesh(1).indexCount, m.indices.size());
  // Out of range: an empty range, never one past the index list.
  EXPECT_EQ(m.submesh(2).indexCount, 0u);
  EXPECT_EQ(m.submesh(-1).indexCount, 0u);
}

TEST(MeshTest, MergingAMeshIntoItselfDoublesIt) {
  Mesh m = Mesh::box({1, 1, 1});
  const size_t v = m.vertices.size(), t = m.triangleCount();
  // Source and target are the same object, so merge must not read from vectors it is growing at
  // that moment.
  m.merge(m, glm::translate(glm::mat4(1.0f), {2, 0, 0}));
  EXPECT_EQ(m.vertices.size(), 2 * v);
  EXPECT_EQ(m.triangleCount(), 2 * t);
  // The original spans -0.5 to 0.5 and the copy 1.5 to 2.5, so the whole is 3 wide.
  EXPECT_NEAR(m.bounds().size().x, 3.0f, 1e-5f);
  EXPECT_EQ(wronglyWound(m), 0);
}

TEST(MeshTest, TransformedBoundsContainTheRotatedBox) {
  const engine::Bounds b{{-1, -1, -2}, {1, 1, 2}};
  const engine::Bounds r = b.transformed(glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0)));
  // The box is 2 wide and 4 deep; a quarter turn about y swaps the two.
  EXPECT_NEAR(r.size().x, 4.0f, 1e-4f);
  EXPECT_NEAR(r.size().z, 2.0f, 1e-4f);
}

} // namespace
