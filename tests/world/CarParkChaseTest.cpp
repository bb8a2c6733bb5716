// The chase camera in the car park itself, along scripted paths the courses
// use: up a ramp through its tunnel, along a pillar line with the view turned
// towards the pillars, the top view under a floor's ceiling, and turning away
// on the top deck so that a lamp post sweeps in beside the camera; and on the
// test ground: up its ramp onto the deck, and reversing up to its south wall; with
// real-time (uneven) frames, into a pillar and stopping dead, and the top view down a
// ramp onto its foot's landing; and scrubbing the rewind along the ramp. Every frame
// the camera must see the car's roof with nothing fixed between them (so it is
// never inside or behind a wall, pillar, ramp or ceiling), stay out of the car
// and off its roof, never be left behind and never jump: no step over kMaxStep
// (0.3 m) in a 1/60 s frame, and the car's own floor is drawn. The cut-away top view on floor 0, up a ramp, on
// the open deck and on the test ground: straight over the car at its full
// height, with nothing under its cut between them, and nothing cut under the
// open sky.
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/VehicleController.h"
#include "world/CarModels.h"
#include "world/CarPark.h"
#include "world/CarParkLayout.h"
#include "world/TestGround.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace world;
using namespace world::carpark;

constexpr float kMaxStep = 0.3f;
constexpr float kFrame = 1.0f / 60.0f;

struct Path {
  const char* name;
  /// Where the car is at time t (s), and its yaw.
  std::function<glm::vec4(float)> at;
  float seconds;
  vehicle::ChaseView angles; // pitch and extra angle; or the whole view when `whole`
  bool whole;
  bool testGround = false;
  /// The player car model (0..2); the course sets its camera 7 m + 0.3 m a model back and 2.9 m + 0.2 m up.
  int car = 1;
  /// A cut-away view under the open sky all the way: nothing may be cut.
  bool openSky = false;
  /// Uneven frame times, as real-time play has them (the car still moves in whole physics steps).
  bool uneven = false;
  /// After the drive, the rewind's scrub: the car put back along its path and forward again, a jump a
  /// frame with no game time passing.
  bool scrub = false;
  /// The camera never comes closer than this behind the car (m, along the ground), the way behind being clear.
  float keepsBack = 0.0f;
  /// The whole car is in the picture: both bumpers and the roof on the screen, each seen through nothing.
  bool framed = false;
};

/// Real-time frames: long and short ones, averaging about 1/60 s.
constexpr float kUnevenFrames[] = {1.0f / 60, 1.0f / 240, 1.0f / 30, 1.0f / 90, 1.0f / 45, 1.0f / 120, 1.0f / 40};

/// The top view as the course sets it now: straight down from 13.5 m, the storeys over the car cut away.
constexpr vehicle::ChaseView kCourseTop{.distance = 0, .height = 13.5f, .yawAngle = 270, .pitchAngle = 90, .cutAway = true};

/// The top view as the course sets it: straight down from 11 m, the storeys over the car cut away.
constexpr vehicle::ChaseView kCutAwayTop{.distance = 0, .height = 11, .yawAngle = 270, .pitchAngle = 90, .cutAway = true};

/// The ramp from floor 0 to 1 at 10 km/h, from the west landing to the east one.
glm::vec4 upTheRamp(float t) {
  const float x = -16.0f + 10.0f / 3.6f * t;
  float y = kFloorHeight[0];
  if (x > kRampStrip.x0) y = x < kRampStrip.x1 ? rampHeight(0, x) : kFloorHeight[1];
  return {std::min(x, 38.0f), y, kRampStrip.centerZ(), 90.0f};
}

/// The same, keeping to the lane 1.5 m from the strip's north wall (the car's left going up).
glm::vec4 upTheRampByTheWall(float t) {
  glm::vec4 p = upTheRamp(t);
  p.z = kRampStrip.z1 - 2.5f;
  return p;
}

/// North on a floor beside the pillar line x = -15 (on the top deck its lamp posts and bollards), at 15 km/h.
glm::vec4 alongThePillarsOn(int floor, float t) {
  return {kPillarX[0] + 2.4f, kFloorHeight[static_cast<size_t>(floor)], std::min(-36.0f + 15.0f / 3.6f * t, 20.0f),
          0.0f};
}
glm::vec4 alongThePillars(float t) { return alongThePillarsOn(0, t); }

