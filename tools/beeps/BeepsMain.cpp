// beeps: the parking sensors' beeps in a recording of the game's sound
// (parking --record-sound FILE), one line each with the gap since the one
// before, then whether the gaps shortened as the car came nearer.
//   beeps FILE.wav
#include "tools/beeps/BeepTrack.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: beeps FILE.wav\n");
    return 2;
  }
  beeps::Recording rec;
  std::string error;
  if (!beeps::readWav(argv[1], rec, error)) {
    std::fprintf(stderr, "beeps: %s\n", error.c_str());
    return 1;
  }
  const auto sounds = beeps::findBeeps(rec);
  std::printf("%s: %.2f s at %d Hz, %zu sounds of the sensors\n", argv[1],
              static_cast<double>(rec.mono.size()) / rec.rate, rec.rate, sounds.size());
  double last = -1.0, lastGap = -1.0;
  int gaps = 0, shorter = 0;
  for (const auto& s : sounds) {
    if (s.tone) {
      std::printf("%8.3f s  %-5s tone for %.2f s\n", s.start, beeps::sideName(s.side), s.length);
      last = lastGap = -1.0;
      continue;
    }
    if (last < 0.0) {
      std::printf("%8.3f s  %-5s beep %3.0f ms\n", s.start, beeps::sideName(s.side), s.length * 1000.0);
    } else {
      const double gap = s.start - last;
      std::printf("%8.3f s  %-5s beep %3.0f ms  %.3f s after the last\n", s.start, beeps::sideName(s.side),
                  s.length * 1000.0, gap);
      if (lastGap > 0.0) {
        ++gaps;
        if (gap < lastGap - 0.004) ++shorter; // a measurement step's slack
      }
      lastGap = gap;
    }
    last = s.start;
  }
  std::printf("gaps shorter than the one before: %d of %d\n", shorter, gaps);
  return 0;
}
