/*
 * Turns the plan's constants into the decks, ramps and solids of a CourseWorld, and looks up start
 * spots. build() goes through the floors, then the ramps, then the walls that span all storeys,
 * and carParkCourseWorld() keeps the one result. The plan counts floors from 0 and the course data
 * from 1, so floor numbers gain one here.
 */
#include "world/CarParkCourseWorld.h"

#include "world/CarCamera.h"
#include "world/CarParkLayout.h"

#include <fmt/format.h>

namespace world {
namespace {

using namespace carpark;

CourseWorld::Solid box(std::string name, float x0, float z0, float x1, float z1, float y0, float y1) {
  return {std::move(name), {(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2}, {x1 - x0, y1 - y0, z1 - z0}, 0.0f};
}

CourseWorld build() {
  CourseWorld w;
  // The margin of one metre takes in the outer walls, which reach 0.3 beyond the footprint.
  w.planMin = {kFootprint.x0 - 1.0f, kFootprint.z0 - 1.0f};
  w.planMax = {kFootprint.x1 + 1.0f, kFootprint.z1 + 1.0f};
  const Rect& s = kRampStripWithWalls;
  for (int k = 0; k < kFloors; ++k) {
    const float y = kFloorHeight[static_cast<size_t>(k)];
    const int f = k + 1;
    // The footprint less the ramp strip: south of it, north of it, and the two landings beside it.
    w.decks.push_back({f, y, {kFootprint.x0, kFootprint.z0}, {kFootprint.x1, s.z0}});
    w.decks.push_back({f, y, {kFootprint.x0, s.z1}, {kFootprint.x1, kFootprint.z1}});
    // On the top deck the landing stops at the parapet's west face, x = -7.3 instead of -7, so no
    // deck lies under that solid.
    const float westEnd = k == kFloors - 1 ? kWellEndParapet.x0 : s.x0;
    w.decks.push_back({f, y, {kFootprint.x0, s.z0}, {westEnd, s.z1}});
    w.decks.push_back({f, y, {s.x1, s.z0}, {kFootprint.x1, s.z1}});
    const float ceiling = kCeilingHeight[static_cast<size_t>(k)];
    // A ceiling height of 0 means open sky; without the 4.0 the lamp posts would have no height.
    const float top = y + (ceiling > 0.0f ? ceiling : 4.0f);
    const float size = k == kFloors - 1 ? kLampPostSize : kPillarSize;
    for (int ix = 0; ix < static_cast<int>(kPillarX.size()); ++ix)
      for (int iz = 0; iz < static_cast<int>(kPillarZ.size()); ++iz) {
        const Rect r = pillarRect(ix, iz, size);
        w.solids.push_back(box(
            fmt::format("pillar P{} x{} z{}", f, kPillarX[static_cast<size_t>(ix)], kPillarZ[static_cast<size_t>(iz)]),
            r.x0, r.z0, r.x1, r.z1, y, top));
      }
    if (k == kFloors - 1)
      w.solids.push_back(box("the ramp well's parapet", kWellEndParapet.x0, kWellEndParapet.z0, kWellEndParapet.x1,
                             kWellEndParapet.z1, y, y + kParapetHeight));
  }
  for (size_t k = 0; k < kRamps.size(); ++k) {
    const Ramp& r = kRamps[k];
    CourseWorld::Ramp ramp;
    ramp.lowerFloor = r.fromFloor + 1;
    ramp.min = {r.area.x0, r.area.z0};
    ramp.max = {r.area.x1, r.area.z1};
    // The climb is toward +x, so yLow belongs to min.x: the first ramp rises from -26.03 at x = -7
    // to -21.79 at x = 25.
    ramp.up = {1.0f, 0.0f};
    ramp.yLow = kFloorHeight[static_cast<size_t>(r.fromFloor)];
    ramp.yHigh = kFloorHeight[static_cast<size_t>(r.toFloor)];
    w.ramps.push_back(ramp);
  }
  // The ramp strip's side walls from the ground floor to the top deck's parapet, and the outer walls.
  const float low = kFloorHeight[0], high = kFloorHeight[kFloors - 1] + kParapetHeight;
  w.solids.push_back(box("the ramp's south wall", s.x0, s.z0, s.x1, kRampStrip.z0, low, high));
  w.solids.push_back(box("the ramp's north wall", s.x0, kRampStrip.z1, s.x1, s.z1, low, high));
  const float t = kOuterWallThickness;
  const Rect& fp = kFootprint;
  // The west and east walls run one thickness past the footprint at both ends, which fills the
  // corners.
  w.solids.push_back(box("the west wall", fp.x0 - t, fp.z0 - t, fp.x0, fp.z1 + t, low, high));
  w.solids.push_back(box("the east wall", fp.x1, fp.z0 - t, fp.x1 + t, fp.z1 + t, low, high));
  w.solids.push_back(box("the south wall", fp.x0, fp.z0 - t, fp.x1, fp.z0, low, high));
  w.solids.push_back(box("the north wall", fp.x0, fp.z1, fp.x1, fp.z1 + t, low, high));
  return w;
}

} // namespace

const CourseWorld& carParkCourseWorld() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const CourseWorld w = build();
  return w;
}

std::optional<CourseStart> courseStartSpot(int mode, int level) {
  const auto spot = CarCamera::startSpot(mode, level);
  if (!spot) return std::nullopt;
  return CourseStart{spot->position, spot->yaw};
}

} // namespace world
