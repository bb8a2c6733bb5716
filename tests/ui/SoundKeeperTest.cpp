// The sound keeper across scene changes, on the real menu and loading scenes.
#include "app/GameSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "ui/BGSound.h"
#include "playarea/PlayArea.h"

#include <gtest/gtest.h>

namespace {

// Each fixture test begins with the menu scene loaded and two frames stepped, so the sound keeper
// is live before the first assertion. The tests then change scenes, play the click or hand the
// audio listener between objects, and step frames before counting what is left. They share the
// engine and its objects, and the keeper is reached both through its static instance and by its
// object name. The last test stands apart on a bare engine without any keeper.
struct SoundKeeperTest : ::testing::Test {
  engine::Engine e;
  void SetUp() override {
    app::registerGame(e);
    e.loadSceneNow("ChooseMode");
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(1.0 / 60);
  }
  // Counts by object name rather than through BGSound::Instance(), which can show only one copy.
  // Objects already marked destroyed may still be in the list, so they are skipped.
  int keepers() const {
    int n = 0;
    for (engine::GameObject* o : e.objects())
      if (!o->isDestroyed() && o->name() == "ForSound") ++n;
    return n;
  }
  void visit(const char* scene, int frameCount) {
    e.loadScene(scene);
    frames(frameCount);
  }
};

TEST_F(SoundKeeperTest, OneKeeperOneListenerAndTheSameMusicAfterComingBackToTheMenu) {
  BGSound* live = BGSound::Instance();
  ASSERT_NE(live, nullptr);
  ASSERT_NE(live->BG_Sound, nullptr);
  EXPECT_TRUE(live->BG_Sound->isPlaying()); // the first menu visit turns music on
  EXPECT_EQ(engine::AudioSystem::listenerCount(e), 1);
  // Baseline for the last check: coming back to the menu may start the music once more, but not
  // repeatedly.
  const int musicStarts = live->BG_Sound->playCount();

  visit("Loading", 30); // the music goes on through the loading screen
  EXPECT_EQ(BGSound::Instance(), live);
  EXPECT_TRUE(live->BG_Sound->isPlaying());
  visit("ChooseMode", 3); // the scene's own copy destroys itself at once
  EXPECT_EQ(BGSound::Instance(), live);
  EXPECT_EQ(keepers(), 1);
  EXPECT_EQ(engine::AudioSystem::listenerCount(e), 1);
  EXPECT_TRUE(live->BG_Sound->isPlaying());
  EXPECT_LE(live->BG_Sound->playCount(), musicStarts + 1);
}

TEST_F(SoundKeeperTest, ClickOnlyWhileSoundEffectsAreOn) {
  BGSound* live = BGSound::Instance();
  ASSERT_NE(live, nullptr);
  const int before = live->BT_Sound->playCount();
  // Both values are written explicitly, so the result does not hang on a stored default. The same
  // call adds nothing at 0 and exactly one play at 1, which shows the preference is consulted at
  // the time of the click.
  e.prefs().setInt("SoundImage1", 0);
  BTPlay(e);
  EXPECT_EQ(live->BT_Sound->playCount(), before);
  e.prefs().setInt("SoundImage1", 1);
  BTPlay(e);
  EXPECT_EQ(live->BT_Sound->playCount(), before + 1);
}

// However the course is left (its own button, or another scene loaded over it as the back key and the
// storm do), the keeper's listener is the only one, in every frame.
TEST_F(SoundKeeperTest, OneListenerOnTheKeeperInEveryFrameThroughACourseAndBackHoweverItIsLeft) {
  e.prefs().setInt("CourseCard", 0);
  const auto framesWithoutOne = [&](int n) {
    int bad = 0;
    for (int i = 0; i < n; ++i) {
      frames(1);
      const engine::GameObject* keeper = e.find("ForSound");
      if (engine::AudioSystem::listenerCount(e) != 1 || !keeper || !keeper->getComponent<engine::AudioListener>())
        ++bad;
    }
    return bad;
  };
  struct Leave {
    const char* how;
    void (*leave)(engine::Engine&);
  };
  const Leave ways[] = {
      {"the pause panel's home button", [](engine::Engine&) { PlayArea::instance->HomeClick(); }},
      {"the menu loaded over the course", [](engine::Engine& en) { en.loadSceneNow("ChooseMode"); }},
      {"the course loaded again over itself", [](engine::Engine& en) { en.loadSceneNow("Loading"); }},
  };
  for (const Leave& w : ways) {
    e.loadScene("Loading");
    int bad = framesWithoutOne(300);
    ASSERT_EQ(e.activeSceneName(), "ParkingCity") << w.how;
    ASSERT_NE(PlayArea::instance, nullptr);
    w.leave(e);
    bad += framesWithoutOne(30);
    EXPECT_EQ(bad, 0) << w.how;
    if (e.activeSceneName() != "ChooseMode") e.loadSceneNow("ChooseMode");
    frames(2);
  }
}

} // namespace
