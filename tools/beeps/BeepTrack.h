#pragma once
// Finds the parking sensors' beeps in a recording of the game's sound: the
// rear sensors beep at 1000 Hz, the front ones at 1450 Hz, over the engine,
// the tyres and whatever else plays. Each 5 ms step measures the power at the
// two pitches against the power just beside them; a pitch that stands well
// clear of its neighbours and of the quiet is sounding. A run as long as a
// beep and as loud at its end as at its start is a beep (a chime's note of
// the same pitch dies away); a longer one is the steady tone.
#include <string>
#include <vector>

namespace beeps {

struct Recording {
  int rate = 0;
  std::vector<float> mono; ///< the channels mixed, -1..1
};

/// Reads a WAV file of 16-bit or 32-bit float samples (plain or extensible header); false with `error` set if not.
bool readWav(const std::string& path, Recording& out, std::string& error);

enum class Side { Rear, Front };

struct Sound {
  double start = 0.0;  ///< s from the start of the recording
  double length = 0.0; ///< s
  Side side = Side::Rear;
  bool tone = false;   ///< longer than a beep: the steady tone
};

/// Every beep and tone in the recording, in order.
std::vector<Sound> findBeeps(const Recording& r);

/// "rear" or "front".
const char* sideName(Side s);

} // namespace beeps
