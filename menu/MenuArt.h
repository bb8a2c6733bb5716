#pragma once
// The menu's own pictures that are not toolkit icons: the other apps shown
// by the rotating more-games picture, with their store ids.
class ChooseMode;

namespace menu {
/// Fills moregamesTex and bundleId (same length, same order).
void addMoreGamesPictures(ChooseMode& menu);
} // namespace menu
