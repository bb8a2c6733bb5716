#pragma once
// The device back key as the menu reads it each frame.
namespace menu {
/// True in the frame in which the back key (Escape on desktop) went down.
bool backKeyWentDown();
/// Presses the back key for the next read (tests; the console's stand-in).
void pressBackKeyForTests();
} // namespace menu
