// Bullet shapes for our colliders, with the object's scale baked in (Bullet's
// local scaling would be shared by a compound's children).
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Floor for scales, radii and half extents (m), so a zero size or scale gives a very thin shape
// instead of a degenerate one.
constexpr float kMinExtent = 0.001f;

float axisOf(glm::vec3 v, int axis) { return axis == 0 ? v.x : axis == 2 ? v.z : v.y; }
// Any direction other than 0 (x) or 2 (z) counts as 1 (y).
int cleanAxis(int axis) { return axis == 0 || axis == 2 ? axis : 1; }

/// Largest scale across the two axes other than `axis`.
float crossScale(glm::vec3 s, int axis) {
  if (axis == 0) return std::max(s.y, s.z);
  if (axis == 2) return std::max(s.x, s.y);
  return std::max(s.x, s.z);
}

// Bullet's ray test against a convex shape iterates (GJK) and is off by
// centimetres to decimetres on a box hundreds of metres wide, which a wheel
// feels as bumps. Large static solid boxes (floors, decks, walls) become twelve
// exact triangles instead; triggers stay solid boxes so a car inside one
// still overlaps it.
constexpr float kMeshBoxExtent = 8.0f;

// Builds the twelve triangles and records which box face each one lies on. Vertices and indices
// live in the record because Bullet keeps pointers to them rather than copies.
std::unique_ptr<btCollisionShape> boxAsMesh(ColliderRec& rec, glm::vec3 half) {
  rec.meshVertices.clear();
  // The bits of i choose the signs of x, y and z: corner 5 is binary 101, so (+x, -y, +z).
  for (int i = 0; i < 8; ++i) {
    rec.meshVertices.push_back((i & 1) ? half.x : -half.x);
    rec.meshVertices.push_back((i & 2) ? half.y : -half.y);
    rec.meshVertices.push_back((i & 4) ? half.z : -half.z);
  }
  rec.meshIndices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                     2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  for (size_t t = 0; t < 12; ++t) {
    // The axis on which all three corners agree is the face's.
    const int* k = &rec.meshIndices[3 * t];
    // The face code is twice the axis, plus 1 on the positive side. Triangle 0 (corners 0, 2, 1)
    // shares z = -half.z and gets 4; the last one (3, 7, 5) shares x = +half.x and gets 1. Exact
    // comparison works because the corners hold copies of the same three values.
    for (int a = 0; a < 3; ++a) {
      const btScalar v = rec.meshVertices[static_cast<size_t>(3 * k[0] + a)];
      if (v == rec.meshVertices[static_cast<size_t>(3 * k[1] + a)] &&
          v == rec.meshVertices[static_cast<size_t>(3 * k[2] + a)])
        rec.boxTriangleFace[t] = static_cast<std::uint8_t>(2 * a + (v > 0 ? 1 : 0));
    }
  }
  // The strides are in bytes. Neither vector may be resized while this array is in use, since that
  // could move the data it points to.
  rec.meshArray =
      std::make_unique<btTriangleIndexVertexArray>(12, rec.meshIndices.data(), static_cast<int>(3 * sizeof(int)), 8,
                                                   rec.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  return std::make_unique<btBvhTriangleMeshShape>(rec.meshArray.get(), true);
}

std::unique_ptr<btCollisionShape> buildMesh(ColliderRec& rec, const MeshCollider& mesh, glm::vec3 scale) {
  const auto& verts = mesh.vertices();
  const auto& idx = mesh.indices();
  rec.meshVertices.clear();
  rec.meshIndices.clear();
  rec.meshVertices.reserve(verts.size() * 3);
  // Every vertex is copied, even if no triangle uses it, so the mesh's indices stay valid without
  // renumbering.
  for (glm::vec3 v : verts) {
    rec.meshVertices.push_back(v.x * scale.x);
    rec.meshVertices.push_back(v.y * scale.y);
    rec.meshVertices.push_back(v.z * scale.z);
  }
  size_t dropped = 0;
  const size_t triangles = idx.size() / 3;
  for (size_t t = 0; t < triangles; ++t) {
    const std::uint32_t a = idx[3 * t], b = idx[3 * t + 1], c = idx[3 * t + 2];
    // An index past the end would make Bullet read outside the vertex data, so the whole triangle
    // is left out.
    if (a >= verts.size() || b >= verts.size() || c >= verts.size()) {
      ++dropped;
      continue;
    }
    rec.meshIndices.push_back(static_cast<int>(a));
    rec.meshIndices.push_back(static_cast<int>(b));
    rec.meshIndices.push_back(static_cast<int>(c));
  }
  // Leftover indices count as one bad triangle: 10 indices make 3 triangles with 1 left over, so
  // if one of the three is also out of range, the warning says 2.
  if (idx.size() % 3 != 0 || dropped > 0)
    logWarn("mesh collider on \"{}\": {} bad triangle(s) dropped", mesh.gameObject().name(),
            dropped + (idx.size() % 3 != 0 ? 1 : 0));
  if (rec.meshIndices.empty()) {
    logWarn("mesh collider on \"{}\" has no triangles; it collides with nothing", mesh.gameObject().name());
    return nullptr;
  }
  rec.meshArray = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(rec.meshIndices.size() / 3), rec.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(verts.size()), rec.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  return std::make_unique<btBvhTriangleMeshShape>(rec.meshArray.get(), true);
}

} // namespace

