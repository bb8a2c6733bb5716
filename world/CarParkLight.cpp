// Baked light of the car park. The renderer has one sun and no shadows, so
// the shade that makes a covered car park read as covered is baked into the
// vertex colours here: the lower the floor the darker, daylight spilling in at
// the open sides, warm pools under the lamps, and dark corners where the floor
// meets a wall or a pillar (and the ceiling meets them).
#include "world/CarParkBuild.h"
#include "world/CarParkLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace world::carpark {
namespace {

// How bright a floor is away from lamps and openings. The top deck has the sky.
constexpr std::array<float, kFloors> kIndoor = {0.36f, 0.42f, 0.49f, 1.0f};
constexpr glm::vec3 kLampColor{1.0f, 0.9f, 0.72f};
constexpr glm::vec3 kDaylight{0.92f, 0.97f, 1.06f};

// What the renderer's sun and sky give a surface facing n (the scene's light at its defaults). Indoors the
// baked colour is divided by it, so a covered floor is lit by the bake alone, whichever way a face turns.
glm::vec3 rendererLight(glm::vec3 n) {
  const glm::vec3 toSun = -sunDirection();
  const glm::vec3 ambient = glm::mix(kRendererAmbientGround, kRendererAmbientSky, n.y * 0.5f + 0.5f);
  return ambient + kRendererSunColor * std::max(0.0f, glm::dot(n, toSun));
}

// Smooth value noise 0..1 over the plan.
float grime(float x, float z) {
  auto h = [](int i, int j) {
    uint32_t v = static_cast<uint32_t>(i) * 73856093u ^ static_cast<uint32_t>(j) * 19349663u;
    v = (v ^ (v >> 13)) * 1274126177u;
    return static_cast<float>((v ^ (v >> 16)) & 0xffffu) / 65535.0f;
  };
  const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(z));
  const float fx = x - static_cast<float>(i), fz = z - static_cast<float>(j);
  const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
  const float a = h(i, j) + (h(i + 1, j) - h(i, j)) * sx, b = h(i, j + 1) + (h(i + 1, j + 1) - h(i, j + 1)) * sx;
  return a + (b - a) * sz;
}

float distanceToRect(const Rect& r, float x, float z) {
  const float dx = std::max({r.x0 - x, 0.0f, x - r.x1});
  const float dz = std::max({r.z0 - z, 0.0f, z - r.z1});
  return std::sqrt(dx * dx + dz * dz);
}

// Distance in the plan from (x, z) to the nearest upright surface: pillars, the ramp strip's walls, the outer
// walls. Inside the strip only its own walls count.
float distanceToSolid(int floor, float x, float z) {
  if (kRampStrip.contains(x, z)) return std::min(z - kRampStrip.z0, kRampStrip.z1 - z);
  float d = std::min({x - kFootprint.x0, kFootprint.x1 - x, z - kFootprint.z0, kFootprint.z1 - z});
  const float size = floor == kFloors - 1 ? kLampPostSize : kPillarSize;
  for (int ix = 0; ix < static_cast<int>(kPillarX.size()); ++ix)
    for (int iz = 0; iz < static_cast<int>(kPillarZ.size()); ++iz) {
      if (std::abs(kPillarX[ix] - x) > d + 1.0f || std::abs(kPillarZ[iz] - z) > d + 1.0f) continue;
      d = std::min(d, distanceToRect(pillarRect(ix, iz, size), x, z));
    }
  return std::min(d, distanceToRect(kRampStripWithWalls, x, z));
}

std::vector<glm::vec3> makeLamps(int floor) {
  std::vector<glm::vec3> out;
  if (floor == kFloors - 1) {
    // Lamp heads on the top deck's posts, every other post.
    for (int ix = 0; ix < static_cast<int>(kPillarX.size()); ++ix)
      for (int iz = ix % 2; iz < static_cast<int>(kPillarZ.size()); iz += 2)
        out.push_back({kPillarX[ix], kFloorHeight[floor] + 6.0f, kPillarZ[iz]});
    return out;
  }
  const float y = kFloorHeight[floor] + kCeilingHeight[floor] - 0.08f;
  for (const float x : {-7.0f, 9.0f, 25.0f, 41.5f})
    for (float z = -29.5f; z < kFootprint.z1; z += 8.0f) {
      if (z > kRampStripWithWalls.z0 - 1.5f && z < kRampStripWithWalls.z1 + 1.5f) continue;
      out.push_back({x, y, z});
    }
  // The tunnel of ramp k: lamps on its walls, above the rising road. The last ramp is open to the sky.
  if (floor + 1 < static_cast<int>(kRamps.size()))
    for (float x = kRampStrip.x0 + 4.0f; x < kRampStrip.x1; x += 8.0f)
      for (const float z : {kRampStrip.z0 + 0.1f, kRampStrip.z1 - 0.1f})
        out.push_back({x, rampHeight(floor, x) + 2.9f, z});
  return out;
}

} // namespace

