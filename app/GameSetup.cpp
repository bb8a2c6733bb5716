/*
 * Assembles the game on top of the engine: stored-value limits, member bindings and scenes in one
 * step, services, interface and sound in another, and the console commands in a third. Two orders
 * matter here: the interface system comes after the service systems, and command groups that widen
 * a command come after the group that first adds it.
 */
#include "app/GameSetup.h"

#include "app/AutopilotCommands.h"
#include "app/Console.h"
#include "app/CourseCommands.h"
#include "app/DriveCommands.h"
#include "app/Options.h"
#include "app/PlayCommands.h"
#include "app/ServiceCommands.h"
#include "app/UiCommands.h"
#include "app/WorldCommands.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "flow/Loading.h"
#include "flow/LoadingScene.h"
#include "menu/AidSettings.h"
#include "menu/ChooseMode.h"
#include "menu/ChooseModeScene.h"
#include "playarea/ParkingCityScene.h"
#include "playarea/ChaseOrbit.h"
#include "playarea/RearCamera.h"
#include "playarea/TopViewHeading.h"
#include "playarea/CourseCard.h"
#include "playarea/FirstPlayHints.h"
#include "playarea/ParkingSensorDisplay.h"
#include "playarea/TestGroundScene.h"
#include "playarea/PlayArea.h"
#include "playarea/TimeKeeper.h"
#include "playarea/TimeKeeper_AI.h"
#include "services/AnalyticsService.h"
#include "services/GoogleMobileAdsDemoScript.h"
#include "services/ServiceSystems.h"
#include "ui/BGSound.h"
#include "vehicle/VehicleInput.h"
#include "world/AICarDriving.h"
#include "world/CarCamera.h"
#include "world/CarCollision.h"
#include "state/StoredRanges.h"

#include <mutex>

namespace app {

// May be called for several engines: the bindings are registered once per process, while the
// scenes are registered on each engine passed in.
void registerGame(engine::Engine& engine) {
  // Every stored number is read into the range the game gives it meaning in.
  state::limitStoredValues();
  static std::once_flag bindings;
  std::call_once(bindings, [] {
    Loading::registerBindings();
    GoogleMobileAdsDemoScript::registerBindings();
    BGSound::registerBindings();
    ChooseMode::registerBindings();
    AICarDriving::registerBindings();
    vehicle::VehicleInput::registerBindings();
    PlayArea::registerBindings();
    TimeKeeper::registerBindings();
    TimeKeeper_AI::registerBindings();
    CarCamera::registerBindings();
    ParkingSensorDisplay::registerBindings();
    AidSettings::registerBindings();
    CourseCard::registerBindings();
    ChaseOrbit::registerBindings();
    RearCamera::registerBindings();
    TopViewHeading::registerBindings();
    FirstPlayHints::registerBindings();
    CarCollision::registerBindings();
  });
  // The builders are handed over, not called, so no scene is built here. These names are what the
  // console's load command accepts, as in "load ParkingCity".
  engine.registerScene("ChooseMode", menu::buildChooseModeScene);
  engine.registerScene("Loading", flow::buildLoadingScene);
  engine.registerScene("ParkingCity", play::buildParkingCityScene);
  engine.registerScene("ParkingCityFixture", play::buildParkingCityFixtureScene);
  engine.registerScene("TestGround", play::buildTestGroundScene);
}

void addGameSystems(engine::Engine& engine, const Options& options, const std::string& dataDir) {
  // The fields are filled by position, so this list must keep the order in which the struct
  // declares them.
  services::addServiceSystems(engine, {options.configFile, options.clock, options.headless, dataDir});
  // The interface reads this frame's touches in its first step: add it after the input system.
  engine.addSystem(std::make_unique<engine::UiSystem>());
  using Device = engine::AudioSystem::Device;
  // Recording wins over headless: a headless run with a sound file still uses the Record device,
  // and only one without it gets None.
  const Device device = !options.recordSound.empty() ? Device::Record : options.headless ? Device::None : Device::Default;
  // The file name is empty for the other two devices.
  engine.addSystem(std::make_unique<engine::AudioSystem>(device, options.recordSound));
}

} // namespace app

namespace app {

// Console::add replaces a command of the same name, so the last group to add it wins. A group that
// widens a command has to fetch the earlier handler first, and Console::handler returns an empty
// one if that command is not there yet. Moving the core group down would overwrite the widened
// `get` with the plain one.
void addGameCommands(Console& console) {
  addCoreCommands(console);
  addDriveCommands(console);
  addServiceCommands(console);
  addUiCommands(console);
  addWorldCommands(console); // after the core: it widens `get`
  addAutopilotCommands(console);
  addPlayCommands(console);  // after the world's: it widens `get` again
  addCourseCommands(console);
}

} // namespace app
