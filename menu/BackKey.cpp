/*
 * Holds one flag that a press sets and the next read clears.
 */
#include "menu/BackKey.h"

namespace menu {
namespace {
bool g_pressed = false;
}

bool backKeyWentDown() {
  const bool pressed = g_pressed;
  g_pressed = false;
  return pressed;
}

void pressBackKeyForTests() { g_pressed = true; }

} // namespace menu
