// The fill rule on a small course on P1: what it must leave empty (the
// listed bays, the room round a marker and the course's own bay), that a
// seed always parks the same cars and another seed others, and that the
// cars it parks keep apart and out of the lanes.
#include "world/CarParkLayout.h"
#include "world/CourseFill.h"
#include "world/CourseLoader.h"

#include <gtest/gtest.h>

namespace {

using namespace world;

Course fullCourse(int seed) {
  // P1's bays 0..2 stand west of the pillar line x = -15, south to north from z = -25.2; the course's bay is
  // bay 0, and the first marker stands in bay 28 (west of the line x = 1).
  const std::string text = R"({"mode": 1, "level": 1, "fill": {"share": 1, "seed": )" + std::to_string(seed) +
                           R"(, "keepEmpty": ["P1-2"]},
"markers": [{"at": [-2, -13.5]}, {"at": [-7, 0]}, {"at": [-7, -20]}, {"at": [-12.5, -24]}],
"objects": [{"kind": "ParkingPlace", "at": [-17.5, -23.97], "yaw": 90, "heading": 0}]})";
  CourseLoad load = parseCourse(text, "fill.json");
  EXPECT_TRUE(load.faults.empty()) << load.faults.front();
  return *load.course;
}

bool taken(const std::vector<CourseObject>& cars, int id) {
  carpark::Bay bay;
  EXPECT_TRUE(carpark::findBay(0, id, bay));
  for (const auto& c : cars)
    if (bay.area.contains(c.where.at.x, c.where.at.y)) return true;
  return false;
}

TEST(CourseFill, LeavesTheListedBaysTheMarkersRoomAndTheCoursesBayEmpty) {
  const auto cars = filledParkedCars(fullCourse(7), std::nullopt);
  EXPECT_FALSE(taken(cars, 0)) << "the course's own bay";
  EXPECT_TRUE(taken(cars, 1)) << "beside the course's bay";
  EXPECT_FALSE(taken(cars, 2)) << "listed as kept empty";
  EXPECT_FALSE(taken(cars, 28)) << "under a marker";
  EXPECT_TRUE(taken(cars, 50));
  for (size_t i = 0; i < cars.size(); ++i) {
    const PlanBox a{cars[i].where.at, parkedCarSize(cars[i].model) * 0.5f, cars[i].yaw};
    for (const auto& lane : carpark::kLanes)
      EXPECT_FALSE(overlaps(a, {{lane.area.centerX(), lane.area.centerZ()},
                                {(lane.area.x1 - lane.area.x0) / 2, (lane.area.z1 - lane.area.z0) / 2}, 0.0f}));
    for (size_t k = i + 1; k < cars.size(); ++k)
      EXPECT_FALSE(overlaps(a, {cars[k].where.at, parkedCarSize(cars[k].model) * 0.5f, cars[k].yaw}));
  }
}

TEST(CourseFill, ASeedAlwaysParksTheSameCarsAndAnotherSeedOthers) {
  const auto a = filledParkedCars(fullCourse(7), std::nullopt);
  const auto b = filledParkedCars(fullCourse(7), std::nullopt);
  const auto c = filledParkedCars(fullCourse(8), std::nullopt);
  ASSERT_EQ(a.size(), b.size());
  bool differs = a.size() != c.size();
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].where.at, b[i].where.at);
    EXPECT_EQ(a[i].model, b[i].model);
    EXPECT_EQ(a[i].colour, b[i].colour);
    differs = differs || (i < c.size() && (a[i].model != c[i].model || a[i].colour != c[i].colour));
  }
  EXPECT_TRUE(differs);
}

TEST(CourseFill, ACourseIsFilledOnceHoweverOftenItIsAsked) {
  Course c = fullCourse(3);
  applyCourseFill(c, std::nullopt);
  const size_t once = c.objects.size();
  EXPECT_GT(once, 1u);
  applyCourseFill(c, std::nullopt);
  EXPECT_EQ(c.objects.size(), once);
}

} // namespace
