// The parking bar's caption follows the bar: "hold still" while it fills,
// and where it stands or drains (a wheel over the bay's line), what to do.
#include "CourseFixture.h"

#include "world/CarCollision.h"

namespace coursetest {
namespace {

struct ParkingBarHintTest : CourseFixture {};

TEST_F(ParkingBarHintTest, TheCaptionSaysWhyTheBarStopsFilling) {
  open();
  // Course 1-1: its four stars, then its bay, which lies along x.
  run("seconds 0.3\n"
      "teleport -4 -25.86 12 90\nframes 10\n"
      "teleport 4.5 -25.86 10.5 90\nframes 10\n"
      "teleport 9 -25.86 9 180\nframes 10\n"
      "teleport 9 -25.86 5 180\nframes 10");
  ASSERT_EQ(run("get PlayArea.CurrentCheckPoint"), "PlayArea.CurrentCheckPoint=4");
  const std::string caption = "text ParkingBarCaption";
  run("teleport 14.0 -25.86 2.5 270");
  seconds(1.2);
  EXPECT_EQ(run("active ParkingBar"), "ParkingBar=true");
  EXPECT_EQ(run(caption), std::string("ParkingBarCaption=\"") + CarCollision::kHoldStill + "\"");
  // Two metres on, the front wheels stand past the bay's end: the bar no longer fills.
  run("teleport 12.0 -25.86 2.5 270");
  seconds(0.45);
  EXPECT_EQ(run("active ParkingBar"), "ParkingBar=true");
  EXPECT_EQ(run(caption), std::string("ParkingBarCaption=\"") + CarCollision::kInsideLines + "\"");
  // Back inside, once it has dropped the few centimetres of the teleport onto its wheels, it says so.
  run("teleport 14.0 -25.86 2.5 270\nseconds 0.3");
  EXPECT_EQ(run(caption), std::string("ParkingBarCaption=\"") + CarCollision::kHoldStill + "\"");
}

} // namespace
} // namespace coursetest
