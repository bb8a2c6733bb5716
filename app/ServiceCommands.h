#pragma once
// Console commands of the outside services: network wait, links, ads, apppause.

namespace app {

class Console;

void addServiceCommands(Console& console);

} // namespace app
