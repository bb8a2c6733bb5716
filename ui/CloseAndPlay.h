#pragma once
// The panel transition the menu and the course share: play "Close" on the
// first player, wait that clip's length in game time, hide its panel; then
// show the second player's panel and play its "Open". Either may be absent.
// Hiding disables the Panel; showing enables it and, if the panel's object
// was switched off, switches it on.
#include "engine/core/Sequence.h"

namespace engine {
class Animation;
class Behaviour;
}

/// The transition as a timed sequence (start it on the controller).
engine::Sequence CloseAndPlay(engine::Animation* anim1, engine::Animation* anim2);
/// Starts the transition on `owner` under the name "CloseAndPlay".
void startCloseAndPlay(engine::Behaviour& owner, engine::Animation* anim1, engine::Animation* anim2);
