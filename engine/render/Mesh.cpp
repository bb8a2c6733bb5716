/*
 * Builds triangle lists from sizes and radii, and joins or recolours them. Flat-sided shapes hand
 * loose corner points to addPolygon, while extruded and round ones go through addSmoothTriangle;
 * both compare a triangle's cross product with an outward direction and reorder it on
 * disagreement, so their callers need not track winding. The plane instead uses fixed indices.
 * Merging appends at the end of the index list, which is why the last submesh has to be the one
 * that ends there. The editing functions finish by taking a fresh revision number from a shared
 * counter.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {
namespace {

std::atomic<uint64_t> g_revision{1};
// Relaxed order is enough: the number only has to be unique and publishes no other memory.
uint64_t nextRevision() { return g_revision.fetch_add(1, std::memory_order_relaxed); }

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Adds a flat convex polygon. The points may come in any order: they are
// sorted around their centre and wound so that the face looks along
// `outward` (the renderer culls by that winding).
void addPolygon(Mesh& m, std::vector<glm::vec3> pts, glm::vec3 outward, glm::vec4 color) {
  if (pts.size() < 3) return;
  glm::vec3 c(0.0f);
  for (auto p : pts) c += p;
  c /= static_cast<float>(pts.size());
  const glm::vec3 n = glm::normalize(outward);
  // A helper nearly parallel to n would give a cross product close to zero, so steep normals use X
  // instead of Y. For n = (0,1,0) this yields u = +Z and v = +X, and u x v is n again.
  const glm::vec3 helper = std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(helper, n));
  const glm::vec3 v = glm::cross(n, u);
  // Since u x v = n, rising angles run counter-clockwise as seen from outside. Sorting around the
  // centre gives the true outline only for convex polygons.
  std::sort(pts.begin(), pts.end(), [&](glm::vec3 a, glm::vec3 b) {
    return std::atan2(glm::dot(a - c, v), glm::dot(a - c, u)) < std::atan2(glm::dot(b - c, v), glm::dot(b - c, u));
  });
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (auto p : pts) {
    Vertex vx;
    vx.position = p;
    vx.normal = n;
    vx.color = color;
    // Texture coordinates are distances along the face measured from the mesh origin, so a face 2
    // units wide spans 2 in u, whatever its position.
    vx.uv = {glm::dot(p, u), glm::dot(p, v)};
    m.vertices.push_back(vx);
  }
  // A fan from the first point: four corners give triangles (0,1,2) and (0,2,3).
  for (uint32_t i = 1; i + 1 < pts.size(); ++i) {
    const glm::vec3 a = pts[0], b = pts[i], d = pts[i + 1];
    const bool agrees = glm::dot(glm::cross(b - a, d - a), n) >= 0.0f;
    m.indices.push_back(base);
    m.indices.push_back(agrees ? base + i : base + i + 1);
    m.indices.push_back(agrees ? base + i + 1 : base + i);
  }
}

// One triangle with its own vertex normals, wound to face along `outward`.
void addSmoothTriangle(Mesh& m, const Vertex& a, const Vertex& b, const Vertex& c, glm::vec3 outward) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  // Whole vertices are swapped rather than indices, so each normal and uv stays with its position.
  // A zero-area triangle counts as agreeing.
  const bool agrees = glm::dot(glm::cross(b.position - a.position, c.position - a.position), outward) >= 0.0f;
  m.vertices.push_back(a);
  m.vertices.push_back(agrees ? b : c);
  m.vertices.push_back(agrees ? c : b);
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

Vertex vert(glm::vec3 p, glm::vec3 n, glm::vec4 color, glm::vec2 uv) {
  Vertex v;
  v.position = p;
  v.normal = n;
  v.color = color;
  v.uv = uv;
  return v;
}

// A closed outline in XZ (counter-clockwise seen from above or not: the
// winding is fixed per triangle) with an outward normal per point, extruded
// between two heights; `scaleTop` narrows the top ring (cones). Smooth sides, flat caps.
void addExtrusion(Mesh& m, const std::vector<glm::vec2>& outline, const std::vector<glm::vec2>& normals, float y0,
                  float y1, float scaleTop, glm::vec4 color) {
  const size_t n = outline.size();
  if (n < 3) return;
  const float height = y1 - y0;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const glm::vec2 a = outline[i], b = outline[j];
    // A narrowing side leans its normal upwards.
    const auto sideNormal = [&](glm::vec2 p, glm::vec2 nrm) {
      // The slope's normal is the height outwards and the loss of radius upwards. With radius 1,
      // height 2 and scaleTop 0.5 it is (2, 0.5), at right angles to the side's run of (-0.5, 2).
      const float radial = glm::length(p);
      const float lift = radial * (1.0f - scaleTop);
      return glm::normalize(glm::vec3(nrm.x * height, lift, nrm.y * height));
    };
    const glm::vec3 na = sideNormal(a, normals[i]), nb = sideNormal(b, normals[j]);
    // The uv uses i + 1 and not the wrapped j, so the last side ends at u = 1 instead of running
    // back to 0 across the whole texture.
    const float ua = static_cast<float>(i) / static_cast<float>(n),
                ub = static_cast<float>(i + 1) / static_cast<float>(n);
    const Vertex a0 = vert({a.x, y0, a.y}, na, color, {ua, 0});
    const Vertex b0 = vert({b.x, y0, b.y}, nb, color, {ub, 0});
    const Vertex a1 = vert({a.x * scaleTop, y1, a.y * scaleTop}, na, color, {ua, 1});
    const Vertex b1 = vert({b.x * scaleTop, y1, b.y * scaleTop}, nb, color, {ub, 1});
    // The direction halfway between both normals serves only to choose the winding. The tiny
    // upward part keeps the vector from being zero if the two normals cancel out.
    const glm::vec3 out = glm::normalize(glm::vec3(normals[i].x + normals[j].x, 0.0f, normals[i].y + normals[j].y) +
                                         glm::vec3(0.0f, 1e-4f, 0.0f));
    addSmoothTriangle(m, a0, b0, b1, out);
    // With scaleTop 0 both top points meet at the tip, and this second triangle would have no
    // area.
    if (scaleTop > 0.0f) addSmoothTriangle(m, a0, b1, a1, out);
  }
  // Caps get vertices of their own with a vertical normal, which keeps the rim a hard edge. They
  // fan out from the Y axis, so the outline has to surround it.
  const auto cap = [&](float y, float s, glm::vec3 nrm) {
    if (s <= 0.0f) return;
    const Vertex centre = vert({0, y, 0}, nrm, color, {0.5f, 0.5f});
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      const glm::vec2 a = outline[i] * s, b = outline[j] * s;
      addSmoothTriangle(m, centre, vert({a.x, y, a.y}, nrm, color, {0.5f + a.x, 0.5f + a.y}),
                        vert({b.x, y, b.y}, nrm, color, {0.5f + b.x, 0.5f + b.y}), nrm);
    }
  };
  cap(y0, 1.0f, {0, -1, 0});
  cap(y1, scaleTop, {0, 1, 0});
}

// A box whose 12 edges and 8 corners are cut by `bevel` (0: a plain box).
Mesh chamferedBox(glm::vec3 size, float bevel, glm::vec4 color) {
  Mesh m;
  const glm::vec3 h = glm::abs(size) * 0.5f;
  // The bevel stays just below half the shortest side, so the flat faces keep some area: a 2 x 2 x
  // 2 box asked for a bevel of 5 gets 0.999.
  const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.999f);
  // The corner of octant s, pushed out to the face of axis a.
  const auto corner = [&](glm::ivec3 s, int a) {
    // For size 2 x 2 x 2 and bevel 0.25, octant (1,1,1) on axis 0 gives (1, 0.75, 0.75).
    glm::vec3 p = glm::vec3(s) * (h - glm::vec3(b));
    p[a] = static_cast<float>(s[a]) * h[a];
    return p;
  };
  // The 26 non-zero directions are the box's surfaces: one non-zero component is a face, two an
  // edge strip, three a corner triangle.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dz = -1; dz <= 1; ++dz) {
        const glm::ivec3 d(dx, dy, dz);
        const int nonZero = (dx != 0) + (dy != 0) + (dz != 0);
        // Without a bevel, edges and corners have no surface, which leaves six faces with 24
        // vertices in all.
        if (nonZero == 0 || (b <= 0.0f && nonZero > 1)) continue;
        std::vector<glm::vec3> pts;
        for (int sx : {-1, 1})
          for (int sy : {-1, 1})
            for (int sz : {-1, 1}) {
              const glm::ivec3 s(sx, sy, sz);
              bool matches = true;
              for (int a = 0; a < 3; ++a)
                if (d[a] != 0 && s[a] != d[a]) matches = false;
              if (!matches) continue;
              // One point is taken per axis the direction uses. A face has four matching octants
              // and one axis, an edge two octants and two axes, making four points each; a corner
              // has one octant and three axes, making three.
              for (int a = 0; a < 3; ++a)
                if (d[a] != 0) {
                  const glm::vec3 p = corner(s, a);
                  // A side of length zero makes points coincide. Dropping repeats leaves the
                  // collapsed faces with two points or fewer, and addPolygon then skips them.
                  if (std::find(pts.begin(), pts.end(), p) == pts.end()) pts.push_back(p);
                }
            }
        addPolygon(m, pts, glm::vec3(d), color);
      }
  m.markChanged();
  return m;
}

} // namespace

void Bounds::encapsulate(glm::vec3 p) {
  min = glm::min(min, p);
  max = glm::max(max, p);
}

Bounds Bounds::transformed(const glm::mat4& m) const {
  // Centre moves; extents grow by the absolute rotation-scale part (exact for boxes).
  const glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
  const glm::vec3 e = size() * 0.5f;
  glm::vec3 ext(0.0f);
  // glm indexes by column first, so m[j][i] is how much local axis j adds to world axis i. Half
  // extents of 1 turned 45 degrees about Y give 0.707 + 0.707 = 1.414 along X.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ext[i] += std::abs(m[j][i]) * e[j];
  return Bounds{c - ext, c + ext};
}

// Even an empty mesh gets its own number, so cone() can return one early without calling
// markChanged().
Mesh::Mesh() : m_revision(nextRevision()) {}

void Mesh::markChanged() { m_revision = nextRevision(); }

Mesh Mesh::box(glm::vec3 size, glm::vec4 color) { return chamferedBox(size, 0.0f, color); }

Mesh Mesh::bevelledBox(glm::vec3 size, float bevel, glm::vec4 color) { return chamferedBox(size, bevel, color); }

Mesh Mesh::roundedBox(glm::vec3 size, float radius, int segments, glm::vec4 color) {
  const glm::vec3 h = glm::abs(size) * 0.5f;
  // Only the vertical edges are rounded, so the height does not limit the radius.
  const float r = std::clamp(radius, 0.0f, std::min(h.x, h.z));
  const int seg = std::clamp(segments, 1, 32);
  std::vector<glm::vec2> outline, normals;
  // Corners in turn, each a quarter arc (a radius of 0 gives a plain box's corners).
  const glm::vec2 centres[4] = {
      {h.x - r, h.z - r}, {-(h.x - r), h.z - r}, {-(h.x - r), -(h.z - r)}, {h.x - r, -(h.z - r)}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= seg; ++i) {
      // Corner c starts at c * 90 degrees: c = 1, i = 2 of 4 segments is 135 degrees. An arc ends
      // on the angle where the next one starts, so the wall between them has equal normals at both
      // ends and shades flat. The centres must keep this same order.
      const float a = (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(seg)) * kTau / 4.0f;
      const glm::vec2 n(std::cos(a), std::sin(a));
      outline.push_back(centres[c] + n * r);
      normals.push_back(n);
    }
  Mesh m;
  addExtrusion(m, outline, normals, -h.y, h.y, 1.0f, color);
  m.markChanged();
  return m;
}

Mesh Mesh::cylinder(float radius, float height, int segments, glm::vec4 color) {
  return cone(radius, radius, height, segments, color);
}

Mesh Mesh::cone(float bottomRadius, float topRadius, float height, int segments, glm::vec4 color) {
  const int seg = std::clamp(segments, 3, 128);
  const float rb = std::max(0.0f, bottomRadius), rt = std::max(0.0f, topRadius);
  Mesh m;
  // Also keeps narrow / wide below from dividing by zero.
  if (rb <= 0.0f && rt <= 0.0f) return m;
  // Build with the wider ring at the bottom, then flip if the top is wider.
  const bool flip = rt > rb;
  const float wide = flip ? rt : rb, narrow = flip ? rb : rt;
  std::vector<glm::vec2> outline, normals;
  for (int i = 0; i < seg; ++i) {
    const float a = static_cast<float>(i) * kTau / static_cast<float>(seg);
    const glm::vec2 n(std::cos(a), std::sin(a));
    outline.push_back(n * wide);
    normals.push_back(n);
  }
  const float hh = std::abs(height) * 0.5f;
  addExtrusion(m, outline, normals, -hh, hh, narrow / wide, color);
  if (flip) {
    for (auto& v : m.vertices) {
      v.position.y = -v.position.y;
      v.normal.y = -v.normal.y;
    }
    // Mirroring in Y reverses every triangle, so two indices are exchanged to face outwards again.
    // The uvs stay as built, with v = 0 on the wide ring, now at the top.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
  m.markChanged();
  return m;
}

Mesh Mesh::plane(float width, float depth, glm::vec4 color) {
  Mesh m;
  // The indices below are fixed, so a single negative size would turn the plane face down; abs
  // prevents that.
  const float x = std::abs(width) * 0.5f, z = std::abs(depth) * 0.5f;
  const glm::vec3 up(0, 1, 0);
  m.vertices = {vert({-x, 0, -z}, up, color, {0, 1}), vert({x, 0, -z}, up, color, {1, 1}),
                vert({x, 0, z}, up, color, {1, 0}), vert({-x, 0, z}, up, color, {0, 0})};
  // Wound to face up (see addPolygon).
  m.indices = {0, 3, 2, 0, 2, 1};
  m.markChanged();
  return m;
}

Mesh Mesh::sphere(float radius, int rings, int segments, glm::vec4 color) {
  const int nr = std::clamp(rings, 2, 64), ns = std::clamp(segments, 3, 128);
  const float r = std::abs(radius);
  Mesh m;
  const auto at = [&](int ring, int s) {
    // Ring 0 is the pole at +Y and ring nr the one at -Y; with 8 rings, ring 4 is the equator.
    const float phi = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(nr);
    const float theta = kTau * static_cast<float>(s) / static_cast<float>(ns);
    const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
    return vert(n * r, n, color,
                {static_cast<float>(s) / static_cast<float>(ns), static_cast<float>(ring) / static_cast<float>(nr)});
  };
  for (int ring = 0; ring < nr; ++ring)
    for (int s = 0; s < ns; ++s) {
      // s + 1 may reach ns, which repeats the first column's position but with u = 1, closing the
      // texture seam.
      const Vertex a = at(ring, s), b = at(ring, s + 1), c = at(ring + 1, s), d = at(ring + 1, s + 1);
      const glm::vec3 out = glm::normalize(a.normal + b.normal + c.normal + d.normal);
      // At the top pole a and b coincide, at the bottom one c and d do, so each end ring gets one
      // triangle per segment. The default 8 x 16 sphere has 224 triangles.
      if (ring > 0) addSmoothTriangle(m, a, b, d, out);
      if (ring < nr - 1) addSmoothTriangle(m, a, d, c, out);
    }
  m.markChanged();
  return m;
}

Mesh Mesh::wedge(glm::vec3 size, glm::vec4 color) {
  const glm::vec3 h = glm::abs(size) * 0.5f;
  Mesh m;
  const glm::vec3 bl(-h.x, -h.y, -h.z), br(h.x, -h.y, -h.z), fl(-h.x, -h.y, h.z), fr(h.x, -h.y, h.z);
  const glm::vec3 tl(-h.x, h.y, -h.z), tr(h.x, h.y, -h.z);
  addPolygon(m, {bl, br, fr, fl}, {0, -1, 0}, color);
  addPolygon(m, {bl, br, tr, tl}, {0, 0, -1}, color);
  // The slope falls by size.y over a run of size.z, so its normal is (0, size.z, size.y). It meets
  // the bottom at +Z, where no wall is needed.
  addPolygon(m, {tl, tr, fr, fl}, glm::vec3(0.0f, size.z, size.y), color);
  addPolygon(m, {bl, tl, fl}, {-1, 0, 0}, color);
  addPolygon(m, {br, tr, fr}, {1, 0, 0}, color);
  m.markChanged();
  return m;
}

void Mesh::merge(const Mesh& other, const glm::mat4& transform) {
  if (&other == this) {
    // Doubling a mesh into itself: read from a copy, the vectors are about to grow.
    const Mesh copy = other; // NOLINT(performance-unnecessary-copy-initialization): other is *this
    // The copy has a different address, so this call goes straight to the appending below.
    merge(copy, transform);
    return;
  }
  const auto base = static_cast<uint32_t>(vertices.size());
  // Under uneven scaling a normal moved like a position would no longer stand at right angles to
  // its face; the inverse transpose keeps it so.
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
  // A mirroring transform turns faces inside out; swap the winding back.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  vertices.reserve(vertices.size() + other.vertices.size());
  for (Vertex v : other.vertices) {
    v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
    const glm::vec3 n = normalMatrix * v.normal;
    // A normal without a positive length keeps its old value, as normalizing it would divide by
    // zero.
    v.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
    vertices.push_back(v);
  }
  indices.reserve(indices.size() + other.indices.size());
  // Indices are shifted past the vertices already here: with 24 present, index 5 becomes 29. One
  // or two left-over indices at the end are dropped.
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    indices.push_back(base + other.indices[i]);
    indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
    indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
  }
  // The last submesh is stretched to the new end of the list. The other mesh's own submeshes are
  // not carried over, and with none here submesh(0) already covers everything.
  if (!submeshes.empty())
    submeshes.back().indexCount = static_cast<uint32_t>(indices.size()) - submeshes.back().firstIndex;
  markChanged();
}

void Mesh::mergeAsSubmesh(const Mesh& other, const glm::mat4& transform) {
  // Writes down the implicit whole-mesh range first, so that the existing triangles stay in
  // submesh 0.
  if (submeshes.empty()) submeshes.push_back({0, static_cast<uint32_t>(indices.size())});
  // An empty first submesh (a mesh that starts out empty) is reused.
  if (submeshes.size() == 1 && submeshes[0].indexCount == 0 && indices.empty()) {
    merge(other, transform);
    return;
  }
  // Pushed empty before merging, because merge() fills in the count of the last submesh. Adding a
  // 36-index box to another gives {0,36} and {36,36}.
  submeshes.push_back({static_cast<uint32_t>(indices.size()), 0});
  merge(other, transform);
}

void Mesh::tint(glm::vec4 color) {
  // Tints accumulate: applying 0.5 twice leaves a quarter of the colour.
  for (auto& v : vertices) v.color *= color;
  markChanged();
}

void Mesh::setColor(glm::vec4 color) {
  for (auto& v : vertices) v.color = color;
  markChanged();
}

SubMesh Mesh::submesh(int i) const {
  if (submeshes.empty()) return i == 0 ? SubMesh{0, static_cast<uint32_t>(indices.size())} : SubMesh{};
  if (i < 0 || i >= static_cast<int>(submeshes.size())) return SubMesh{};
  SubMesh s = submeshes[static_cast<size_t>(i)];
  // Never hand out a range past the index list, whatever was edited by hand.
  const auto total = static_cast<uint32_t>(indices.size());
  // The start is limited first so that the unsigned subtraction cannot wrap. Of 36 indices, a
  // range of 12 from 30 is cut to 6, and one starting at 40 becomes empty.
  s.firstIndex = std::min(s.firstIndex, total);
  s.indexCount = std::min(s.indexCount, total - s.firstIndex);
  return s;
}

Bounds Mesh::bounds() const {
  if (vertices.empty()) return Bounds{};
  // Starts at a real vertex, since a default Bounds would pull the origin into the box. Nothing is
  // cached: each call walks all vertices.
  Bounds b{vertices[0].position, vertices[0].position};
  for (const auto& v : vertices) b.encapsulate(v.position);
  return b;
}

} // namespace engine
