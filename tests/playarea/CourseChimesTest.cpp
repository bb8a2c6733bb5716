// The course's ding for a marker passed and chime for a win, heard only while
// sound effects are on.
#include "CourseFixture.h"

#include "engine/audio/AudioSource.h"
#include "playarea/CourseChimes.h"

#include <gtest/gtest.h>

namespace {

TEST(CourseChimes, AMarkerDingsAndAWinChimesOnceWhileSoundEffectsAreOn) {
  for (int soundEffects : {1, 0}) {
    Course f;
    f.e.prefs().setInt("SoundImage1", soundEffects);
    f.start();
    CourseChimes& chimes = *f.e.findObjectOfType<CourseChimes>(true);
    f.pa().EnableDisable();
    f.frames(2);
    EXPECT_EQ(chimes.markerSound->playCount(), soundEffects) << soundEffects;
    f.pa().GameWinMethod();
    f.seconds(1.0);
    EXPECT_EQ(chimes.winSound->playCount(), soundEffects) << soundEffects;
    EXPECT_EQ(chimes.markerSound->playCount(), soundEffects) << soundEffects;
  }
}

} // namespace
