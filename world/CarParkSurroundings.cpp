// Around the concrete: the lamps under the ceilings and on the top deck's
// posts, pipes and fittings that make the floors look used, the street at
// the ground floor and the city blocks seen through the openings.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "world/CarParkBuild.h"
#include "world/CarParkLayout.h"
#include "world/CarParkTextures.h"

#include <glm/gtc/matrix_transform.hpp>

#include <string>

namespace world::carpark {
namespace {

using engine::Mesh;

// A box with one flat colour (no baked light), merged into m.
void plainBox(Mesh& m, glm::vec3 mn, glm::vec3 mx, glm::vec4 color) {
  m.merge(Mesh::box(mx - mn, color), glm::translate(glm::mat4(1.0f), (mn + mx) * 0.5f));
}

void ceilingLamps(Build& b) {
  for (int k = 0; k + 1 < kFloors; ++k)
    for (const glm::vec3& l : lamps(k)) {
      const bool tunnel = kRampStrip.contains(l.x, l.z);
      if (tunnel) {
        // A wall light in the ramp's tunnel.
        const float side = l.z < kRampStrip.centerZ() ? 1.0f : -1.0f;
        plainBox(b.mesh(Look::Lamp), {l.x - 0.5f, l.y - 0.06f, l.z}, {l.x + 0.5f, l.y + 0.06f, l.z + side * 0.08f},
                 glm::vec4(1.0f, 0.95f, 0.85f, 1.0f));
        continue;
      }
      // A tube fitting along the aisle: a dark housing and the glowing tube under it.
      litBox(b.mesh(Look::Concrete), k, {l.x - 0.14f, l.y - 0.02f, l.z - 0.7f}, {l.x + 0.14f, l.y + 0.08f, l.z + 0.7f},
             1.0f, false, glm::vec4(0.55f, 0.56f, 0.58f, 1));
      plainBox(b.mesh(Look::Lamp), {l.x - 0.07f, l.y - 0.07f, l.z - 0.62f}, {l.x + 0.07f, l.y - 0.02f, l.z + 0.62f},
               glm::vec4(1.0f, 0.96f, 0.86f, 1.0f));
    }
}

// Posts on the top deck where the pillars stand below, lamps on every other one. They are obstacles.
void deckPosts(Build& b) {
  const int k = kFloors - 1;
  const float y = kFloorHeight[k];
  auto& group = b.engine.createObject("LampPosts");
  const std::vector<std::shared_ptr<engine::Material>> looks = {b.material(Look::Concrete), b.material(Look::Lamp)};
  for (int ix = 0; ix < static_cast<int>(kPillarX.size()); ++ix)
    for (int iz = 0; iz < static_cast<int>(kPillarZ.size()); ++iz) {
      const Rect r = pillarRect(ix, iz, kLampPostSize);
      const float h = (iz % 2 == ix % 2) ? 6.0f : 1.2f; // lamp posts, and short bollards between
      const glm::vec3 c{r.centerX(), y + h / 2, r.centerZ()};
      Mesh post, glow;
      litBox(post, k, {r.x0, y, r.z0}, {r.x1, y + h, r.z1}, kWallTile, true, glm::vec4(0.62f, 0.63f, 0.66f, 1));
      if (h > 2.0f) {
        // Two arms and their heads, along the aisles either side.
        for (const float side : {-1.0f, 1.0f}) {
          litBox(post, k, {c.x + (side > 0 ? 0.1f : -1.3f), y + h - 0.12f, c.z - 0.06f},
                 {c.x + (side > 0 ? 1.3f : -0.1f), y + h - 0.02f, c.z + 0.06f}, 1.0f, true,
                 glm::vec4(0.4f, 0.41f, 0.44f, 1));
          plainBox(glow, {c.x + side * 1.3f - 0.25f, y + h - 0.2f, c.z - 0.14f},
                   {c.x + side * 1.3f + 0.25f, y + h - 0.1f, c.z + 0.14f}, glm::vec4(1.0f, 0.96f, 0.86f, 1));
        }
      } else {
        // A yellow reflective band round the bollard's top.
        litBox(post, k, {r.x0 - 0.005f, y + 0.9f, r.z0 - 0.005f}, {r.x1 + 0.005f, y + 1.05f, r.z1 + 0.005f}, 1.0f,
               false, glm::vec4(1.0f, 0.78f, 0.08f, 1));
      }
      for (auto& v : post.vertices) v.position -= c;
      for (auto& v : glow.vertices) v.position -= c;
      post.markChanged();
      glow.markChanged();
      post.mergeAsSubmesh(glow);
      auto& o = b.engine.createObject("LampPost_" + std::to_string(ix) + "_" + std::to_string(iz), &group.transform());
      o.setTag("Obstacle");
      o.transform().setPosition(c);
      auto& renderer = o.addComponent<engine::MeshRenderer>(std::make_shared<const Mesh>(std::move(post)), looks[0]);
      renderer.setSharedMaterials(looks);
      renderer.setStatic(true);
      o.addComponent<engine::BoxCollider>(glm::vec3(kLampPostSize, h, kLampPostSize));
    }
}

// Pipes along the ceilings and a few fittings on the walls: what a real car park has overhead.
void fittings(Build& b) {
  Mesh& m = b.mesh(Look::Concrete);
  for (int k = 0; k + 1 < kFloors; ++k) {
    const float top = kFloorHeight[k] + kCeilingHeight[k];
    // A sprinkler main along each bay row's back line, hung under the ceiling, and a duct along the south wall.
    for (const float x : kPillarX)
      for (const auto& [z0, z1] : {std::pair{kFootprint.z0 + 0.5f, kRampStripWithWalls.z0 - 0.5f},
                                   std::pair{kRampStripWithWalls.z1 + 0.5f, kFootprint.z1 - 0.5f}})
        litBox(m, k, {x + 0.35f, top - 0.22f, z0}, {x + 0.47f, top - 0.1f, z1}, 1.0f, false,
               glm::vec4(0.78f, 0.22f, 0.16f, 1));
    litBox(m, k, {kFootprint.x0 + 1.0f, top - 0.5f, kFootprint.z0 + 0.2f}, {kFootprint.x1 - 1.0f, top - 0.05f,
                                                                              kFootprint.z0 + 0.8f},
           kWallTile, false, glm::vec4(0.8f, 0.81f, 0.83f, 1));
    // Fire hose cabinets on the pillars of the middle rows.
    for (const float x : {kPillarX[1], kPillarX[2]})
      for (const float z : {kPillarZ[3], kPillarZ[8]}) {
        const float x0 = x + kPillarSize / 2;
        litBox(m, k, {x0, kFloorHeight[k] + 0.9f, z - 0.3f}, {x0 + 0.18f, kFloorHeight[k] + 1.6f, z + 0.3f}, 1.0f, true,
               glm::vec4(0.85f, 0.12f, 0.1f, 1));
      }
    // Green exit signs over the stair doors in the corners.
    for (const glm::vec2 c : {glm::vec2{kFootprint.x0 + 0.05f, kFootprint.z0 + 3.0f}, glm::vec2{kFootprint.x1 - 0.05f, kFootprint.z1 - 3.0f}}) {
      const float sx = c.x < 0 ? 1.0f : -1.0f;
      plainBox(b.mesh(Look::Lamp), {c.x, top - 0.75f, c.y - 0.45f}, {c.x + sx * 0.06f, top - 0.5f, c.y + 0.45f},
               glm::vec4(0.1f, 0.85f, 0.35f, 1));
      // The stair door below it.
      litBox(m, k, {std::min(c.x, c.x + sx * 0.04f), kFloorHeight[k], c.y - 0.5f},
             {std::max(c.x, c.x + sx * 0.04f), kFloorHeight[k] + 2.1f, c.y + 0.5f}, 1.0f, false,
             glm::vec4(0.3f, 0.36f, 0.44f, 1));
    }
  }
}

// Street round the building at the ground floor's level, with a pavement and lane markings.
void street(Build& b) {
  const float y = kFloorHeight[0] - 0.02f;
  const Rect& f = kFootprint;
  Mesh& s = b.mesh(Look::Street);
  const float reach = 160.0f;
  const glm::vec4 tone(0.95f, 0.95f, 0.95f, 1);
  quad(s, {glm::vec3{f.x0 - reach, y, f.z0 - reach}, {f.x1 + reach, y, f.z0 - reach}, {f.x1 + reach, y, f.z1 + reach},
           {f.x0 - reach, y, f.z1 + reach}},
       {0, 1, 0}, {tone, tone, tone, tone}, 7.0f);
  // A pavement hugging the building, then the road round it with a dashed centre line.
  Mesh& p = b.mesh(Look::Paint);
  const float wall = kOuterWallThickness, walk = 3.0f;
  const glm::vec4 kerb(0.68f, 0.67f, 0.64f, 1);
  plainBox(p, {f.x0 - wall - walk, y, f.z0 - wall - walk}, {f.x1 + wall + walk, y + 0.15f, f.z0 - wall}, kerb);
  plainBox(p, {f.x0 - wall - walk, y, f.z1 + wall}, {f.x1 + wall + walk, y + 0.15f, f.z1 + wall + walk}, kerb);
  plainBox(p, {f.x0 - wall - walk, y, f.z0 - wall}, {f.x0 - wall, y + 0.15f, f.z1 + wall}, kerb);
  plainBox(p, {f.x1 + wall, y, f.z0 - wall}, {f.x1 + wall + walk, y + 0.15f, f.z1 + wall}, kerb);
  const float mid = wall + walk + 5.0f;
  const glm::vec4 dash(0.9f, 0.9f, 0.86f, 1);
  for (float x = f.x0 - mid; x < f.x1 + mid; x += 5.0f) {
    plainBox(p, {x, y, f.z0 - mid - 0.07f}, {x + 2.5f, y + 0.01f, f.z0 - mid + 0.07f}, dash);
    plainBox(p, {x, y, f.z1 + mid - 0.07f}, {x + 2.5f, y + 0.01f, f.z1 + mid + 0.07f}, dash);
  }
  for (float z = f.z0 - mid; z < f.z1 + mid; z += 5.0f) {
    plainBox(p, {f.x0 - mid - 0.07f, y, z}, {f.x0 - mid + 0.07f, y + 0.01f, z + 2.5f}, dash);
    plainBox(p, {f.x1 + mid - 0.07f, y, z}, {f.x1 + mid + 0.07f, y + 0.01f, z + 2.5f}, dash);
  }
}

// City blocks across the street: plain boxes with rows of windows, of varied height and colour.
void city(Build& b) {
  const float ground = kFloorHeight[0] - 0.02f;
  const Rect& f = kFootprint;
  const glm::vec4 tones[] = {{0.86f, 0.80f, 0.70f, 1}, {0.66f, 0.72f, 0.80f, 1}, {0.92f, 0.88f, 0.80f, 1},
                             {0.70f, 0.66f, 0.64f, 1}, {0.80f, 0.66f, 0.56f, 1}, {0.74f, 0.80f, 0.74f, 1}};
  Mesh& m = b.mesh(Look::City);
  int n = 0;
  const float gap = 16.0f; // street width plus pavement
  for (int side = 0; side < 4; ++side) {
    const bool alongX = side < 2;
    const float from = alongX ? f.x0 - 40.0f : f.z0 - 40.0f, to = alongX ? f.x1 + 40.0f : f.z1 + 40.0f;
    for (float t = from; t < to; ++n) {
      const float width = 10.0f + static_cast<float>((n * 7) % 4) * 3.0f;
      const float depth = 12.0f + static_cast<float>((n * 5) % 3) * 4.0f;
      const float height = 9.0f + static_cast<float>((n * 11) % 8) * 4.5f;
      const float near = gap + static_cast<float>((n * 3) % 3) * 2.0f;
      glm::vec3 mn, mx;
      if (alongX) {
        const float z = side == 0 ? f.z0 - near - depth : f.z1 + near;
        mn = {t, ground, z};
        mx = {t + width, ground + height, z + depth};
      } else {
        const float x = side == 2 ? f.x0 - near - depth : f.x1 + near;
        mn = {x, ground, t};
        mx = {x + depth, ground + height, t + width};
      }
      const glm::vec4 tone = tones[n % 6];
      // Daylight on the walls, a darker foot where the building meets the street.
      for (int face = 0; face < 4; ++face) {
        const glm::vec3 normals[] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}};
        const glm::vec3 nn = normals[face];
        const glm::vec2 a = face == 0 ? glm::vec2{mx.x, mn.z} : face == 1 ? glm::vec2{mn.x, mx.z}
                          : face == 2 ? glm::vec2{mn.x, mn.z} : glm::vec2{mx.x, mx.z};
        const glm::vec2 c = face == 0 ? glm::vec2{mn.x, mn.z} : face == 1 ? glm::vec2{mx.x, mx.z}
                          : face == 2 ? glm::vec2{mn.x, mx.z} : glm::vec2{mx.x, mn.z};
        const glm::vec4 foot = tone * glm::vec4(0.7f, 0.7f, 0.7f, 1);
        quad(m, {glm::vec3{a.x, mn.y, a.y}, {c.x, mn.y, c.y}, {c.x, mx.y, c.y}, {a.x, mx.y, a.y}}, nn,
             {foot, foot, tone, tone}, kCityTile);
      }
      const glm::vec4 roof = tone * glm::vec4(0.55f, 0.55f, 0.55f, 1);
      quad(m, {glm::vec3{mn.x, mx.y, mn.z}, {mx.x, mx.y, mn.z}, {mx.x, mx.y, mx.z}, {mn.x, mx.y, mx.z}}, {0, 1, 0},
           {roof, roof, roof, roof}, 1000.0f);
      t += width + 2.0f + static_cast<float>(n % 3) * 2.0f;
    }
  }
}

} // namespace

void buildSurroundings(Build& b) {
  ceilingLamps(b);
  deckPosts(b);
  fittings(b);
  street(b);
  city(b);
}

} // namespace world::carpark
