// Mesh helpers of the car park: lit quads, grids, walls and boxes, and the
// painted shapes (rectangles, arrows, blocky letters).
#include "world/CarParkBuild.h"
#include "world/CarParkLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace world::carpark {
namespace {

// Length of the pieces a long wall is cut into for its light.
constexpr float kWallPiece = 4.0f;

// The baked light is multiplied into the vertex colour here and stays there, so geometry moved
// afterwards keeps the light of the place where it was built. Alpha comes straight from the tint
// and is not darkened.
glm::vec4 lit(int floor, glm::vec3 p, glm::vec3 n, glm::vec4 tint) {
  return {bakedLight(floor, p, n) * glm::vec3(tint), tint.w};
}

// 5 x 7 letters, rows from the top, '#' lit.
const std::map<char, std::array<const char*, 7>>& glyphs() {
  // Built on the first call and shared by later ones. An entry needs all seven rows, since a row
  // left out would be a null pointer, and five characters in each, because paintText() reads
  // columns 0 to 4.
  static const std::map<char, std::array<const char*, 7>> g = {
      {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
      {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
      {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
      {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
      {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
      {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
      {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
      {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
      {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
  };
  return g;
}

} // namespace

// The corners must go round the outline in order, as the quad is split along the diagonal from
// c[0] to c[2]. Either direction will do, because the winding is corrected below. The normal must
// have unit length or the texture scale changes.
void quad(engine::Mesh& m, const std::array<glm::vec3, 4>& c, glm::vec3 normal, const std::array<glm::vec4, 4>& colors,
          float tile) {
  // Texture coordinates follow the world: the two axes of the face's plane, in tiles.
  const glm::vec3 helper = std::abs(normal.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The helper axis must not be parallel to the normal, or this cross product would be zero and
  // could not be normalized. For a wall facing +z, u is +x and v is +y, so with a tile of 2 the
  // point x = 5, y = 1 gets (2.5, 0.5).
  const glm::vec3 u = glm::normalize(glm::cross(helper, normal));
  const glm::vec3 v = glm::cross(normal, u);
  // Taken before the four vertices are added, so the indices stay right in a mesh that already
  // holds other shapes.
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (int i = 0; i < 4; ++i) {
    engine::Vertex vx;
    vx.position = c[static_cast<size_t>(i)];
    vx.normal = normal;
    vx.color = colors[static_cast<size_t>(i)];
    vx.uv = {glm::dot(vx.position, u) / tile, glm::dot(vx.position, v) / tile};
    m.vertices.push_back(vx);
  }
  // Wind the two triangles to face along the normal.
  const bool agrees = glm::dot(glm::cross(c[1] - c[0], c[2] - c[0]), normal) >= 0.0f;
  // The test looks at the first three corners only, so a shape with two corners together must have
  // them last, as paintArrow() does.
  if (agrees)
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  else
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// Expects (nx + 1) * (nz + 1) vertices from base on, row by row with x running fastest. With nx =
// 2 a row has 3 vertices, so the second cell of the first row uses a = 1, b = 2, c = 4, d = 5,
// counted from base.
void gridTriangles(engine::Mesh& m, uint32_t base, int nx, int nz, bool up) {
  const auto row = static_cast<uint32_t>(nx + 1);
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) {
      const uint32_t a = base + static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
      const uint32_t b = a + 1, c = a + row, d = a + row + 1;
      // Seen from above, a -> c -> d turns clockwise (x right, z up the page): that faces +y here.
      if (up)
        m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
      else
        m.indices.insert(m.indices.end(), {a, d, c, a, b, d});
    }
}

void litGrid(engine::Mesh& m, int floor, float x0, float z0, float x1, float z1, float y, bool up, float step,
             float tile, glm::vec4 tint) {
  if (x1 <= x0 || z1 <= z0) return;
  // Rounding up keeps cells no longer than step: 5 m at a step of 2 gives 3 cells of about 1.67 m.
  // A smaller step follows the light more closely but costs more vertices.
  const int nx = std::max(1, static_cast<int>(std::ceil((x1 - x0) / step)));
  const int nz = std::max(1, static_cast<int>(std::ceil((z1 - z0) / step)));
  const glm::vec3 n = up ? glm::vec3(0, 1, 0) : glm::vec3(0, -1, 0);
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (int j = 0; j <= nz; ++j)
    for (int i = 0; i <= nx; ++i) {
      const glm::vec3 p{x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(nx), y,
                        z0 + (z1 - z0) * static_cast<float>(j) / static_cast<float>(nz)};
      engine::Vertex vx;
      vx.position = p;
      vx.normal = n;
      vx.color = lit(floor, p, n, tint);
      // World coordinates rather than coordinates within the rectangle, so the texture runs on
      // without a break between neighbouring rectangles that use the same tile.
      vx.uv = {p.x / tile, p.z / tile};
      m.vertices.push_back(vx);
    }
  gridTriangles(m, base, nx, nz, up);
}

void litWall(engine::Mesh& m, int floor, glm::vec2 a, glm::vec2 b, float y0, float y1, glm::vec3 normal, float tile,
             glm::vec4 tint) {
  litSlopedWall(m, floor, a, b, {y0, y0}, {y1, y1}, normal, tile, tint);
}

// In bottom and top, x is the height at a and y the height at b; heights between them are
// interpolated. Swapping a and b therefore means swapping both pairs too.
void litSlopedWall(engine::Mesh& m, int floor, glm::vec2 a, glm::vec2 b, glm::vec2 bottom, glm::vec2 top,
                   glm::vec3 normal, float tile, glm::vec4 tint) {
  // Long walls get cut along their length, so lamp pools and daylight vary along them; low ones are one band.
  const float length = glm::length(b - a);
  // A 10 m wall gets 3 pieces of about 3.33 m. Neighbouring pieces compute their common edge from
  // the same fraction, so they meet in position and light although they share no vertices.
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / kWallPiece)));
  // Decided once from the taller end, so all pieces have the same number of bands and their edges
  // line up.
  const bool tall = std::max(top.x - bottom.x, top.y - bottom.y) > 1.0f;
  for (int s = 0; s < pieces; ++s) {
    const float t0 = static_cast<float>(s) / static_cast<float>(pieces);
    const float t1 = static_cast<float>(s + 1) / static_cast<float>(pieces);
    const glm::vec2 p = a + (b - a) * t0, q = a + (b - a) * t1;
    const float lo0 = bottom.x + (bottom.y - bottom.x) * t0, lo1 = bottom.x + (bottom.y - bottom.x) * t1;
    const float hi0 = top.x + (top.y - top.x) * t0, hi1 = top.x + (top.y - top.x) * t1;
    // Skipped only when both ends are closed or inverted. A piece that tapers to nothing at one
    // end is still drawn as a wedge.
    if (hi0 - lo0 < 1e-3f && hi1 - lo1 < 1e-3f) continue;
    // Bands: thin ones at the bottom and top carry the corner shade, the middle one the rest.
    auto level = [](float lo, float hi, int k) {
      // A face 2.4 m high has edges at 0, 0.3, 2.1 and 2.4. Where a sloped wall shrinks to 0.6 m,
      // the limit of a third makes the bands 0.2 m, so they never cross.
      const float band = std::min(0.3f, (hi - lo) / 3.0f);
      return k == 0 ? lo : k == 1 ? lo + band : k == 2 ? hi - band : hi;
    };
    // Band edges by index into level(): all four for a tall face, bottom and top for a low one.
    const std::vector<int> edges = tall ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{0, 3};
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
      const int lo = edges[e], hi = edges[e + 1];
      const std::array<glm::vec3, 4> c{glm::vec3{p.x, level(lo0, hi0, lo), p.y}, glm::vec3{q.x, level(lo1, hi1, lo), q.y},
                                       glm::vec3{q.x, level(lo1, hi1, hi), q.y},
                                       glm::vec3{p.x, level(lo0, hi0, hi), p.y}};
      // Light is taken a hand off the wall, so the wall's own corner shade comes from its height alone.
      const glm::vec3 off = normal * 0.02f;
      // Only the light samples are moved off the wall; the corners themselves stay on it.
      quad(m, c, normal,
           {lit(floor, c[0] + off, normal, tint), lit(floor, c[1] + off, normal, tint),
            lit(floor, c[2] + off, normal, tint), lit(floor, c[3] + off, normal, tint)},
           tile);
    }
  }
}

// The underside is never built. mn must be the lower corner on each axis: with the heights
// swapped, litSlopedWall() would drop all four sides.
void litBox(engine::Mesh& m, int floor, glm::vec3 mn, glm::vec3 mx, float tile, bool top, glm::vec4 tint) {
  litWall(m, floor, {mn.x, mn.z}, {mx.x, mn.z}, mn.y, mx.y, {0, 0, -1}, tile, tint);
  litWall(m, floor, {mx.x, mx.z}, {mn.x, mx.z}, mn.y, mx.y, {0, 0, 1}, tile, tint);
  litWall(m, floor, {mn.x, mx.z}, {mn.x, mn.z}, mn.y, mx.y, {-1, 0, 0}, tile, tint);
  litWall(m, floor, {mx.x, mn.z}, {mx.x, mx.z}, mn.y, mx.y, {1, 0, 0}, tile, tint);
  if (top) {
    const glm::vec3 n{0, 1, 0};
    const std::array<glm::vec3, 4> c{glm::vec3{mn.x, mx.y, mn.z}, glm::vec3{mx.x, mx.y, mn.z},
                                     glm::vec3{mx.x, mx.y, mx.z}, glm::vec3{mn.x, mx.y, mx.z}};
    // One sample, half a metre above the middle, lights the whole top evenly.
    const glm::vec4 col = lit(floor, (c[0] + c[2]) * 0.5f + glm::vec3(0, 0.5f, 0), n, tint);
    quad(m, c, n, {col, col, col, col}, tile);
  }
}

// Yaw is in degrees, 0 along +z and 90 along +x. size.x is the width across that direction and
// size.y the length along it.
void paintRect(engine::Mesh& m, int floor, glm::vec3 c, glm::vec2 size, float yaw, glm::vec4 color) {
  const float a = glm::radians(yaw);
  const glm::vec3 f{std::sin(a), 0, std::cos(a)}, r{std::cos(a), 0, -std::sin(a)};
  // Raises the paint 6 mm so it doesn't flicker against the floor in the same plane. Callers pass
  // the plain floor height.
  const glm::vec3 lift{0, 0.006f, 0};
  const glm::vec3 hx = r * (size.x / 2), hz = f * (size.y / 2);
  const std::array<glm::vec3, 4> q{c - hx - hz + lift, c + hx - hz + lift, c + hx + hz + lift, c - hx + hz + lift};
  const glm::vec3 n{0, 1, 0};
  quad(m, q, n, {lit(floor, q[0], n, color), lit(floor, q[1], n, color), lit(floor, q[2], n, color),
                 lit(floor, q[3], n, color)},
       1.0f);
}

// origin is the middle of the text. Unlike paintRect() this adds no lift, so the caller must keep
// the text clear of the surface behind it. right and up should be perpendicular unit vectors,
// since they also scale the letters.
void paintText(engine::Mesh& m, int floor, const std::string& text, glm::vec3 origin, glm::vec3 right, glm::vec3 up,
               float height, glm::vec4 color) {
  const float cell = height / 7.0f;
  const float advance = cell * 6.0f;
  // Each letter takes five cells and a gap of one, and the last gap is taken off. "P1" at height
  // 0.7 has cells of 0.1 and a width of 2 * 0.6 - 0.1 = 1.1.
  const float width = advance * static_cast<float>(text.size()) - cell;
  const glm::vec3 n = glm::normalize(glm::cross(up, right)); // toward the reader
  const glm::vec3 start = origin - right * (width / 2) + up * (height / 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto it = glyphs().find(text[i]);
    // A character without a glyph, such as the space in "UP P2", draws nothing but keeps its
    // place, because positions come from the index i.
    if (it == glyphs().end()) continue;
    for (int row = 0; row < 7; ++row) {
      // Runs of lit cells in a row become one quad.
      const char* line = it->second[static_cast<size_t>(row)];
      for (int col = 0; col < 5;) {
        if (line[col] != '#') {
          ++col;
          continue;
        }
        int end = col;
        while (end < 5 && line[end] == '#') ++end;
        // The top left corner of the run; the quad hangs one cell down from it.
        const glm::vec3 p0 = start + right * (advance * static_cast<float>(i) + cell * static_cast<float>(col)) -
                             up * (cell * static_cast<float>(row));
        const glm::vec3 p1 = p0 + right * (cell * static_cast<float>(end - col));
        const glm::vec3 d = up * cell;
        const std::array<glm::vec3, 4> q{p0 - d, p1 - d, p1, p0};
        const glm::vec4 col4 = lit(floor, (p0 + p1) * 0.5f + n * 0.3f, n, color);
        quad(m, q, n, {col4, col4, col4, col4}, 1.0f);
        col = end;
      }
    }
  }
}

void paintArrow(engine::Mesh& m, int floor, glm::vec3 c, float yaw, float length, glm::vec4 color) {
  const float a = glm::radians(yaw);
  const glm::vec3 f{std::sin(a), 0, std::cos(a)}, r{std::cos(a), 0, -std::sin(a)};
  // For a length of 2.6 the shaft is 1.612 and the head 0.988. The shaft runs from -1.3 to 0.312
  // along the arrow, just where the head's base starts.
  const float shaft = length * 0.62f, head = length - shaft;
  paintRect(m, floor, c - f * (length / 2 - shaft / 2), {length * 0.16f, shaft}, yaw, color);
  // The head: a triangle, as a quad with two corners together.
  const glm::vec3 lift{0, 0.006f, 0};
  // Lifted by the same amount as paintRect() lifts the shaft, so both parts lie in one plane.
  const glm::vec3 b = c + f * (length / 2 - head) + lift;
  const glm::vec3 tip = c + f * (length / 2) + lift;
  const glm::vec3 n{0, 1, 0};
  // The doubled tip makes the second triangle empty, which leaves the first as the visible head.
  const std::array<glm::vec3, 4> q{b - r * (length * 0.2f), b + r * (length * 0.2f), tip, tip};
  const glm::vec4 col = lit(floor, c, n, color);
  quad(m, q, n, {col, col, col, col}, 1.0f);
}

} // namespace world::carpark
