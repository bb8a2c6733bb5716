#pragma once
// Console commands of the interface: `tap`, `hold`, `release`, `touch` and `ui`.
namespace app {

class Console;

/// Adds `tap` (press and release on a control's centre through the real hit
/// testing), `hold` / `release` (a finger kept on a control), `touch` (a
/// finger anywhere, in reference-layout units) and `ui` (the visible widget tree).
void addUiCommands(Console& console);

} // namespace app
