#pragma once
// The plan of the "ParkingCity" car park as plain numbers: four floors, the
// stacked ramps between them, the pillar grid, the outer walls, the driving
// lanes and the painted bays. Scene building, course data and course checks
// all read this one plan, so a course placed on it lands on real floor and in
// real bays. Metres, world axes: +x east, +y up, +z north; a yaw of 0 faces +z,
// 90 faces +x.
//
// Floor indices are 0..3 and painted "P1".."P4". Each floor is flat at its
// surface height. The start spots of the thirty levels put the car's origin
// (which sits on the road: every car model settles with its origin at the
// surface) near these heights, a few tenths above or below; the level set-up
// drops the car onto the floor found under the spot.
//
// Plan (seen from above, north up):
//
//   z=56  +-------------------------------------------------------------+
//         |                 north cross aisle                           |
//         |   bays | bays  aisle  bays | bays  aisle  bays | bays ...   |
//   z=32.8|  west  ====================== ramp strip =====    east      |
//         | landing  (x -7..25, rises eastward, two lanes)    landing   |
//   z=25.2|        =================================================    |
//         |                 middle cross aisle                          |
//         |   bays ...          (pillar lines x = -15, 1, 17, 33)       |
//   z=-38 +-------------------------------------------------------------+
//         x=-20                                                    x=45
//
// The three ramps lie one above the other in the same strip: ramp k climbs
// from floor k at its west end to floor k+1 at its east end. A car that comes
// up at the east end drives round the floor to the west end to climb on.
#include <array>

