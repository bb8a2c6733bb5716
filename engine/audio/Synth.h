#pragma once
// The game's sounds, made from sine waves and noise.
#include "engine/audio/AudioClip.h"

namespace engine::synth {

constexpr int kRate = 22050;

/// "click": a short soft tick for buttons, 45 ms.
AudioClip click();
/// "music_menu": a calm 16-second loop (four chords with a light melody), seamless.
AudioClip menuMusic();
/// "engine": a one-second engine hum loop; its pitch follows the revs.
AudioClip engineHum();
/// "skid": a tyre squeal loop, 0.5 s.
AudioClip tyreSqueal();
/// "crash": a dull thud with a crunch, 0.6 s.
AudioClip crashThud();
/// "win": a rising bell chime, 1.4 s.
AudioClip winChime();
/// "marker": a short bright two-note ding for a marker passed, 0.4 s.
AudioClip markerDing();

} // namespace engine::synth
