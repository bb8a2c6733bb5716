#pragma once

namespace app {

class Console;

/// autopilot plan|on|off|state: the course's autopilot from a script.
void addAutopilotCommands(Console& console);

} // namespace app
