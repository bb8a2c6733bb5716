#pragma once
// Console commands of the interface: `tap OBJECT` and `ui`.
namespace app {

class Console;

/// Adds `tap` (press and release on a control's centre through the real hit
/// testing) and `ui` (the visible widget tree).
void addUiCommands(Console& console);

} // namespace app
