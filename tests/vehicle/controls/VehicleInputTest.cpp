/*
 * Feeds keys, game controller, touches and phone tilt into a running car and checks the throttle,
 * steer, brake and handbrake that come out, and in places the car's own motion and gear. A test
 * injects input, lets frames() run the game on, and only then reads the result, because presses
 * build up and die away over several frames. Injected input stays as it is until changed, so tests
 * that loop over cases release what they pressed and run more frames before the next one. Screen
 * points for steering controls are looked up after useScheme(), since those controls are there
 * only under their own scheme.
 */
#include "DrivingFixture.h"

#include "engine/physics/RigidBody.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "vehicle/controls/SteeringWheel.h"

#include <cmath>
#include <vector>

namespace {

using controls_test::DrivingFixture;
using engine::Input;
using engine::Key;
using vehicle::ControlScheme;

using VehicleInput = DrivingFixture;

constexpr ControlScheme kSchemes[] = {ControlScheme::Buttons, ControlScheme::Tilt, ControlScheme::Wheel};

TEST_F(VehicleInput, KeyboardDrivesUnderEveryScheme) {
  struct KeyCase {
    Key key;
    float throttle, steer;
    bool handbrake;
  };
  // Each row holds one key alone, so the two columns it does not drive must read zero. Steer is
  // negative to the left, which is why A expects -1.
  const KeyCase keys[] = {{Key::Up, 1, 0, false},
                          {Key::W, 1, 0, false},
                          {Key::Right, 0, 1, false},
                          {Key::A, 0, -1, false},
                          {Key::Space, 0, 0, true}};
  for (ControlScheme scheme : kSchemes) {
    useScheme(scheme);
    for (const KeyCase& k : keys) {
      Input::injectKey(k.key, true);
      // The checks below compare floats exactly, so the run must be long enough for the value to
      // reach its end stop rather than come close to it.
      frames(120); // past the accelerator's creep stage
      const vehicle::DriverInput& in = input->lastInput();
      EXPECT_EQ(in.throttle, k.throttle) << vehicle::controlSchemeName(scheme) << " key " << int(k.key);
      EXPECT_EQ(in.steer, k.steer) << vehicle::controlSchemeName(scheme) << " key " << int(k.key);
      EXPECT_EQ(in.handbrake, k.handbrake) << vehicle::controlSchemeName(scheme) << " key " << int(k.key);
      Input::injectKey(k.key, false);
      // Lets throttle and steer fall back to zero, or the next key's row would still see the rest
      // of this one.
      frames(40);
    }
    EXPECT_EQ(input->scheme(), scheme);
  }
}

TEST_F(VehicleInput, GameControllerDrivesUnderEveryScheme) {
  using engine::ControllerAxis;
  using engine::ControllerButton;
  Input::injectControllerConnected(true);
  for (ControlScheme scheme : kSchemes) {
    useScheme(scheme);
    Input::injectControllerAxis(ControllerAxis::TriggerRight, 1.0f);
    Input::injectControllerAxis(ControllerAxis::LeftX, -1.0f);
    frames(120); // past the accelerator's creep stage
    EXPECT_EQ(input->lastInput().throttle, 1.0f) << vehicle::controlSchemeName(scheme);
    EXPECT_EQ(input->lastInput().steer, -1.0f) << vehicle::controlSchemeName(scheme);
    Input::injectControllerAxis(ControllerAxis::TriggerRight, 0.0f);
    // The stick stays at this offset instead of returning to zero, and the steer must still come
    // out as exactly 0, so small offsets have to be swallowed and not merely scaled down.
    Input::injectControllerAxis(ControllerAxis::LeftX, 0.05f); // a stick at rest, slightly off
    Input::injectControllerButton(ControllerButton::B, true);
    frames(40);
    EXPECT_EQ(input->lastInput().throttle, 0.0f) << vehicle::controlSchemeName(scheme);
    EXPECT_EQ(input->lastInput().steer, 0.0f) << vehicle::controlSchemeName(scheme);
    EXPECT_TRUE(input->lastInput().handbrake) << vehicle::controlSchemeName(scheme);
    // Without this release the handbrake would stay on into the next scheme's full-throttle check.
    Input::injectControllerButton(ControllerButton::B, false);
  }
}

TEST_F(VehicleInput, EachSchemeShowsOnlyItsSteeringControls) {
  const struct {
    ControlScheme scheme;
    bool arrows, wheel, tilt;
  } cases[] = {{ControlScheme::Buttons, true, false, false},
               {ControlScheme::Tilt, false, false, true},
               {ControlScheme::Wheel, false, true, false}};
  for (const auto& c : cases) {
    useScheme(c.scheme);
    // A control that does not belong to the scheme is expected to be absent from the scene, not
    // just hidden, so find() returning null is the test for it.
    EXPECT_EQ(e.find(vehicle::layout::kSteerLeft) != nullptr, c.arrows) << vehicle::controlSchemeName(c.scheme);
    EXPECT_EQ(e.find(vehicle::layout::kWheel) != nullptr, c.wheel) << vehicle::controlSchemeName(c.scheme);
    EXPECT_EQ(e.find(vehicle::layout::kTiltCentre) != nullptr, c.tilt) << vehicle::controlSchemeName(c.scheme);
    EXPECT_NE(e.find(vehicle::layout::kGas), nullptr);
    EXPECT_NE(e.find(vehicle::layout::kBrake), nullptr);
  }
}

TEST_F(VehicleInput, ButtonSchemePedalsAndArrowsHoldWhileTouched) {
  // No scheme is chosen here: the test relies on the fixture starting with the arrow buttons. The
  // first argument identifies the finger, and the later move or release must use the same number.
  Input::injectTouchDown(1, centreOf(vehicle::layout::kGas));
  Input::injectTouchDown(2, centreOf(vehicle::layout::kSteerRight));
  frames(60);
  // A thumb in the middle of the pedal presses it a little over half way.
  const float middle = vehicle::OnScreenControls::kPedalFootDepth + (1.0f - vehicle::OnScreenControls::kPedalFootDepth) * 0.5f;
  EXPECT_FLOAT_EQ(input->lastInput().throttle, middle);
  EXPECT_EQ(input->lastInput().steer, 1.0f);
  EXPECT_GT(car->forwardSpeedKmh(), 2.0f) << "the car drives off";
  Input::injectTouchUp(2, centreOf(vehicle::layout::kSteerRight));
  frames(30);
  EXPECT_EQ(input->lastInput().steer, 0.0f) << "the wheels straighten once the arrow is let go";
  EXPECT_FLOAT_EQ(input->lastInput().throttle, middle) << "the other finger still holds the gas";
  // The object is looked up by name at each call and dereferenced unchecked, so the named control
  // must be in the current scheme.
  auto tint = [this](const char* name) {
    return vehicle::OnScreenControls::face(*e.find(name)->getComponent<engine::HoldButton>())->color;
  };
  EXPECT_EQ(tint(vehicle::layout::kGas), vehicle::OnScreenControls::kPressedColour);
  EXPECT_EQ(tint(vehicle::layout::kSteerRight), vehicle::OnScreenControls::kFaceColour);
}

TEST_F(VehicleInput, AThumbSlidesFromGasToBrakeAndFromArrowToArrow) {
  Input::injectTouchDown(1, centreOf(vehicle::layout::kGas));
  Input::injectTouchDown(2, centreOf(vehicle::layout::kSteerLeft));
  frames(40);
  ASSERT_GT(input->lastInput().throttle, 0.5f);
  ASSERT_EQ(input->lastInput().steer, -1.0f);
  // Neither finger is lifted: the move alone must release the control it leaves and press the one
  // it enters.
  Input::injectTouchMove(1, centreOf(vehicle::layout::kBrake));
  Input::injectTouchMove(2, centreOf(vehicle::layout::kSteerRight));
  frames(60);
  EXPECT_EQ(input->lastInput().throttle, 0.0f) << "the thumb left the gas";
  EXPECT_GT(input->lastInput().brake, 0.5f);
  EXPECT_EQ(input->lastInput().steer, 1.0f);
  // The finger is still down here, so the brake has to let go because of where the finger is, not
  // because the touch ended.
  Input::injectTouchMove(1, {516, 300}); // off every control: nothing held
  frames(40);
  EXPECT_EQ(input->lastInput().brake, 0.0f);
}

TEST_F(VehicleInput, APedalGoesAsDeepAsTheThumbIsHighOnIt) {
  const engine::Rect gas = e.find(vehicle::layout::kGas)->getComponent<engine::RectTransform>()->screenRect();
  // The depths run in a straight line from 0.25 at the foot to 1 at the top: 0.25 + 0.75 * 0.02 =
  // 0.265, 0.25 + 0.75 * 0.5 = 0.625 and 0.25 + 0.75 * 0.98 = 0.985.
  const struct {
    float up; // share of the pedal's height
    float depth;
  } cases[] = {{0.02f, 0.265f}, {0.5f, 0.625f}, {0.98f, 0.985f}};
  for (const auto& c : cases) {
    Input::injectTouchDown(1, {gas.center().x, gas.yMin() + gas.height * c.up});
    frames(60);
    EXPECT_NEAR(input->lastInput().throttle, c.depth, 0.01f) << c.up;
    Input::injectTouchUp(1, {gas.center().x, gas.yMin() + gas.height * c.up});
    frames(30);
  }
  // From a standstill, a thumb at the foot of the pedal holds a creep.
  car->body()->setVelocity(glm::vec3(0.0f));
  Input::injectTouchDown(1, {gas.center().x, gas.yMin() + 2});
  frames(300);
  EXPECT_GT(car->forwardSpeedKmh(), 0.5f);
  EXPECT_LT(car->forwardSpeedKmh(), 4.0f);
}

TEST_F(VehicleInput, ADialogOverThePedalsKeepsThemUp) {
  engine::GameObject& dialog = e.createObject("PausePanel");
  auto& panel = dialog.addComponent<engine::Panel>();
  // Puts the dialog in front of the driving controls, so that its image gets the press first.
  panel.sortOrder = 10;
  engine::ensureRect(dialog).stretch();
  dialog.addComponent<engine::Image>(); // its background catches every press
  frames(1);
  Input::injectTouchDown(1, centreOf(vehicle::layout::kGas));
  frames(40);
  EXPECT_EQ(input->lastInput().throttle, 0.0f);
}

TEST_F(VehicleInput, TiltSteersFromTheHoldTakenAsCentre) {
  // Gravity as the phone feels it when rolled by this angle: (0, -1, 0) when level, with x growing
  // positive as it rolls to the right.
  auto rolled = [](float degrees) {
    const float r = glm::radians(degrees);
    return glm::vec3(std::sin(r), -std::cos(r), 0.0f);
  };
  Input::injectAcceleration(rolled(5)); // the player holds the phone a little turned
  // The roll must be in place before the switch to Tilt, because the switch itself takes the
  // current hold as the centre.
  frames(1);
  useScheme(ControlScheme::Tilt);
  EXPECT_NEAR(controls->tiltCentre(), 5.0f, 1e-3f);
  Input::injectAcceleration(rolled(5 + 14)); // halfway to full lock from there
  frames(30);
  EXPECT_NEAR(input->lastInput().steer, 0.5f, 1e-3f);
  // The phone is still 3 degrees to the right of level but 2 to the left of the centre, so a zero
  // here also shows that the dead zone sits around the centre taken.
  Input::injectAcceleration(rolled(5 - 2)); // inside the dead zone
  frames(30);
  EXPECT_EQ(input->lastInput().steer, 0.0f);
}

TEST_F(VehicleInput, TheTiltButtonTakesTheCurrentHoldAsStraightAhead) {
  auto rolled = [](float degrees) {
    const float r = glm::radians(degrees);
    return glm::vec3(std::sin(r), -std::cos(r), 0.0f);
  };
  useScheme(ControlScheme::Tilt);
  // Rolled only after the scheme was chosen, so the centre is still the earlier hold and the car
  // steers until the button is tapped.
  Input::injectAcceleration(rolled(12));
  frames(30);
  ASSERT_GT(input->lastInput().steer, 0.3f);
  const glm::vec2 button = centreOf(vehicle::layout::kTiltCentre);
  Input::injectTouchDown(1, button);
  // Press and release fall in separate frames, so the tap is seen as both.
  frames(1);
  Input::injectTouchUp(1, button);
  frames(30);
  EXPECT_NEAR(controls->tiltCentre(), 12.0f, 1e-3f);
  EXPECT_EQ(input->lastInput().steer, 0.0f);
}

TEST_F(VehicleInput, DraggingTheWheelSteersAndLettingGoCentresIt) {
  useScheme(ControlScheme::Wheel);
  const glm::vec2 c = centreOf(vehicle::layout::kWheel);
  // A quarter turn clockwise over the top of the rim: half lock.
  Input::injectTouchDown(1, c + glm::vec2(-80, 0));
  frames(1);
  // Angles count anticlockwise from the right, so going from 180 (left) down to 90 (top) is
  // clockwise. The first move repeats the touch point and the other nine add 10 degrees each, 90
  // in all; half lock at 90 puts full lock at 180.
  for (int a = 180; a >= 90; a -= 10) {
    const float r = glm::radians(static_cast<float>(a));
    Input::injectTouchMove(1, c + 80.0f * glm::vec2(std::cos(r), std::sin(r)));
    frames(1);
  }
  frames(30);
  EXPECT_NEAR(input->lastInput().steer, 0.5f, 1e-3f);
  Input::injectTouchUp(1, c + glm::vec2(0, 80));
  frames(30);
  EXPECT_EQ(input->lastInput().steer, 0.0f);
}

TEST_F(VehicleInput, ASecondThumbOnTheWheelNeitherJerksItNorLetsItGo) {
  useScheme(ControlScheme::Wheel);
  const glm::vec2 c = centreOf(vehicle::layout::kWheel);
  auto rim = [c](float degrees) {
    const float r = glm::radians(degrees);
    return c + 100.0f * glm::vec2(std::cos(r), std::sin(r));
  };
  Input::injectTouchDown(1, rim(90));
  frames(1);
  Input::injectTouchDown(2, rim(-90)); // the other thumb rests on the bottom of the rim
  frames(1);
  for (int a = 90; a >= 45; a -= 5) { // the first turns an eighth clockwise; the second trembles
    Input::injectTouchMove(1, rim(static_cast<float>(a)));
    // a % 10 is either 0 or 5, so this thumb flips between -90 and -88.5 degrees. The last pass
    // has a = 45 and leaves it at -88.5.
    Input::injectTouchMove(2, rim(-90.0f + static_cast<float>(a % 10) * 0.3f));
    frames(1);
  }
  const float turned = controls->widgets().wheel->wheel().angleDegrees();
  EXPECT_NEAR(turned, 45.0f, 1e-3f);
  // The first thumb lifts: the wheel stays turned and follows the second from where it is.
  Input::injectTouchUp(1, rim(45));
  // Time for the wheel to spring back if it took the first thumb's lift for a full release.
  frames(10);
  EXPECT_NEAR(controls->widgets().wheel->wheel().angleDegrees(), turned, 1e-3f);
  // From -88.5 to -100 is 11.5 degrees clockwise, so the wheel goes from 45 to 56.5. Measured from
  // where the thumb first landed, at -90, it would gain only 10.
  Input::injectTouchMove(2, rim(-100)); // from -88.5, where its trembling ended
  frames(1);
  EXPECT_NEAR(controls->widgets().wheel->wheel().angleDegrees(), turned + 11.5f, 1e-3f);
  Input::injectTouchUp(2, rim(-100));
  frames(30);
  EXPECT_EQ(controls->widgets().wheel->wheel().angleDegrees(), 0.0f);
}

TEST_F(VehicleInput, DownAtAStandstillReversesTheCarAndUpBringsItBack) {
  std::vector<int> told;
  // The callback keeps a reference to the local vector, so it must not be called once this test
  // body has ended.
  input->onKeyShift = [&told](int gear) { told.push_back(gear); };
  Input::injectKey(Key::Down, true);
  frames(120);
  EXPECT_EQ(car->targetGear(), -1);
  EXPECT_LT(car->forwardSpeedKmh(), -1.0f) << "the car backs up";
  Input::injectKey(Key::Down, false);
  Input::injectKey(Key::Up, true); // brakes, and held through the stop holds the car there
  frames(240);
  EXPECT_EQ(car->targetGear(), -1);
  Input::injectKey(Key::Up, false);
  // A frame with the key up is needed between the two presses; otherwise the key would seem to be
  // held all along and the car would stay in reverse.
  frames(1);
  Input::injectKey(Key::Up, true); // pressed afresh at the standstill: first gear, and off it goes
  frames(120);
  EXPECT_GE(car->targetGear(), 0);
  EXPECT_GT(car->forwardSpeedKmh(), 1.0f);
  // One request for each change of direction; the long hold of Up through the stop must add none.
  EXPECT_EQ(input->shiftRequests(), 2);
  EXPECT_EQ(told, (std::vector<int>{-1, 0})) << "the course's switch hears of both";
}

TEST_F(VehicleInput, NothingReachesTheCarWhilePlayerControlIsOff) {
  car->setCanControl(false);
  Input::injectKey(Key::Up, true);
  Input::injectTouchDown(1, centreOf(vehicle::layout::kSteerLeft));
  frames(30);
  // Read from the car and not from input->lastInput(), since what matters is what the car was
  // given.
  EXPECT_EQ(car->driverInput().throttle, 0.0f);
  EXPECT_EQ(car->driverInput().steer, 0.0f);
  car->controlScheme = 2; // chosen meanwhile: the wheel shows at once
  frames(1);
  EXPECT_NE(e.find(vehicle::layout::kWheel), nullptr);
  car->setCanControl(true);
  frames(1);
  // Up has been held since before control was taken away. A pedal that went on filling meanwhile
  // would be near full now, and the car would leap off.
  EXPECT_LT(input->lastInput().throttle, 0.1f) << "handed back, the pedal starts from rest";
}

TEST_F(VehicleInput, TouchTargetsAreThumbSizedAndInTheBottomCorners) {
  for (ControlScheme scheme : kSchemes) {
    useScheme(scheme);
    for (const char* name : {vehicle::layout::kSteerLeft, vehicle::layout::kSteerRight, vehicle::layout::kGas,
                             vehicle::layout::kBrake, vehicle::layout::kWheel, vehicle::layout::kTiltCentre}) {
      engine::GameObject* o = e.find(name);
      // Steering controls of the other schemes are not in the scene, so each pass checks only
      // those present.
      if (!o) continue;
      const engine::Rect r = o->getComponent<engine::RectTransform>()->canvasRect();
      EXPECT_GE(std::min(r.width, r.height), 48.0f) << name;
      EXPECT_LT(r.yMax(), 300.0f) << name << " within a thumb's reach of the bottom";
      const bool right = r.center().x > 516.0f;
      // Pedals are told apart by "Pedal" in the object's name: they must lie right of the canvas
      // middle, 516 of 1032, and everything else left of it. Renaming the layout's objects can
      // break this check.
      const bool pedal = std::string(name).find("Pedal") != std::string::npos;
      EXPECT_EQ(right, pedal) << name;
      EXPECT_GE(r.xMin(), 0.0f) << name;
      EXPECT_LE(r.xMax(), 1032.0f) << name;
    }
  }
}

// A brake held through a stop holds the car: only a press that begins at rest changes direction.
TEST_F(VehicleInput, ABrakeHeldThroughAStopHoldsTheCarWithKeysAndTrigger) {
  using engine::ControllerAxis;
  struct Case {
    const char* what;
    bool trigger;    // the game controller's left trigger, else the Down key
    int gear;        // driving in (-1: reverse, where Up is the brake)
    float moving;    // s of accelerator before braking (0: from rest, a fresh press)
    bool reverses;   // the direction changes
  };
  const Case cases[] = {
      {"Down held through a stop", false, 0, 2.0f, false},
      {"trigger held through a stop", true, 0, 2.0f, false},
      {"Up held through a stop in reverse", false, -1, 2.0f, false},
      {"Down pressed afresh at rest", false, 0, 0.0f, true},
      {"trigger pressed afresh at rest", true, 0, 0.0f, true},
      {"Up pressed afresh at rest in reverse", false, -1, 0.0f, true},
  };
  Input::injectControllerConnected(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one car, so each starts from the same place, at rest and in its own gear,
    // whatever the last one did.
    car->body()->transform().setPosition({0, 0.05f, 0});
    car->body()->setVelocity(glm::vec3(0.0f));
    car->shiftTo(c.gear);
    frames(30);
    const bool reverse = c.gear < 0;
    // In reverse the keys swap roles: Down drives the car backwards and Up brakes it.
    const Key accelerator = reverse ? Key::Down : Key::Up;
    const Key brake = reverse ? Key::Up : Key::Down;
    if (c.moving > 0.0f) {
      Input::injectKey(accelerator, true);
      frames(static_cast<int>(c.moving * 60.0f));
      Input::injectKey(accelerator, false);
      // The car must really be moving when the brake goes on. At rest the same press would count
      // as a fresh one and change direction, so the row would test the wrong thing.
      ASSERT_GT(std::abs(car->forwardSpeedKmh()), 4.0f);
    }
    if (c.trigger) Input::injectControllerAxis(ControllerAxis::TriggerLeft, 1.0f);
    else Input::injectKey(brake, true);
    // Long enough to stop, and to change direction if that is going to happen. The position is
    // taken after this, so the next 60 frames measure only creep under the held brake, not the
    // stopping distance.
    frames(180);
    const bool reversed = car->targetGear() != c.gear;
    const glm::vec3 at = car->body()->transform().position();
    frames(60);
    EXPECT_EQ(reversed, c.reverses) << "gear " << car->targetGear();
    if (!c.reverses) {
      EXPECT_LT(glm::length(car->body()->transform().position() - at), 0.01f) << "the held brake holds the car";
      EXPECT_LT(std::abs(car->forwardSpeedKmh()), 0.1f);
    }
    // Both brakes are released, whichever the row used, and the frames that follow let the next
    // row's press begin from nothing held.
    Input::injectControllerAxis(ControllerAxis::TriggerLeft, 0.0f);
    Input::injectKey(brake, false);
    frames(30);
    car->shiftTo(0);
    frames(30);
  }
}

} // namespace
