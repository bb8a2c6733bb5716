// The car park's concrete: floor slabs, ceilings, the stacked ramps, the ramp
// strip's walls, the outer walls with their openings, and the pillars. Every
// collider is a plain box on an object of its own without a renderer (so the
// camera's see-through ray never fades a floor or a wall away): each floor's
// slabs under "Floor_P<n>", each ramp under "Ramp_<k>", the walls under
// "Walls". Pillars are objects of their own with their mesh, collider and the
// tag "Obstacle", so one in the camera's way fades like any obstacle.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "world/CarParkBuild.h"
#include "world/CarParkLayout.h"
#include "world/CarParkTextures.h"

#include <cmath>
#include <string>

namespace world::carpark {
namespace {

using engine::Mesh;

std::string floorName(int k) { return "P" + std::to_string(k + 1); }

void boxCollider(engine::Engine& e, engine::GameObject& parent, const std::string& name, glm::vec3 min, glm::vec3 max,
                 float rollDegrees = 0.0f) {
  auto& o = e.createObject(name, &parent.transform());
  o.transform().setPosition((min + max) * 0.5f);
  o.transform().setEulerAngles({0.0f, 0.0f, rollDegrees});
  o.addComponent<engine::BoxCollider>(max - min);
}

// The parts of a floor's plan that are slab: all of the footprint but the ramp strip.
// On the top deck the parapet across the well's end stands on the west part.
std::vector<Rect> slabParts() {
  const Rect& f = kFootprint;
  const Rect& s = kRampStripWithWalls;
  return {{f.x0, f.z0, f.x1, s.z0}, {f.x0, s.z1, f.x1, f.z1}, {f.x0, s.z0, s.x0, s.z1}, {s.x1, s.z0, f.x1, s.z1}};
}

void floors(Build& b) {
  for (int k = 0; k + 1 < kFloors; ++k)
    for (const Rect& r : slabParts())
      litGrid(b.ceilings[static_cast<size_t>(k)], k, r.x0, r.z0, r.x1, r.z1, kFloorHeight[k] + kCeilingHeight[k], false,
              4.0f, kWallTile);
  for (int k = kFloors - 1; k >= 0; --k) {
    auto& group = b.engine.createObject("Floor_" + floorName(k));
    const float y = kFloorHeight[k];
    const float thick = k == 0 ? kGroundSlabThickness : slabThickness(k);
    int n = 0;
    for (const Rect& r : slabParts()) {
      litGrid(b.floorSurfaces[static_cast<size_t>(k)], k, r.x0, r.z0, r.x1, r.z1, y, true, 2.0f, kFloorTile);
      boxCollider(b.engine, group, "Slab" + std::to_string(n++), {r.x0, y - thick, r.z0}, {r.x1, y, r.z1});
    }
    // Floor 0 also lies under the ramp strip: its walls and the lowest ramp stand on it.
    if (k == 0)
      boxCollider(b.engine, group, "Slab" + std::to_string(n), {kRampStripWithWalls.x0, y - thick, kRampStripWithWalls.z0},
                  {kRampStripWithWalls.x1, y, kRampStripWithWalls.z1});
  }
}

// Ramp k's surface (or, for `under`, the underside of its slab, which roofs the ramp below), cut in 2 m steps
// along and in quarters across. The texture runs across the full width, its tyre tracks along the ramp.
void rampSurface(Mesh& m, int k, bool under) {
  const Rect& r = kRampStrip;
  const int along = static_cast<int>((r.x1 - r.x0) / 2.0f), across = 4;
  const float rise = kFloorHeight[k + 1] - kFloorHeight[k];
  const float run = r.x1 - r.x0;
  glm::vec3 n = glm::normalize(glm::vec3(-rise, run, 0.0f));
  const float drop = under ? kRampSlabThickness / n.y : 0.0f;
  if (under) n = -n;
  // The last ramp is open to the sky; the others are lit as their tunnel.
  const int light = under ? k - 1 : (k + 1 == static_cast<int>(kRamps.size()) ? kFloors - 1 : k);
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (int j = 0; j <= across; ++j)
    for (int i = 0; i <= along; ++i) {
      const float x = r.x0 + run * static_cast<float>(i) / static_cast<float>(along);
      const float z = r.z0 + (r.z1 - r.z0) * static_cast<float>(j) / static_cast<float>(across);
      engine::Vertex v;
      v.position = {x, rampHeight(k, x) - drop, z};
      v.normal = n;
      const glm::vec3 probe = v.position + (under ? glm::vec3(0, -1.5f, 0) : glm::vec3(0));
      v.color = glm::vec4(bakedLight(light, probe, n), 1.0f);
      const float slope = std::sqrt(run * run + rise * rise) / run;
      v.uv = under ? glm::vec2(x / kWallTile, z / kWallTile)
                   : glm::vec2((z - r.z0) / (r.z1 - r.z0), (x - r.x0) * slope / ((r.z1 - r.z0) * 2.0f));
      m.vertices.push_back(v);
    }
  gridTriangles(m, base, along, across, !under);
}

void ramps(Build& b) {
  const Rect& r = kRampStrip;
  for (int k = 0; k < static_cast<int>(kRamps.size()); ++k) {
    rampSurface(b.mesh(Look::Ramp), k, false);
    if (k > 0) rampSurface(b.mesh(Look::Concrete), k, true);
    // The collider: one slab tilted to the gradient, reaching a little past its foot into the floor.
    auto& group = b.engine.createObject("Ramp_" + std::to_string(k));
    const float rise = kFloorHeight[k + 1] - kFloorHeight[k], run = r.x1 - r.x0;
    const float angle = std::atan2(rise, run);
    const float length = std::sqrt(rise * rise + run * run) + 0.3f;
    const glm::vec3 up{-std::sin(angle), std::cos(angle), 0.0f};
    const glm::vec3 along{std::cos(angle), std::sin(angle), 0.0f};
    const glm::vec3 top{r.x1, kFloorHeight[k + 1], r.centerZ()};
    const glm::vec3 centre = top - along * (length / 2) - up * (kRampSlabThickness / 2);
    auto& slab = b.engine.createObject("Slab", &group.transform());
    slab.transform().setPosition(centre);
    slab.transform().setEulerAngles({0.0f, 0.0f, glm::degrees(angle)});
    slab.addComponent<engine::BoxCollider>(glm::vec3(length, kRampSlabThickness, r.z1 - r.z0));
  }
  // Under the top of the lowest ramp a wall closes the space below it off from the ground floor.
  const float x0 = r.x1 - 0.4f;
  const float wallTop = rampHeight(0, x0) - 0.2f;
  auto& walls = b.engine.createObject("RampEndWall");
  boxCollider(b.engine, walls, "Wall", {x0, kFloorHeight[0], r.z0}, {r.x1, wallTop, r.z1});
  litWall(b.mesh(Look::Concrete), 0, {r.x1, r.z0}, {r.x1, r.z1}, kFloorHeight[0], kFloorHeight[0] + kCeilingHeight[0],
          {1, 0, 0}, kWallTile);
}

// The two walls along the ramp strip, from the ground to the top deck's parapet.
void stripWalls(Build& b, engine::GameObject& group) {
  const Rect& s = kRampStrip;
  const float bottom = kFloorHeight[0] - kGroundSlabThickness, top = kFloorHeight[kFloors - 1] + kParapetHeight;
  boxCollider(b.engine, group, "RampWall_S", {s.x0, bottom, s.z0 - kRampWallThickness}, {s.x1, top, s.z0});
  boxCollider(b.engine, group, "RampWall_N", {s.x0, bottom, s.z1}, {s.x1, top, s.z1 + kRampWallThickness});
  Mesh& m = b.mesh(Look::Concrete);
  for (int k = 0; k < static_cast<int>(kRamps.size()); ++k) {
    // Inside the tunnel of ramp k: from its road up to the ramp above (or the parapet for the last).
    const bool last = k + 1 == static_cast<int>(kRamps.size());
    const int light = last ? kFloors - 1 : k;
    const glm::vec2 roadH{rampHeight(k, s.x0), rampHeight(k, s.x1)};
    const glm::vec2 roofH = last ? glm::vec2(top, top)
                                 : glm::vec2(rampHeight(k + 1, s.x0), rampHeight(k + 1, s.x1)) -
                                       glm::vec2(kRampSlabThickness);
    litSlopedWall(m, light, {s.x1, s.z0}, {s.x0, s.z0}, {roadH.y, roadH.x}, {roofH.y, roofH.x}, {0, 0, 1}, kWallTile);
    litSlopedWall(m, light, {s.x0, s.z1}, {s.x1, s.z1}, roadH, roofH, {0, 0, -1}, kWallTile);
  }
  // The faces toward each floor.
  for (int k = 0; k < kFloors; ++k) {
    const float y0 = kFloorHeight[k], y1 = k + 1 < kFloors ? y0 + kCeilingHeight[k] : top;
    const float zs = s.z0 - kRampWallThickness, zn = s.z1 + kRampWallThickness;
    litWall(m, k, {s.x0, zs}, {s.x1, zs}, y0, y1, {0, 0, -1}, kWallTile);
    litWall(m, k, {s.x1, zn}, {s.x0, zn}, y0, y1, {0, 0, 1}, kWallTile);
  }
  // The parapet's top on the deck.
  const glm::vec3 n{0, 1, 0};
  const glm::vec4 sky(bakedLight(kFloors - 1, {0, top + 1, 0}, n), 1.0f);
  for (const float z : {s.z0 - kRampWallThickness, s.z1})
    quad(m, {glm::vec3{s.x0, top, z}, {s.x1, top, z}, {s.x1, top, z + kRampWallThickness}, {s.x0, top, z + kRampWallThickness}},
         n, {sky, sky, sky, sky}, kWallTile);
  // Lintels where the ceiling steps up into a tunnel, and the well's west end on the top deck.
  for (int k = 1; k < kFloors; ++k) {
    const float lowCeiling = kFloorHeight[k - 1] + kCeilingHeight[k - 1];
    const float westTop = k == kFloors - 1 ? top : kFloorHeight[k] - kRampSlabThickness;
    litWall(m, k - 1, {s.x0, s.z1}, {s.x0, s.z0}, lowCeiling, westTop, {1, 0, 0}, kWallTile);
    if (k < kFloors - 1) {
      const float ceiling = kFloorHeight[k] + kCeilingHeight[k];
      litWall(m, k, {s.x1, s.z0}, {s.x1, s.z1}, ceiling, kFloorHeight[k + 1] - kRampSlabThickness, {-1, 0, 0}, kWallTile);
    }
  }
  const Rect& p = kWellEndParapet;
  const float deck = kFloorHeight[kFloors - 1];
  boxCollider(b.engine, group, "WellParapet", {p.x0, deck, p.z0}, {p.x1, top, p.z1});
  litWall(m, kFloors - 1, {p.x0, p.z0}, {p.x0, p.z1}, deck, top, {-1, 0, 0}, kWallTile);
  quad(m, {glm::vec3{p.x0, top, p.z0}, {p.x1, top, p.z0}, {p.x1, top, p.z1}, {p.x0, top, p.z1}}, n,
       {sky, sky, sky, sky}, kWallTile);
}

// One side of the outer wall: a parapet on every floor, open above it on the covered floors between piers
// on the pillar lines, and a deep edge beam under the slab above.
struct Side {
  glm::vec2 a, b;    // inner face, left to right seen from inside
  glm::vec3 inward;  // normal of the inner face
  bool alongX;       // the piers stand at the pillar x (north and south sides) or z (east and west)
};

void outerWalls(Build& b, engine::GameObject& group) {
  const Rect& f = kFootprint;
  const float t = kOuterWallThickness;
  const Side sides[] = {{{f.x1, f.z0}, {f.x0, f.z0}, {0, 0, 1}, true},
                        {{f.x0, f.z1}, {f.x1, f.z1}, {0, 0, -1}, true},
                        {{f.x0, f.z0}, {f.x0, f.z1}, {1, 0, 0}, false},
                        {{f.x1, f.z1}, {f.x1, f.z0}, {-1, 0, 0}, false}};
  const float bottom = kFloorHeight[0] - kGroundSlabThickness, top = kFloorHeight[kFloors - 1] + kParapetHeight;
  Mesh& m = b.mesh(Look::Concrete);
  int n = 0;
  for (const Side& s : sides) {
    // Collider: the full height, so nothing leaves through an opening.
    const glm::vec3 out = -s.inward * t;
    const glm::vec3 a3{s.a.x, bottom, s.a.y}, b3{s.b.x, top, s.b.y};
    glm::vec3 mn = glm::min(a3, b3 + out), mx = glm::max(a3, b3 + out);
    // Walls overlap at the corners.
    if (s.alongX) {
      mn.x -= t;
      mx.x += t;
    }
    boxCollider(b.engine, group, "OuterWall" + std::to_string(n++), mn, mx);
    // The outside face, seen from the top deck and the street.
    const glm::vec2 o{out.x, out.z};
    litWall(m, kFloors - 1, s.b + o, s.a + o, bottom, top, -s.inward, kWallTile, glm::vec4(0.92f, 0.9f, 0.86f, 1));
    const glm::vec4 sky(bakedLight(kFloors - 1, {0, top + 1, 0}, {0, 1, 0}), 1.0f);
    quad(m, {glm::vec3{s.a.x, top, s.a.y}, {s.b.x, top, s.b.y}, glm::vec3{s.b.x, top, s.b.y} + out,
             glm::vec3{s.a.x, top, s.a.y} + out},
         {0, 1, 0}, {sky, sky, sky, sky}, kWallTile);
    for (int k = 0; k < kFloors; ++k) {
      const float y = kFloorHeight[k];
      const float parapet = y + kParapetHeight;
      litWall(m, k, s.a, s.b, y, parapet, s.inward, kWallTile);
      if (k == kFloors - 1) break;
      const float ceiling = y + kCeilingHeight[k], beam = ceiling - 0.45f;
      litWall(m, k, s.a, s.b, beam, ceiling, s.inward, kWallTile);
      // Sill and soffit of the opening.
      const glm::vec4 sill(bakedLight(k, {s.a.x, parapet + 0.5f, s.a.y}, {0, 1, 0}), 1.0f);
      const glm::vec4 soffit(bakedLight(k, {s.a.x, beam - 0.5f, s.a.y}, {0, -1, 0}), 1.0f);
      quad(m, {glm::vec3{s.a.x, parapet, s.a.y}, {s.b.x, parapet, s.b.y}, glm::vec3{s.b.x, parapet, s.b.y} + out,
               glm::vec3{s.a.x, parapet, s.a.y} + out},
           {0, 1, 0}, {sill, sill, sill, sill}, kWallTile);
      quad(m, {glm::vec3{s.a.x, beam, s.a.y}, {s.b.x, beam, s.b.y}, glm::vec3{s.b.x, beam, s.b.y} + out,
               glm::vec3{s.a.x, beam, s.a.y} + out},
           {0, -1, 0}, {soffit, soffit, soffit, soffit}, kWallTile);
      // Piers on the pillar lines.
      const auto& lines = s.alongX ? std::vector<float>(kPillarX.begin(), kPillarX.end())
                                   : std::vector<float>(kPillarZ.begin(), kPillarZ.end());
      for (const float at : lines) {
        const float h = kWallPierWidth / 2;
        glm::vec3 p0 = s.alongX ? glm::vec3{at - h, parapet, s.a.y} : glm::vec3{s.a.x, parapet, at - h};
        glm::vec3 p1 = s.alongX ? glm::vec3{at + h, beam, s.a.y} : glm::vec3{s.a.x, beam, at + h};
        p0 += glm::min(out, glm::vec3(0));
        p1 += glm::max(out, glm::vec3(0));
        litBox(m, k, glm::min(p0, p1), glm::max(p0, p1), kWallTile, false);
      }
    }
  }
}

// Hazard bands at a pillar's foot: yellow and black, so the corners read from the driver's seat.
void hazardBands(Mesh& m, int floor, glm::vec3 mn, glm::vec3 mx) {
  const float h = 0.16f;
  for (int i = 0; i < 4; ++i) {
    const glm::vec4 c = i % 2 ? glm::vec4(0.12f, 0.12f, 0.12f, 1) : glm::vec4(1.0f, 0.78f, 0.08f, 1);
    const float y = mn.y + 0.06f + h * static_cast<float>(i);
    litBox(m, floor, {mn.x - 0.006f, y, mn.z - 0.006f}, {mx.x + 0.006f, y + h, mx.z + 0.006f}, 1.0f, false, c);
  }
}

void pillars(Build& b) {
  auto& group = b.engine.createObject("Pillars");
  const std::vector<std::shared_ptr<engine::Material>> looks = {b.material(Look::Concrete), b.material(Look::Paint)};
  for (int k = 0; k + 1 < kFloors; ++k)
    for (int ix = 0; ix < static_cast<int>(kPillarX.size()); ++ix)
      for (int iz = 0; iz < static_cast<int>(kPillarZ.size()); ++iz) {
        const Rect r = pillarRect(ix, iz);
        const float y0 = kFloorHeight[k], y1 = y0 + kCeilingHeight[k];
        const glm::vec3 c{(r.x0 + r.x1) / 2, (y0 + y1) / 2, (r.z0 + r.z1) / 2};
        // The mesh in the pillar's own frame, lit where it stands.
        Mesh concrete, paint;
        litBox(concrete, k, {r.x0, y0, r.z0}, {r.x1, y1, r.z1}, kWallTile, false);
        hazardBands(paint, k, {r.x0, y0, r.z0}, {r.x1, y1, r.z1});
        // The floor's number on the faces toward the aisles, at a driver's eye height.
        for (const float side : {-1.0f, 1.0f}) {
          const glm::vec3 n{side, 0, 0};
          const glm::vec3 face{side > 0 ? r.x1 + 0.004f : r.x0 - 0.004f, y0 + 1.55f, c.z};
          const glm::vec3 right{0, 0, side};
          litWall(paint, k, {face.x, face.z - 0.26f * side}, {face.x, face.z + 0.26f * side}, face.y - 0.3f,
                  face.y + 0.3f, n, 1.0f, floorColor(k));
          paintText(paint, k, floorName(k), face + n * 0.004f, right, {0, 1, 0}, 0.3f, glm::vec4(1));
        }
        Mesh both = std::move(concrete);
        for (auto& v : both.vertices) v.position -= c;
        for (auto& v : paint.vertices) v.position -= c;
        both.markChanged();
        both.mergeAsSubmesh(paint);
        auto& o = b.engine.createObject("Pillar_" + floorName(k) + "_" + std::to_string(ix) + "_" + std::to_string(iz),
                                        &group.transform());
        o.setTag("Obstacle");
        o.transform().setPosition(c);
        auto& renderer = o.addComponent<engine::MeshRenderer>(std::make_shared<const Mesh>(std::move(both)), looks[0]);
        renderer.setSharedMaterials(looks);
        renderer.setStatic(true);
        o.addComponent<engine::BoxCollider>(glm::vec3(r.x1 - r.x0, y1 - y0, r.z1 - r.z0));
      }
}

} // namespace

void buildStructure(Build& b) {
  floors(b);
  ramps(b);
  auto& walls = b.engine.createObject("Walls");
  stripWalls(b, walls);
  outerWalls(b, walls);
  pillars(b);
}

} // namespace world::carpark
