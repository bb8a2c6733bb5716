// The console's drive, gear, teleport and pose commands on "My_Car".
#include "CarFixture.h"

#include "app/Console.h"
#include "app/DriveCommands.h"
#include "engine/render/Camera.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/controls/InCarCamera.h"

#include <sstream>

namespace vehicle_test {
namespace {

// Builds a floor and a car for each test, registers the core and drive commands, and then steers
// everything through console lines. run() returns the printed text and leaves the outcome in
// lastOk, which holds only for the latest line. Commands that let time pass step the same engine
// as the tests do, so the car's real motion can be checked after them. A drive command stays in
// force until another replaces or clears it, so its effect carries over into later lines of a
// test.
class DriveCommands : public CarFixture {
protected:
  void SetUp() override {
    ground();
    car();
    app::addCoreCommands(console);
    app::addDriveCommands(console);
  }
  std::string run(const std::string& line) {
    std::ostringstream out;
    lastOk = console.execute(line, out);
    return out.str();
  }
  app::Console console{e, [this] { e.step(1.0 / 60.0); }};
  bool lastOk = true;
};

TEST_F(DriveCommands, DriveIsHeldUntilChangedAndWinsOverTheScheme) {
  run("drive 1 0 0");
  ASSERT_TRUE(lastOk);
  for (int i = 0; i < 60; ++i) {
    // Repeated before every step, as a control scheme would do; the car must still gather speed on
    // the console's throttle.
    parts.controller->setDriverInput({0.0f, 1.0f, 0.0f, false}); // a scheme asking to brake
    e.step(1.0 / 60.0);
  }
  EXPECT_GT(parts.controller->forwardSpeedKmh(), 5.0f);
  run("drive off");
  EXPECT_FALSE(parts.controller->hasInputOverride());
}

TEST_F(DriveCommands, NegativeThrottleReversesAndPositiveDrivesForwardAgain) {
  run("drive -1 0 0");
  run("seconds 3");
  EXPECT_EQ(parts.controller->currentGear(), -1);
  EXPECT_LT(parts.controller->forwardSpeedKmh(), -5.0f);
  run("drive 1 0 0");
  // Checks the target, not the current gear, because no frame has passed and a shift takes time.
  // Gear 0 is first, -1 is reverse.
  EXPECT_EQ(parts.controller->targetGear(), 0);
}

TEST_F(DriveCommands, BadArgumentsAreRefused) {
  // Covers wrong argument counts, words in place of numbers, values out of range, a fractional
  // gear, an unknown object, and numbers that parse but are not finite or are far too large.
  for (const char* line : {"drive 2 0 0", "drive 1 0", "drive a b c", "gear 9", "gear 0.5", "teleport 1 2 3",
                           "pose Nobody", "pose", "drive nan 0 0", "drive 0 0 inf", "gear 1e10", "gear -2",
                           "teleport nan 0 0 0", "teleport 0 1e30 0 0", "chase 1 2 3 4 inf", "chase -1 2 3 4 5"}) {
    run(line);
    EXPECT_FALSE(lastOk) << line;
  }
  // A refused drive line must not leave a partly applied override behind.
  EXPECT_FALSE(parts.controller->hasInputOverride());
}

TEST_F(DriveCommands, TeleportPlacesTheCarStillAndPosePrintsIt) {
  run("drive 1 0 0");
  run("seconds 1");
  // The full throttle from before would still be held after the teleport and drive the car away,
  // so it is replaced by the brake.
  run("drive 0 1 0");
  run("teleport 10 0 -20 90");
  ASSERT_TRUE(lastOk);
  // Read before any frame is stepped, so the pose is exactly the one asked for; the later checks
  // allow for settling.
  EXPECT_EQ(run("pose My_Car"), "My_Car=10.00,0.00,-20.00,90.00\n");
  e.createObject("Star Yellow").transform().setPosition({1, 2, 3});
  EXPECT_EQ(run("pose Star Yellow"), "Star Yellow=1.00,2.00,3.00,0.00\n") << "a name with a space";
  run("seconds 2");
  EXPECT_LT(parts.controller->speedKmh(), 0.5f);
  const glm::vec3 p = position();
  EXPECT_NEAR(p.x, 10.0f, 0.05f);
  EXPECT_NEAR(p.z, -20.0f, 0.05f);
}

TEST_F(DriveCommands, GearShiftsAndGetReadsTheController) {
  run("gear -1");
  ASSERT_TRUE(lastOk);
  // Leaves time for the shift to finish, as currentGear changes only at its end.
  run("seconds 1");
  EXPECT_EQ(run("get VehicleController.currentGear"), "VehicleController.currentGear=-1\n");
}

TEST_F(DriveCommands, ChaseSetsTheViewAndInCarSwapsTheCameras) {
  auto& chase = e.createObject("Main Camera").addComponent<vehicle::ChaseCamera>();
  chase.setTarget(&parts.body->transform());
  engine::Camera& inCar = vehicle::addInCarCamera(parts.body->gameObject());
  e.step(1.0 / 60.0);
  run("chase 0 5 270 90 0");
  ASSERT_TRUE(lastOk);
  EXPECT_EQ(chase.view(), (vehicle::ChaseView{0, 5, 270, 90, 0}));
  // Replaces the view set by hand with the distance and height from the car's own camera settings.
  run("chase car");
  EXPECT_EQ(chase.distance(), parts.controller->cameraConfig.distance);
  EXPECT_EQ(chase.height(), parts.controller->cameraConfig.height);
  run("incar on");
  ASSERT_TRUE(lastOk);
  EXPECT_TRUE(inCar.enabled());
  EXPECT_FALSE(chase.camera()->enabled());
  run("incar off");
  EXPECT_FALSE(inCar.enabled());
  EXPECT_TRUE(chase.camera()->enabled());
  for (const char* line : {"chase 1 2 3 4", "chase a 2 3 4 5", "incar maybe"}) {
    run(line);
    EXPECT_FALSE(lastOk) << line;
  }
}

} // namespace
} // namespace vehicle_test
