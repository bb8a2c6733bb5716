#pragma once
// What the pieces of the car park share while it is built: one mesh per look
// (everything concrete, everything painted, ...) that each piece adds its
// triangles to, the baked light they colour their vertices with, and small
// mesh helpers. At the end each look becomes one static renderer, so the
// whole building costs a draw call per look.
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class Material;
} // namespace engine

namespace world::carpark {

enum class Look { Floor, Ramp, Concrete, Paint, Lamp, City, Street, Count };

struct Build {
  engine::Engine& engine;
  std::array<engine::Mesh, static_cast<size_t>(Look::Count)> meshes;
  std::array<std::shared_ptr<engine::Material>, static_cast<size_t>(Look::Count)> materials;
  /// Each floor's driving surface and the ceiling over it apart, so the floors out of sight can be left out.
  std::array<engine::Mesh, 4> floorSurfaces;
  std::array<engine::Mesh, 3> ceilings;
  engine::Mesh& mesh(Look l) { return meshes[static_cast<size_t>(l)]; }
  const std::shared_ptr<engine::Material>& material(Look l) const { return materials[static_cast<size_t>(l)]; }
};

// --- Baked light (CarParkLight.cpp) --------------------------------------
/// The course's sun, as the scene's light object is turned (Euler degrees), and the light's defaults the
/// bake reckons with.
inline constexpr glm::vec3 kSunEulerDegrees{52.0f, -38.0f, 0.0f};
inline constexpr glm::vec3 kRendererSunColor{1.0f, 0.93f, 0.82f};
inline constexpr glm::vec3 kRendererAmbientSky{0.50f, 0.58f, 0.70f};
inline constexpr glm::vec3 kRendererAmbientGround{0.34f, 0.32f, 0.30f};
/// The direction sunlight travels.
glm::vec3 sunDirection();
/// Light falling on a point of floor k with the given normal, as a colour multiplier: darker on the
/// lower floors, daylight near the openings and on the top deck, pools under the lamps, shade in the
/// corners at walls and pillars.
glm::vec3 bakedLight(int floor, glm::vec3 p, glm::vec3 normal);
/// Lamps under the ceiling of floor k (k < 3), or the lamp heads on the top deck's posts.
const std::vector<glm::vec3>& lamps(int floor);

// --- Mesh helpers (CarParkMeshes.cpp) ------------------------------------
/// A quad with its own four vertices (corners in order round the face); uv from world metres / tile.
void quad(engine::Mesh& m, const std::array<glm::vec3, 4>& corners, glm::vec3 normal, const std::array<glm::vec4, 4>& colors,
          float tile);
/// Two triangles for each cell of a grid of (nx + 1) x (nz + 1) vertices laid row by row from `base` (x
/// along a row, z from row to row), facing up or down.
void gridTriangles(engine::Mesh& m, uint32_t base, int nx, int nz, bool up);
/// A horizontal surface over [x0,x1] x [z0,z1] at height y facing up (or down), cut into cells about
/// `step` metres wide, each vertex lit for floor k.
void litGrid(engine::Mesh& m, int floor, float x0, float z0, float x1, float z1, float y, bool up, float step,
             float tile, glm::vec4 tint = glm::vec4(1.0f));
/// An upright face from a to b (in xz) between heights y0 and y1, facing `normal`, lit for floor k, cut into
/// bands so the corner shade at floor and ceiling stays near them.
void litWall(engine::Mesh& m, int floor, glm::vec2 a, glm::vec2 b, float y0, float y1, glm::vec3 normal, float tile,
             glm::vec4 tint = glm::vec4(1.0f));
/// The same with bottom and top edges that slope from a to b (heights at a, at b): the walls of a ramp.
void litSlopedWall(engine::Mesh& m, int floor, glm::vec2 a, glm::vec2 b, glm::vec2 bottom, glm::vec2 top,
                   glm::vec3 normal, float tile, glm::vec4 tint = glm::vec4(1.0f));
/// A box standing on floor k: four lit sides (and a lit top when `top`).
void litBox(engine::Mesh& m, int floor, glm::vec3 min, glm::vec3 max, float tile, bool top,
            glm::vec4 tint = glm::vec4(1.0f));
/// A flat painted shape lying on a surface: a rectangle centred at c, yawed, lifted a few millimetres.
void paintRect(engine::Mesh& m, int floor, glm::vec3 c, glm::vec2 size, float yaw, glm::vec4 color);
/// Painted text in blocky letters (P, digits 1-4, U, D, O, W, N, E, X, I, T) on a plane through `origin`
/// spanned by `right` and `up` (unit vectors), `height` tall, centred on origin. Lit for floor k.
void paintText(engine::Mesh& m, int floor, const std::string& text, glm::vec3 origin, glm::vec3 right, glm::vec3 up,
               float height, glm::vec4 color);
/// A direction arrow painted on the floor at c pointing along yaw, `length` long.
void paintArrow(engine::Mesh& m, int floor, glm::vec3 c, float yaw, float length, glm::vec4 color);

// --- Pieces --------------------------------------------------------------
void buildStructure(Build& b);  // floors, ceilings, ramps, walls, pillars, with their colliders
void buildPaint(Build& b);      // bays, lanes, arrows, floor numbers, signs
void buildSurroundings(Build& b); // lamps, the city outside, dressing

/// The floor colours of the signs: each floor has its own, so a player knows where they are at a glance.
glm::vec4 floorColor(int floor);

} // namespace world::carpark