/// The test ground's ramp, climbing south 2 m over 12 m onto the deck, at 10 km/h.
glm::vec4 upTheTestRamp(float t) {
  const float z = std::max(8.0f - 10.0f / 3.6f * t, -19.0f);
  const float y = z > 0.0f ? 0.0f : z > -12.0f ? -z / 6.0f : 2.0f;
  return {13.0f, y, z, 180.0f};
}

/// Reversing south at 5 km/h until the coupe's tail is 0.4 m from the south wall's face (z = -35).
glm::vec4 backToTheSouthWall(float t) { return {-20.0f, 0.0f, std::max(-26.0f - 5.0f / 3.6f * t, -32.55f), 0.0f}; }

/// On the top deck, west at 12 km/h past the lamp post at (33, 22.5), slowing to 6 km/h and turning right
/// towards the north-west: the view swings south onto the post close to the camera's end of the line.
glm::vec4 turningPastALampPost(float t) {
  constexpr float kFast = 3.3f, kSlow = 1.7f, kStraight = 2.0f;
  constexpr float kRate = glm::radians(15.0f), kTurn = glm::radians(40.0f);
  const float y = kFloorHeight[kFloors - 1];
  const glm::vec2 start{36.3f, 24.6f};
  if (t < kStraight) return {start.x - kFast * t, y, start.y, 270.0f};
  // A right-hand arc at the slow speed: the centre lies to the car's right.
  const float r = kSlow / kRate;
  const glm::vec2 p0{start.x - kFast * kStraight, start.y};
  const float h0 = glm::radians(270.0f);
  const glm::vec2 centre = p0 + r * glm::vec2(std::cos(h0), -std::sin(h0));
  const float h = h0 + std::min(kRate * (t - kStraight), kTurn);
  glm::vec2 p = centre + r * glm::vec2(-std::cos(h), std::sin(h));
  const float beyond = std::max(t - kStraight - kTurn / kRate, 0.0f) * kSlow;
  p += beyond * glm::vec2(std::sin(h), std::cos(h));
  return {p.x, y, p.y, glm::degrees(h)};
}

/// East along P1 at 15 km/h into the pillar at (17, 14.5), stopping dead with the bumper on its face.
glm::vec4 intoAPillar(float t) { return {std::min(9.0f + 15.0f / 3.6f * t, 14.8f), kFloorHeight[0], 14.5f, 90.0f}; }

/// Down the ramp from P2 to P1 at 12 km/h and on west across the landing at its foot, as SHOW ME drives 2-3.
glm::vec4 downTheRamp(float t) {
  const float x = std::max(kRampStrip.x1 + 2.0f - 12.0f / 3.6f * t, -14.0f);
  const float y = x < kRampStrip.x0 ? kFloorHeight[0] : x > kRampStrip.x1 ? kFloorHeight[1] : rampHeight(0, x);
  return {x, y, kRampStrip.centerZ(), 270.0f};
}

const Path kPaths[] = {
    {"up the ramp from floor 0 to floor 1", upTheRamp, 20.0f, {.pitchAngle = 20}, false},
    {"along the pillar line, the view turned towards it", alongThePillars, 14.0f,
     {.pitchAngle = 20, .viewAngle = 25}, false},
    {"top view on floor 0 under its ceiling", alongThePillars, 6.0f,
     {.distance = 0, .height = 5, .yawAngle = 270, .pitchAngle = 90}, true},
    {"test ground: up the ramp onto the deck", upTheTestRamp, 12.0f, {.pitchAngle = 20}, false, true},
    {"test ground: reversing up to the south wall", backToTheSouthWall, 8.0f, {.pitchAngle = 20}, false, true},
    {"top deck: turning away past a lamp post close behind the camera", turningPastALampPost, 7.0f,
     {.pitchAngle = 20}, false, false, 2},
    {"cut-away top view on floor 0 along the pillars", alongThePillars, 8.0f, kCutAwayTop, true, false, 2},
    {"cut-away top view up the ramp from floor 0 under the next ramp", upTheRamp, 20.0f, kCutAwayTop, true},
    {"cut-away top view on the top deck along the lamp posts", [](float t) { return alongThePillarsOn(3, t); }, 8.0f,
     kCutAwayTop, true, false, 1, true},
    {"cut-away top view on the test ground reversing up to the south wall", backToTheSouthWall, 8.0f, kCutAwayTop, true,
     true, 1, true},
    {"after a crash into a pillar, real-time frames", intoAPillar, 4.0f, {.pitchAngle = 20}, false, false, 1, false,
     true, false, 5.0f},
    {"cut-away top view down the ramp onto P1, real-time frames", downTheRamp, 14.0f, kCourseTop, true, false, 1,
     false, true},
    {"scrubbing the rewind up and down the ramp through its tunnel", upTheRamp, 9.0f, {.pitchAngle = 20}, false, false,
     1, false, false, true},
    // The front and side views in tight places, with real-time frames: the side view along the walled ramp
    // strip, the front view driving into the ramp's mouth and up through its tunnel, and the side view past the
    // top deck's lamp posts.
    {"side view up the ramp between its walls", upTheRamp, 20.0f, {.pitchAngle = 14, .viewAngle = 90}, false, false, 1,
     false, true, false, 0.0f, true},
    {"side view up the ramp, the wall close beside the camera", upTheRampByTheWall, 20.0f,
     {.pitchAngle = 14, .viewAngle = 270}, false, false, 2, false, true, false, 0.0f, true},
    {"front view into the ramp's mouth and up the ramp", upTheRamp, 20.0f, {.pitchAngle = 14, .viewAngle = 180}, false,
     false, 0, false, true, false, 0.0f, true},
    {"side view along the top deck's lamp posts", [](float t) { return alongThePillarsOn(3, t); }, 14.0f,
     {.pitchAngle = 14, .viewAngle = 90}, false, false, 1, false, true, false, 0.0f, true},
    {"side view turning past a lamp post on the top deck", turningPastALampPost, 7.0f,
     {.pitchAngle = 14, .viewAngle = 270}, false, false, 2, false, true, false, 0.0f, true},
};