namespace world::carpark {

struct Rect {
  float x0, z0, x1, z1; // x0 < x1, z0 < z1
  constexpr bool contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
  constexpr float centerX() const { return (x0 + x1) * 0.5f; }
  constexpr float centerZ() const { return (z0 + z1) * 0.5f; }
};

inline constexpr int kFloors = 4;

/// Driving-surface height of each floor.
inline constexpr std::array<float, kFloors> kFloorHeight = {-26.03f, -21.79f, -17.38f, -13.15f};

/// Clear height from each floor up to the underside of the slab above; the top deck is open (0).
inline constexpr std::array<float, kFloors> kCeilingHeight = {2.8f, 3.0f, 3.2f, 0.0f};

/// Thickness of the slab that carries floor k (k >= 1): what is left of the storey above the ceiling below.
constexpr float slabThickness(int k) { return kFloorHeight[k] - kFloorHeight[k - 1] - kCeilingHeight[k - 1]; }
/// Floor 0 stands on a ground slab this thick.
inline constexpr float kGroundSlabThickness = 0.5f;

/// Inside faces of the outer walls: the drivable area of every floor, ramp strip excepted.
inline constexpr Rect kFootprint{-20.0f, -38.0f, 45.0f, 56.0f};
/// Outer walls stand outside the footprint, this thick.
inline constexpr float kOuterWallThickness = 0.3f;
/// Solid parapet along the outer walls (and round the ramp well on the top deck), above the floor.
inline constexpr float kParapetHeight = 1.1f;
/// On floors 0..2 the outer wall is open above the parapet up to the ceiling, between piers this wide
/// that stand on the pillar lines (x on the north and south walls, z on the east and west walls).
inline constexpr float kWallPierWidth = 0.6f;

// --- Pillars -------------------------------------------------------------
/// Square pillars on the grid kPillarX x kPillarZ, on floors 0..2 (floor to ceiling). The top deck has
/// lamp posts (kLampPostSize square) at the same places instead.
inline constexpr float kPillarSize = 0.6f;
inline constexpr float kLampPostSize = 0.3f;
inline constexpr std::array<float, 4> kPillarX = {-15.0f, 1.0f, 17.0f, 33.0f};
inline constexpr std::array<float, 10> kPillarZ = {-33.5f, -25.5f, -17.5f, -9.5f, -1.5f,
                                                   6.5f,   14.5f,  22.5f,  38.5f, 46.5f};
constexpr Rect pillarRect(int ix, int iz, float size = kPillarSize) {
  return {kPillarX[ix] - size / 2, kPillarZ[iz] - size / 2, kPillarX[ix] + size / 2, kPillarZ[iz] + size / 2};
}

// --- Ramps ---------------------------------------------------------------
/// Driving surface of every ramp (between its side walls). The ramp climbs toward +x.
inline constexpr Rect kRampStrip{-7.0f, 25.5f, 25.0f, 32.5f};
/// Side walls run the strip's length on both sides, from floor 0 up to the top deck's parapet.
inline constexpr float kRampWallThickness = 0.3f;
/// Strip with its side walls: nothing else may stand here on any floor.
inline constexpr Rect kRampStripWithWalls{kRampStrip.x0, kRampStrip.z0 - kRampWallThickness, kRampStrip.x1,
                                          kRampStrip.z1 + kRampWallThickness};
/// Ramps 1 and 2 are slabs this thick (ramp 0 is solid down to floor 0).
inline constexpr float kRampSlabThickness = 0.35f;
/// On the top deck a parapet closes the well's west end, just west of the strip.
inline constexpr Rect kWellEndParapet{kRampStrip.x0 - 0.3f, kRampStripWithWalls.z0, kRampStrip.x0,
                                      kRampStripWithWalls.z1};

struct Ramp {
  int fromFloor, toFloor;
  Rect area;          // driving surface
  float climbHeading; // yaw of a car driving up it
};
inline constexpr std::array<Ramp, 3> kRamps = {{{0, 1, kRampStrip, 90.0f},
                                                {1, 2, kRampStrip, 90.0f},
                                                {2, 3, kRampStrip, 90.0f}}};
/// Height of ramp k's surface at x (clamped to the strip's ends).
constexpr float rampHeight(int k, float x) {
  const Rect& a = kRamps[k].area;
  const float t = x <= a.x0 ? 0.0f : x >= a.x1 ? 1.0f : (x - a.x0) / (a.x1 - a.x0);
  return kFloorHeight[kRamps[k].fromFloor] + t * (kFloorHeight[kRamps[k].toFloor] - kFloorHeight[kRamps[k].fromFloor]);
}
/// Where a car leaves floor k to climb, and where it arrives on floor k from below.
inline constexpr Rect kWestLanding{kFootprint.x0, 22.8f, kRampStrip.x0, 35.2f};
inline constexpr Rect kEastLanding{kRampStrip.x1, 22.8f, kFootprint.x1, 35.2f};

// --- Lanes ---------------------------------------------------------------
/// A driving lane painted on every floor (edge lines, direction arrows). Lanes are two-way; the arrows show
/// the way round the floor that leads to the ramp: north on the aisles, then west to climb at the west end.
struct Lane {
  Rect area;
  float arrowHeading;
};
inline constexpr std::array<Lane, 9> kLanes = {{
    // Aisles running north-south, between the bay rows.
    {{-10.0f, -38.0f, -4.0f, 56.0f}, 0.0f},
    {{6.0f, -38.0f, 12.0f, 56.0f}, 0.0f},
    {{22.0f, -38.0f, 28.0f, 56.0f}, 0.0f},
    {{38.0f, -38.0f, 45.0f, 56.0f}, 0.0f},
    // Cross aisles running east-west, where the bay rows stop.
    {{-20.0f, -38.0f, 45.0f, -25.8f}, 270.0f},
    {{-20.0f, -9.2f, 45.0f, -1.8f}, 270.0f},
    {{-20.0f, 6.8f, 45.0f, 25.2f}, 270.0f},
    {{-20.0f, 32.8f, 45.0f, 38.2f}, 270.0f},
    {{-20.0f, 46.8f, 45.0f, 56.0f}, 270.0f},
}};
// Parts of lanes that fall in the ramp strip are not floor (see onFloor).

// --- Bays ----------------------------------------------------------------
/// Bays line both sides of every pillar line, three between two pillars, in four bands along z. A bay is
/// kBayDepth deep (along x, its back on the pillar line) and kBayWidth wide (along z). A car parked nose
/// in faces the pillar line: yaw 90 on the west side, 270 on the east side.
inline constexpr float kBayDepth = 5.0f;
inline constexpr float kBayWidth = (8.0f - kPillarSize) / 3.0f; // about 2.47
inline constexpr int kBaysPerGap = 3;
/// Index into kPillarZ of the pillar at the south end of each band of bays.
inline constexpr std::array<int, 4> kBayBands = {1, 2, 4, 8}; // z -25.5..-9.5 (two gaps), -1.5..6.5, 38.5..46.5
/// Bay id on a floor: ((line * 2 + side) * 4 + band) * 3 + slot, 0..95; side 0 is west of the line.
inline constexpr int kBaysPerFloor = 4 * 2 * 4 * kBaysPerGap;

struct BayId {
  int floor, line, side, band, slot;
};
/// Bays left unpainted because a level's car starts there.
inline constexpr std::array<BayId, 23> kRemovedBays = {{
    {0, 1, 0, 0, 1}, {0, 1, 0, 0, 2}, {0, 1, 0, 3, 1}, {0, 1, 0, 3, 2}, {1, 2, 0, 3, 2}, {1, 2, 1, 0, 0},
    {1, 2, 1, 0, 1}, {1, 3, 0, 1, 1}, {1, 3, 0, 1, 2}, {1, 3, 1, 1, 1}, {1, 3, 1, 1, 2}, {2, 3, 0, 0, 2},
    {2, 3, 0, 1, 0}, {2, 3, 0, 1, 1}, {3, 2, 0, 0, 0}, {3, 2, 0, 0, 1}, {3, 2, 0, 3, 0}, {3, 2, 0, 3, 1},
    {3, 2, 1, 0, 2}, {3, 2, 1, 1, 0}, {3, 2, 1, 1, 1}, {3, 2, 1, 2, 1}, {3, 2, 1, 2, 2},
}};

/// The painted rectangle of a bay.
constexpr Rect bayRect(int line, int side, int band, int slot) {
  const float x = kPillarX[line];
  const float z0 = kPillarZ[kBayBands[band]] + kPillarSize / 2 + kBayWidth * static_cast<float>(slot);
  return side == 0 ? Rect{x - kBayDepth, z0, x, z0 + kBayWidth} : Rect{x, z0, x + kBayDepth, z0 + kBayWidth};
}
/// Yaw of a car parked nose in (facing the pillar line); add 180 for one reversed in.
constexpr float bayNoseInYaw(int side) { return side == 0 ? 90.0f : 270.0f; }

constexpr bool bayRemoved(int floor, int line, int side, int band, int slot) {
  for (const BayId& b : kRemovedBays)
    if (b.floor == floor && b.line == line && b.side == side && b.band == band && b.slot == slot) return true;
  return false;
}

// --- Geometry queries (CarParkLayout.cpp), pure plan, no scene needed -----

struct Bay {
  int floor, id; // id as above; the name painted nowhere, for data files: "P<floor+1>-<id>"
  Rect area;
  float noseInYaw;
};
/// Painted bays of a floor, in id order.
int bayCount(int floor);
Bay bay(int floor, int index); // index < bayCount(floor)
/// The bay with this id on this floor, if it is painted.
bool findBay(int floor, int id, Bay& out);

/// True where floor k offers flat driving surface at (x, z): inside the footprint, off the ramp strip.
/// Pillars stand on the floor; ask blocked() for them.
bool onFloor(int floor, float x, float z);
/// True where a car at (x, z) on floor k would stand in a pillar (or top-deck lamp post), a wall or the
/// ramp strip, grown by `clearance`.
bool blocked(int floor, float x, float z, float clearance = 0.0f);
/// True when the yawed rectangle (half width across, half length along the heading) lies on floor k
/// with `clearance` to every pillar, wall and the ramp strip.
bool rectClear(int floor, float x, float z, float yaw, float halfWidth, float halfLength, float clearance = 0.0f);
/// The surface a car at (x, z) dropped from height y lands on: the highest floor or ramp surface at or
/// below y + 0.5 there. Returns false when there is none (outside the building).
bool surfaceBelow(float x, float y, float z, float& surfaceY);
/// The floor whose surface is nearest height y (ramps not considered).
int nearestFloor(float y);

} // namespace world::carpark
