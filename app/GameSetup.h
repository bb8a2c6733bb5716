#pragma once
// What the game adds to the engine: its scenes, the controllers' button
// operations and console members, and the game's systems.
#include <string>

namespace engine {
class Engine;
}

namespace app {

struct Options;
class Console;

/// The scene the game opens first.
inline constexpr const char* kFirstScene = "ChooseMode";

/// Registers every scene and every controller's operations and members (once per process for the bindings).
void registerGame(engine::Engine& engine);
/// Adds the game's systems (analytics with its sinks, ...) for a run with these options.
void addGameSystems(engine::Engine& engine, const Options& options, const std::string& dataDir);

/// Adds every console command of the game (each area adds its own here).
void addGameCommands(Console& console);

} // namespace app
