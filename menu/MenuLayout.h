#pragma once
// The parts of the scene "ChooseMode", each built as its own top-level layer
// (layers draw and catch presses by their sort order), wired into the controller.
#include <glm/glm.hpp>

class ChooseMode;

namespace engine {
class Engine;
}

namespace menu {

/// Draw order of the menu's layers (higher on top).
namespace layer {
inline constexpr int kBackground = 0;
inline constexpr int kSide = 5;
inline constexpr int kSelection = 10;
inline constexpr int kPoster = 15;
inline constexpr int kSettings = 20;
inline constexpr int kNotice = 25;
inline constexpr int kExit = 30;
} // namespace layer

void buildBackground(engine::Engine& e);
void buildModePanel(engine::Engine& e, ChooseMode& menu);
void buildSubModePanel(engine::Engine& e, ChooseMode& menu);
void buildLevelPanel(engine::Engine& e, ChooseMode& menu);
/// The clip on each level's lock ("LevelLocks0".."LevelLocks9") that shakes its padlock.
inline constexpr const char* kLockShake = "Shake";
void buildSidePanel(engine::Engine& e, ChooseMode& menu);
void buildSettingsPanel(engine::Engine& e, ChooseMode& menu);
void buildExitDialog(engine::Engine& e, ChooseMode& menu);
void buildNotices(engine::Engine& e, ChooseMode& menu);
void buildPoster(engine::Engine& e, ChooseMode& menu);

} // namespace menu