const std::vector<glm::vec3>& lamps(int floor) {
  static const std::array<std::vector<glm::vec3>, kFloors> all = {makeLamps(0), makeLamps(1), makeLamps(2),
                                                                  makeLamps(3)};
  return all[static_cast<size_t>(std::clamp(floor, 0, kFloors - 1))];
}

glm::vec3 bakedLight(int floor, glm::vec3 p, glm::vec3 n) {
  floor = std::clamp(floor, 0, kFloors - 1);
  const bool inStrip = kRampStrip.contains(p.x, p.z);
  const bool covered = floor < kFloors - 1;
  // The ground under the lowest ramp counts as the floor it starts from.
  const float base = kFloorHeight[floor];
  const float ground = inStrip ? rampHeight(std::min(floor, 2), p.x) : base;
  const float ceiling = inStrip ? ground + (kFloorHeight[std::min(floor + 1, kFloors - 1)] - base) - kRampSlabThickness
                                : base + kCeilingHeight[floor];

  glm::vec3 light = glm::vec3(kIndoor[floor]);
  if (covered) {
    // Daylight through the open sides fades over a few metres indoors.
    const float edge = inStrip ? 99.0f
                               : std::min({p.x - kFootprint.x0, kFootprint.x1 - p.x, p.z - kFootprint.z0,
                                           kFootprint.z1 - p.z});
    light += kDaylight * (0.55f * std::exp(-std::max(0.0f, edge) / 4.5f));
    for (const glm::vec3& l : lamps(floor)) {
      if (kRampStrip.contains(l.x, l.z) != inStrip) continue; // the strip's walls keep light in and out
      const float dx = l.x - p.x, dz = l.z - p.z;
      const float r2 = dx * dx + dz * dz;
      if (r2 > 100.0f) continue;
      float k = 0.0f;
      if (n.y > 0.5f)
        k = 0.95f * std::exp(-r2 / (2.0f * 2.3f * 2.3f)); // pool on the floor
      else if (n.y < -0.5f)
        k = 0.22f * std::exp(-r2 / (2.0f * 3.0f * 3.0f)); // glow round the fitting on the ceiling
      else {
        const glm::vec3 to = l - p;
        const float facing = std::max(0.0f, glm::dot(glm::normalize(to), n));
        k = 0.55f * facing * std::exp(-r2 / (2.0f * 3.0f * 3.0f));
      }
      light += kLampColor * k;
    }
    if (n.y < -0.5f) light *= 0.8f; // ceilings see only what bounces up
  } else {
    // The sun and sky do the rest; the deck's weathered concrete is darker than its walls.
    light = glm::vec3(n.y > 0.5f ? 0.64f : 0.86f);
  }
  // Grime: big soft patches, so the floor's texture does not visibly repeat.
  if (n.y > 0.5f) light *= 0.9f + 0.2f * grime(p.x / 7.0f, p.z / 7.0f);

  // Shade in the corners.
  float ao = 1.0f;
  if (std::abs(n.y) > 0.5f) {
    const float d = distanceToSolid(floor, p.x, p.z);
    ao = 1.0f - (n.y > 0 ? 0.55f : 0.4f) * std::exp(-d / 0.5f);
  } else {
    const float above = std::max(0.0f, p.y - ground);
    ao = 1.0f - 0.5f * std::exp(-above / 0.35f);
    if (covered) ao *= 1.0f - 0.35f * std::exp(-std::max(0.0f, ceiling - p.y) / 0.35f);
  }
  return covered ? light * ao / rendererLight(n) : light * ao;
}

glm::vec3 sunDirection() {
  const float pitch = glm::radians(kSunEulerDegrees.x), yaw = glm::radians(kSunEulerDegrees.y);
  // Forward (+z) turned by the pitch about x, then the yaw about y.
  const glm::vec3 f{0.0f, -std::sin(pitch), std::cos(pitch)};
  return {f.z * std::sin(yaw), f.y, f.z * std::cos(yaw)};
}

} // namespace world::carpark
