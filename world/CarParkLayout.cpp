/*
 * Answers questions about the plan from the header's constants alone, keeping no state. blocked()
 * tests a point and rectClear() a turned rectangle, both against the solids that anySolid() lists.
 * surfaceBelow() joins the floors that onFloor() allows with the ramp heights.
 */
#include "world/CarParkLayout.h"

#include <cmath>

namespace world::carpark {
namespace {

bool validFloor(int floor) { return floor >= 0 && floor < kFloors; }

// A negative amount shrinks the rectangle, as blocked() does with the footprint.
Rect grown(const Rect& r, float by) { return {r.x0 - by, r.z0 - by, r.x1 + by, r.z1 + by}; }

// Calls f(rect) for everything solid standing on a floor: pillars or lamp posts, the ramp strip with its
// walls, and on the top deck the parapet across the well's west end. Outer walls are the footprint's edge.
template <typename F> bool anySolid(int floor, F&& f) {
  const float size = floor == kFloors - 1 ? kLampPostSize : kPillarSize;
  for (int ix = 0; ix < static_cast<int>(kPillarX.size()); ++ix)
    for (int iz = 0; iz < static_cast<int>(kPillarZ.size()); ++iz)
      if (f(pillarRect(ix, iz, size))) return true;
  if (f(kRampStripWithWalls)) return true;
  return floor == kFloors - 1 && f(kWellEndParapet);
}

// Separating-axis test between a yawed rectangle and an axis-aligned one.
bool overlaps(float x, float z, float yaw, float hw, float hl, const Rect& r) {
  const float a = yaw * 3.14159265f / 180.0f;
  const float fx = std::sin(a), fz = std::cos(a); // heading
  const float rx = fz, rz = -fx;                  // across
  const float cx = r.centerX() - x, cz = r.centerZ() - z;
  const float ex = (r.x1 - r.x0) / 2, ez = (r.z1 - r.z0) / 2;
  // World axes: the yawed rectangle's extent along x and z.
  const float px = std::abs(fx) * hl + std::abs(rx) * hw;
  const float pz = std::abs(fz) * hl + std::abs(rz) * hw;
  // A gap on one axis is enough to prove the two apart, and touching edges count as apart. At yaw
  // 90 px is hl and pz is hw.
  if (std::abs(cx) >= ex + px || std::abs(cz) >= ez + pz) return false;
  // The rectangle's own axes: the box's extent along them.
  const float alongF = cx * fx + cz * fz, alongR = cx * rx + cz * rz;
  if (std::abs(alongF) >= hl + ex * std::abs(fx) + ez * std::abs(fz)) return false;
  if (std::abs(alongR) >= hw + ex * std::abs(rx) + ez * std::abs(rz)) return false;
  return true;
}

} // namespace

int bayCount(int floor) {
  if (!validFloor(floor)) return 0;
  int n = 0;
  // A bay must be listed only once: a duplicate would be subtracted twice here but skipped once by
  // bay().
  for (const BayId& b : kRemovedBays) n += b.floor == floor ? 1 : 0;
  return kBaysPerFloor - n;
}

// The index counts painted bays only, so it can lag behind the id: on floor 0 ids 25 and 26 are
// removed, and index 25 gives id 27. Past the last bay the id is -1.
Bay bay(int floor, int index) {
  int seen = 0;
  for (int id = 0; id < kBaysPerFloor; ++id) {
    const int slot = id % kBaysPerGap, band = (id / kBaysPerGap) % 4, side = (id / (kBaysPerGap * 4)) % 2,
              line = id / (kBaysPerGap * 8);
    if (bayRemoved(floor, line, side, band, slot)) continue;
    if (seen++ == index) return {floor, id, bayRect(line, side, band, slot), bayNoseInYaw(side)};
  }
  return {floor, -1, {0, 0, 0, 0}, 0.0f};
}

bool findBay(int floor, int id, Bay& out) {
  if (!validFloor(floor) || id < 0 || id >= kBaysPerFloor) return false;
  const int slot = id % kBaysPerGap, band = (id / kBaysPerGap) % 4, side = (id / (kBaysPerGap * 4)) % 2,
            line = id / (kBaysPerGap * 8);
  if (bayRemoved(floor, line, side, band, slot)) return false;
  out = {floor, id, bayRect(line, side, band, slot), bayNoseInYaw(side)};
  return true;
}

bool onFloor(int floor, float x, float z) {
  if (!validFloor(floor) || !kFootprint.contains(x, z)) return false;
  if (kRampStripWithWalls.contains(x, z)) return false;
  return !(floor == kFloors - 1 && kWellEndParapet.contains(x, z));
}

bool blocked(int floor, float x, float z, float clearance) {
  // An unknown floor counts as blocked, just as rectClear() calls it not clear.
  if (!validFloor(floor)) return true;
  if (!grown(kFootprint, -clearance).contains(x, z)) return true;
  return anySolid(floor, [&](const Rect& r) { return grown(r, clearance).contains(x, z); });
}

bool rectClear(int floor, float x, float z, float yaw, float halfWidth, float halfLength, float clearance) {
  if (!validFloor(floor)) return false;
  const float hw = halfWidth + clearance, hl = halfLength + clearance;
  const float a = yaw * 3.14159265f / 180.0f;
  const float fx = std::sin(a), fz = std::cos(a);
  for (float s : {-1.0f, 1.0f})
    for (float t : {-1.0f, 1.0f}) {
      // The footprint is convex, so four corners inside it put the whole rectangle inside. The
      // clearance is already in hw and hl.
      const float cx = x + fx * hl * s + fz * hw * t;
      const float cz = z + fz * hl * s - fx * hw * t;
      if (!kFootprint.contains(cx, cz)) return false;
    }
  return !anySolid(floor, [&](const Rect& r) { return overlaps(x, z, yaw, hw, hl, r); });
}

bool surfaceBelow(float x, float y, float z, float& surfaceY) {
  bool found = false;
  auto consider = [&](float h) {
    // The half metre lets a spot slightly under a surface still find it: from y = -22, floor 1 at
    // -21.79 wins over floor 0. surfaceY is read only once found is set, so the caller need not
    // initialise it.
    if (h <= y + 0.5f && (!found || h > surfaceY)) {
      surfaceY = h;
      found = true;
    }
  };
  for (int k = 0; k < kFloors; ++k)
    if (onFloor(k, x, z)) consider(kFloorHeight[k]);
  // Uses the strip without its side walls, so a point within a wall's thickness finds no surface.
  if (kRampStrip.contains(x, z))
    for (int k = 0; k < static_cast<int>(kRamps.size()); ++k) consider(rampHeight(k, x));
  return found;
}

int nearestFloor(float y) {
  int best = 0;
  // The strict comparison gives a tie to the lower floor.
  for (int k = 1; k < kFloors; ++k)
    if (std::abs(kFloorHeight[k] - y) < std::abs(kFloorHeight[best] - y)) best = k;
  return best;
}

} // namespace world::carpark