// Rebuilds the record's shape from its collider and the given scale. A mesh without usable
// triangles leaves rec.shape null, so callers must allow for that. isStatic matters only to boxes.
void buildShape(ColliderRec& rec, glm::vec3 scale, bool isStatic) {
  // Sizes must be positive, so the sign of a mirrored scale is dropped: (-2, 1, 0) ends as (2, 1,
  // 0.001).
  scale = glm::abs(scale);
  scale = glm::max(scale, glm::vec3(kMinExtent));
  // The old shape goes before meshArray because a mesh shape points into that array.
  rec.shape.reset();
  rec.innerShape.reset();
  rec.meshArray.reset();
  rec.exactBox = false;
  Collider& c = *rec.collider;
  switch (c.kind()) {
  case Collider::Kind::Box: {
    const glm::vec3 half = glm::max(static_cast<BoxCollider&>(c).size() * scale * 0.5f, glm::vec3(kMinExtent));
    // The limit applies to the half extent: a 20 m floor (half 10) becomes triangles, a 16 m one
    // (half 8) stays a box. Moving bodies are excluded because Bullet's BVH triangle mesh is for
    // static objects only.
    if (isStatic && !c.isTrigger() && std::max({half.x, half.y, half.z}) > kMeshBoxExtent) {
      rec.shape = boxAsMesh(rec, half);
      rec.exactBox = true;
      rec.boxHalf = toBt(half);
      break;
    }
    // The margin is half the smallest half extent, at most 0.04: a board with half thickness 0.01
    // gets 0.005, a 1 m cube gets 0.04.
    rec.shape = std::make_unique<btBoxShape>(toBt(half));
    // A margin larger than the box would swell thin boards.
    rec.shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    break;
  }
  case Collider::Kind::Sphere: {
    const float r =
        std::max(static_cast<SphereCollider&>(c).radius() * std::max({scale.x, scale.y, scale.z}), kMinExtent);
    rec.shape = std::make_unique<btSphereShape>(r);
    break;
  }
  case Collider::Kind::Capsule: {
    auto& cap = static_cast<CapsuleCollider&>(c);
    const int axis = cleanAxis(cap.direction());
    // The cross-section has to stay round, so the larger of the two cross scales is used for the
    // radius.
    const float r = std::max(cap.radius() * crossScale(scale, axis), kMinExtent);
    // Our height includes the caps, Bullet's is only the distance between their centres. Height 2
    // with radius 0.5 gives mid 1; height 0.6 is raised to 1, so mid is 0 and the capsule becomes
    // a sphere.
    const float total = std::max(cap.height() * axisOf(scale, axis), 2.0f * r);
    const float mid = total - 2.0f * r;
    if (axis == 0)
      rec.shape = std::make_unique<btCapsuleShapeX>(r, mid);
    else if (axis == 2)
      rec.shape = std::make_unique<btCapsuleShapeZ>(r, mid);
    else
      rec.shape = std::make_unique<btCapsuleShape>(r, mid);
    break;
  }
  case Collider::Kind::Cylinder: {
    auto& cyl = static_cast<CylinderCollider&>(c);
    const int axis = cleanAxis(cyl.direction());
    const float r = std::max(cyl.radius() * crossScale(scale, axis), kMinExtent);
    const float half = std::max(cyl.height() * axisOf(scale, axis) * 0.5f, kMinExtent);
    // Bullet takes half extents here, with the half height in the component of the cylinder's
    // axis.
    if (axis == 0)
      rec.shape = std::make_unique<btCylinderShapeX>(btVector3(half, r, r));
    else if (axis == 2)
      rec.shape = std::make_unique<btCylinderShapeZ>(btVector3(r, r, half));
    else
      rec.shape = std::make_unique<btCylinderShape>(btVector3(r, half, r));
    break;
  }
  case Collider::Kind::Mesh:
    rec.shape = buildMesh(rec, static_cast<MeshCollider&>(c), scale);
    break;
  }
  rec.shapeDirty = false;
  // This is the absolute, floored scale, not the one passed in.
  rec.lastScale = scale;
}

} // namespace engine
