#include "playarea/ParkingCityScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "playarea/LeftHandedLayout.h"
#include "state/PlayerPrefs.h"
#include "state/PrefKeys.h"
#include "ui/BGSound.h"
#include "ui/GraphicsQuality.h"
#include "ui/ScaleRawimage.h"
#include "vehicle/CarSound.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/CrashShake.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleInput.h"
#include "vehicle/controls/ControlLayout.h"
#include "vehicle/controls/InCarCamera.h"
#include "world/AICarDriving.h"
#include "world/CarPark.h"
#include "world/CarParkBuild.h"
#include "world/CarModels.h"
#include "world/CourseBuilder.h"
#include "world/ClearSight.h"
#include "world/RouteGizmo.h"
#include "world/StartCar.h"
#include "world/TestGround.h"
#include "world/TrafficCar.h"
#include "playarea/ControlsStepAside.h"
#include "playarea/CourseComposition.h"
#include "playarea/CourseInterface.h"
#include "playarea/DrivingAids.h"
#include "playarea/FixtureCourse.h"
#include "playarea/LevelChoice.h"
#include "playarea/PlayerControls.h"
#include "playarea/CourseScene.h"
#include "world/StartSpots.h"

#include <string>
#include <vector>

namespace play {
namespace {

glm::quat yawOnly(float degrees) { return engine::Transform::quatFromEuler({0.0f, degrees, 0.0f}); }

// The three player car models, only the one the level chose active and named "My_Car".
engine::GameObject* playerCars(engine::Engine& e, glm::vec3 start, float yaw, int chosen,
                               std::vector<engine::GameObject*>& all) {
  engine::GameObject* mine = nullptr;
  for (int i = 0; i < world::kPlayerCarModels; ++i) {
    auto& car = e.createObject(i == chosen ? "My_Car" : "Car_" + std::to_string(i));
    car.setTag("Player");
    car.transform().setPosition(start);
    car.transform().setRotation(yawOnly(yaw));
    const auto model = world::buildPlayerCar(car, i);
    if (model.parts.controller) {
      model.parts.controller->controlScheme = e.prefs().getInt(state::kController);
      model.parts.controller->setSemiAutomaticGear(true);
      // Far and high enough that the whole car and the road ahead show on a phone.
      model.parts.controller->cameraConfig = {7.0f + 0.3f * static_cast<float>(i), 2.9f + 0.2f * static_cast<float>(i)};
    }
    all.push_back(&car);
    car.addComponent<vehicle::VehicleInput>();
    car.addComponent<vehicle::CarSound>();
    car.addComponent<vehicle::CrashShake>();
    vehicle::addInCarCamera(car, world::driverEye(i));
    if (i == chosen)
      mine = &car;
    else
      car.setActive(false);
  }
  return mine;
}

// The test ground's own traffic: one car loops round the ground from the start; the other waits on the
// crossing street until the player drives into the start trigger.
void testGroundTraffic(engine::Engine& engine, const world::TestGroundLayout& layout) {
  auto& loop =
      world::makeTrafficCar(engine, "TrafficCar_Loop", 0, layout.loopCarStart, layout.loopCarYaw, layout.loopRoute);
  loop.CurrentLoop = Loop::Yes;
  loop.IsRunnable = true;
  auto& crossing = world::makeTrafficCar(engine, "TrafficCar_Crossing", 2, layout.crossingCarStart,
                                         layout.crossingCarYaw, layout.crossingRoute);
  crossing.CurrentLoop = Loop::No;

  auto& trigger = engine.createObject("StartCar");
  trigger.transform().setPosition(layout.startTriggerCenter);
  trigger.addComponent<engine::BoxCollider>(layout.startTriggerSize).setTrigger(true);
  trigger.addComponent<StartCar>().AICar = &crossing;

  layout.loopRoute->gameObject().addComponent<RouteGizmo>();
  layout.crossingRoute->gameObject().addComponent<RouteGizmo>();
}

} // namespace

void buildCourseScene(engine::Engine& engine, CourseGround ground, bool fixture) {
  // Read once: a stored mode or level that names no course is repaired before the car is chosen from it.
  const state::Attempt attempt = storedAttempt(engine.prefs());
  // The test course comes first, so its groups are the ones found by name.
  if (fixture) buildFixtureCourse(engine);
  glm::vec3 start{0.0f};
  float yaw = 0.0f;
  if (ground == CourseGround::TestGround) {
    const world::TestGroundLayout layout = world::buildTestGround(engine);
    start = layout.playerStart;
    yaw = layout.playerYaw;
    testGroundTraffic(engine, layout);
  } else {
    world::buildCarPark(engine);
    // The thirty courses' groups, all asleep until the level controller wakes its pair.
    world::buildShippedCourses(engine);
    // The car set-up puts the car on its level's spot at start; until then it waits there already.
    const auto& spot = world::kStartSpots[static_cast<size_t>(attempt.course())];
    start = {spot.x, spot.y, spot.z};
    yaw = spot.yaw;
  }

  auto& sun = engine.createObject("Directional Light");
  // The car park's baked light reckons with the sun standing here.
  sun.transform().setEulerAngles(world::carpark::kSunEulerDegrees);
  sun.addComponent<engine::Light>();

  std::vector<engine::GameObject*> cars;
  engine::GameObject* mine = playerCars(engine, start, yaw, attempt.car, cars);

  auto& camera = engine.createObject("Main Camera");
  camera.setTag("MainCamera");
  // The chase camera's own view, made here so the lens and fog suit the test ground.
  auto& viewObject = engine.createObject(vehicle::ChaseCamera::kViewName, &camera.transform());
  auto& view = viewObject.addComponent<engine::Camera>();
  view.fieldOfView = 55.0f;
  view.fogStart = 45.0f;
  view.fogEnd = 140.0f;
  auto& chase = camera.addComponent<vehicle::ChaseCamera>();
  chase.setReducedMotion(state::reducedMotion(engine.prefs()));
  if (mine) {
    // Start behind the car rather than swinging in from the origin.
    const glm::vec3 car = mine->transform().position();
    camera.transform().setPosition(car + mine->transform().forward() * -6.5f + glm::vec3(0, 2.6f, 0));
    chase.setTarget(&mine->transform());
    chase.snap();
  }
  camera.addComponent<ClearSight>();
  // The game keeps one listener, on the sound keeper the menu made, and hears from the
  // screen's camera wherever the listener sits. Started straight into this scene there
  // is no keeper, so the camera holds the listener.
  if (engine::AudioSystem::listenerCount(engine) == 0) camera.addComponent<engine::AudioListener>();

  auto& canvas = engine.createObject("Canvas");
  canvas.addComponent<engine::Canvas>();
  course::applyPlayerControls(
      engine.prefs(),
      vehicle::buildControlLayout(canvas, vehicle::controlSchemeFromIndex(engine.prefs().getInt(state::kController)),
                                  state::leftHanded(engine.prefs())));
  // The pedals' pictures give under the thumb.
  for (const char* face : {vehicle::layout::kGasFace, vehicle::layout::kBrakeFace})
    if (engine::GameObject* o = engine.findIncludingInactive(face)) o->addComponent<ScaleRawimage>();

  // Until the real courses are in the scene, mode 1 level 1 is played on the test course.
  if (!engine.findIncludingInactive("AllCheckPoint0")) buildFixtureCourse(engine, ground == CourseGround::TestGround);

  // The level's controller, recorders, contacts and car set-up, once every car and course is in place.
  const CourseLogic logic = composeCourse(engine, camera, cars, mine, attempt);
  course::buildCourseInterface(engine, *logic.playArea, *logic.carCamera, logic.carCollision);
  course::buildDrivingAids(engine, *logic.playArea, ground == CourseGround::CarPark && !fixture);
  if (state::leftHanded(engine.prefs())) course::mirrorCourseInterface(engine);
  applyGraphicsQuality(engine);
  BGSound::applyVolumes(engine.prefs());
  // After the camera in the frame: the controls give way to where it shows the target now.
  canvas.addComponent<ControlsStepAside>();
}

void buildParkingCityScene(engine::Engine& engine) { buildCourseScene(engine, CourseGround::CarPark, false); }

void buildParkingCityFixtureScene(engine::Engine& engine) {
  buildCourseScene(engine, CourseGround::TestGround, true);
}

} // namespace play
