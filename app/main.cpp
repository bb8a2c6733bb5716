// The game's entry point: parses the command line, opens the save, builds
// the engine and runs the first scene, headless or in a window.
#include "app/Console.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/DataDir.h"
#include "engine/store/PreferenceStore.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  std::string error;
  auto options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "parking: " << error << "\n" << app::usageText();
    return 2;
  }
  if (options->help) {
    std::cout << app::usageText();
    return 0;
  }
  if (options->verbose) engine::setLogLevel(engine::LogLevel::Debug);

  const std::string prefsPath = options->prefsFile.empty() ? engine::defaultPrefsPath() : options->prefsFile;
  const std::string dataDir = std::filesystem::path(prefsPath).parent_path().string();

  engine::Engine engine;
  engine.setPrefs(std::make_unique<engine::PreferenceStore>(prefsPath));
  app::addGameSystems(engine, *options, dataDir.empty() ? "." : dataDir);
  app::registerGame(engine);

  const std::string first = options->scene.empty() ? app::kFirstScene : options->scene;
  if (!engine.hasScene(first)) {
    std::cerr << "parking: unknown scene " << first << "\n";
    return 2;
  }
  engine.loadSceneNow(first);

  app::Console console(engine, [&engine] { engine.step(app::Console::kFrame); });
  app::addGameCommands(console);

  if (!options->execFile.empty()) {
    if (options->execFile == "-") return console.runScript(std::cin, std::cout);
    std::ifstream script(options->execFile);
    if (!script) {
      std::cerr << "parking: cannot read " << options->execFile << "\n";
      return 2;
    }
    return console.runScript(script, std::cout);
  }
  // No window yet: run the requested number of frames headless.
  console.runFrames(options->frames >= 0 ? options->frames : 600);
  return 0;
}
