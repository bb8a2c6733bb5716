#pragma once
namespace app {
class Console;
/// The course's console commands: `get TimeKeeper_AI.MEMBER OBJECT` and `slider OBJECT VALUE`.
void addPlayCommands(Console& console);
} // namespace app
