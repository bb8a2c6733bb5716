#pragma once
// The menu's own pictures that are not toolkit icons: the other apps shown
// by the rotating more-games picture, with their store ids.
#include <memory>

class ChooseMode;

namespace engine {
class Texture;
}

namespace menu {
/// The menu's backdrop: a car park at dusk, out of focus.
std::shared_ptr<engine::Texture> backdropTexture();
/// The share button's picture (the toolkit has no share icon).
std::shared_ptr<engine::Texture> shareIconTexture();
/// Fills moregamesTex and bundleId (same length, same order).
void addMoreGamesPictures(ChooseMode& menu);
/// Paints the pictures above ahead of the first menu, safely from any thread:
/// the game starts this on another core while its window opens and the menu
/// finds them ready. Later menus paint their own.
void paintMenuArt();
} // namespace menu
