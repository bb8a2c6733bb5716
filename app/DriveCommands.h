#pragma once

namespace app {

class Console;

/// drive, gear, teleport and pose: the player car "My_Car" from a script.
void addDriveCommands(Console& console);

} // namespace app
