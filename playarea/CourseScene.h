#pragma once
// The course scenes share one composition: the ground they are played on, the
// three player cars, the sun, the chase camera, the on-screen controls and the
// level's logic. "ParkingCity" is played in the car park; "TestGround" (and the
// small test course of "ParkingCityFixture") on the flat test ground with its
// ramp and its two traffic cars, for driving tests and benches.
namespace engine {
class Engine;
}

namespace play {

enum class CourseGround { CarPark, TestGround };

/// Builds a course scene on that ground; `fixture` adds the small test course for mode 1, level 1 first.
void buildCourseScene(engine::Engine& engine, CourseGround ground, bool fixture);

} // namespace play