class CarParkChase : public ::testing::TestWithParam<size_t> {};

TEST_P(CarParkChase, SeesTheCarThroughNothingAndNeverJumps) {
  const Path& path = kPaths[GetParam()];
  engine::Engine e;
  e.registerScene("CarPark", [&path](engine::Engine& en) {
    if (path.testGround)
      buildTestGround(en);
    else
      buildCarPark(en);
  });
  e.loadSceneNow("CarPark");
  e.step(kFrame);
  auto& carObject = e.createObject("My_Car");
  auto place = [&](float t) {
    const glm::vec4 p = path.at(t);
    carObject.transform().setPosition(glm::vec3(p));
    carObject.transform().setEulerAngles({0.0f, p.w, 0.0f});
  };
  place(0.0f);
  const CarModel model = buildPlayerCar(carObject, path.car);
  model.parts.controller->cameraConfig = {7.0f + 0.3f * static_cast<float>(path.car), 2.9f + 0.2f * static_cast<float>(path.car)};
  model.parts.body->setKinematic(true);
  const vehicle::CarSettings& s = model.parts.controller->settings();

  auto& rig = e.createObject("Main Camera");
  auto& chase = rig.addComponent<vehicle::ChaseCamera>();
  chase.setTarget(&carObject.transform());
  if (path.whole) {
    chase.setView(path.angles);
  } else {
    chase.setPitchAngle(path.angles.pitchAngle);
    chase.setViewAngle(path.angles.viewAngle);
  }
  const auto& physics = engine::PhysicsSystem::of(e);
  const engine::Camera* lens = chase.camera();
  const float roofHeight = s.bodyCenter.y + s.bodySize.y * 0.5f;
  glm::vec3 last{0.0f};
  float worst = 0.0f;
  int failures = 0;
  // Each frame: its length, and the time on the path the car stands at (the end of the last physics step).
  std::vector<std::pair<float, float>> frames;
  float clock = 0.0f;
  for (int i = 0; clock < path.seconds; ++i) {
    const float dt = path.uneven ? kUnevenFrames[static_cast<size_t>(i) % std::size(kUnevenFrames)] : kFrame;
    frames.emplace_back(dt, std::floor(clock * 60.0f + 1e-3f) / 60.0f);
    clock += dt;
  }
  if (path.scrub) // back to the start a quarter of a second a frame, then forward to the end
    for (int j = 1; j <= 2 * static_cast<int>(path.seconds * 4.0f); ++j) {
      const float back = static_cast<float>(std::min(j, 2 * static_cast<int>(path.seconds * 4.0f) - j)) * 0.25f;
      frames.emplace_back(0.0f, path.seconds - back);
    }
  for (int i = 0; i < static_cast<int>(frames.size()) && failures < 5; ++i) {
    const auto [dt, at] = frames[static_cast<size_t>(i)];
    place(at);
    e.step(dt);
    const glm::vec3 cam = rig.transform().position();
    const engine::Transform& car = carObject.transform();
    std::string wrong;
    if (i > 0 && dt > 0.0f) { // a scrub jumps the car, and the camera with it
      worst = std::max(worst, glm::length(cam - last));
      if (glm::length(cam - last) > kMaxStep * std::max(dt / kFrame, 1.0f))
        wrong = "jumped " + std::to_string(glm::length(cam - last)) + " m";
    }
    last = cam;
    const glm::vec3 local = glm::inverse(car.rotation()) * (cam - car.position()) - s.bodyCenter;
    if (glm::all(glm::lessThan(glm::abs(local), s.bodySize * 0.5f + 0.05f))) wrong = "inside the car";
    const glm::vec3 roof = car.position() + glm::vec3(0.0f, roofHeight + 0.1f, 0.0f);
    const float len = glm::length(cam - roof);
    // What a cut-away view cuts off is not drawn: only what is under the cut can hide the car.
    const float cut = lens->cutHeight;
    if (len > 0.05f)
      for (const engine::RaycastHit& h :
           physics.raycastAll(roof, (cam - roof) / len, len, engine::kAllLayers, engine::QueryTriggers::Ignore))
        if (h.gameObject && !h.rigidBody && h.point.y < cut && &h.gameObject->transform() != &car &&
            !h.gameObject->transform().isChildOf(car)) {
          wrong = "\"" + h.gameObject->name() + "\" between the car and the camera";
          break;
        }
    const float back = glm::length(glm::vec2(cam.x - car.position().x, cam.z - car.position().z));
    if (back < path.keepsBack) wrong = "came down onto the car";
    if (back > chase.distance() + 2.0f) wrong = "left behind " + std::to_string(back) + " m from the car";
    if (path.angles.cutAway) {
      // Straight over the car at its full height, the cut over the roof and the guide arrow.
      if (cam.y < car.position().y + path.angles.height - 0.05f) wrong = "held down under the top view's height";
      if (!(cut > car.position().y + roofHeight + 0.5f)) wrong = "cut at " + std::to_string(cut) + " m, into the car";
      if (path.openSky && std::isfinite(cut)) wrong = "cut at " + std::to_string(cut) + " m under the open sky";
    }
    // The car's own floor is drawn, whatever the camera's height (from the second frame: the culling
    // goes by where the camera stood when it ran, and the first frame puts the camera down).
    if (!path.testGround && i > 0)
      for (int k = 0; k < kFloors; ++k)
        if (std::abs(car.position().y - kFloorHeight[static_cast<size_t>(k)]) < 0.3f &&
            !e.find("CarPark_Floor" + std::to_string(k + 1))->getComponent<engine::MeshRenderer>()->enabled())
          wrong = "the car's own floor is not drawn";
    if (path.framed && i > 0) {
      // The body's eight corners inside the 1032 x 600 picture, and its middle seen through nothing.
      std::vector<std::pair<std::string, glm::vec3>> marks{{"middle", car.transformPoint(s.bodyCenter)}};
      for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner = s.bodyCenter + s.bodySize * 0.5f * glm::vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
        marks.emplace_back(std::string(k & 4 ? "front " : "rear ") + (k & 2 ? "top " : "bottom ") +
                               (k & 1 ? "left" : "right") + " corner",
                           car.transformPoint(corner));
      }
      for (const auto& [what, p] : marks) {
        const glm::vec3 px = lens->worldToScreenPoint(p, 1032, 600);
        if (px.z <= 0.0f || px.x < 0.0f || px.x > 1032.0f || px.y < 0.0f || px.y > 600.0f) {
          wrong = "the " + what + " off the screen";
          break;
        }
        if (what != "middle") continue;
        const float d = glm::length(p - cam);
        for (const engine::RaycastHit& h :
             physics.raycastAll(cam, (p - cam) / d, d * 0.9f, engine::kAllLayers, engine::QueryTriggers::Ignore))
          if (h.gameObject && !h.rigidBody && &h.gameObject->transform() != &car &&
              !h.gameObject->transform().isChildOf(car)) {
            wrong = "\"" + h.gameObject->name() + "\" in front of the " + what;
            break;
          }
        if (!wrong.empty()) break;
      }
    }
    if (!wrong.empty()) {
      ADD_FAILURE() << path.name << ", frame " << i << ": " << wrong << ", camera (" << cam.x << ", " << cam.y << ", "
                    << cam.z << ")";
      ++failures;
    }
  }
  std::printf("[ car park chase ] %s: largest step %.3f m\n", path.name, worst);
}

INSTANTIATE_TEST_SUITE_P(Paths, CarParkChase, ::testing::Range<size_t>(0, std::size(kPaths)));

} // namespace
