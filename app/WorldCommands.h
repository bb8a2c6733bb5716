#pragma once
namespace app {
class Console;
/// `get AICarDriving.member OBJECT` (one named traffic car; other `get` forms as before) and `route on|off`.
void addWorldCommands(Console& console);
} // namespace app
