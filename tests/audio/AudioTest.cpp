/*
 * Checks sound at three levels: the clip library, the clock of a single source, and the audio
 * system run by a whole engine. The source tests add no audio system and move time on by calling
 * advance() themselves, so they need no sound device. The system tests step the engine instead,
 * once with no device asked for and once with the default one. Listener volume is static and
 * outlives a test, so a test that changes it has to put it back.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(AudioClips, TheGameSoundsExistWithTheirLengthsAndAreNotSilent) {
  engine::AudioClips::addGameSounds();
  struct Case {
    const char* name;
    float seconds;
  };
  const Case cases[] = {{"click", 0.045f}, {"music_menu", 16.0f}, {"engine", 1.0f},
                        {"skid", 0.5f},    {"crash", 0.6f},       {"win", 1.4f}, {"marker", 0.4f}};
  for (const Case& c : cases) {
    const engine::AudioClip* clip = engine::AudioClips::find(c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_NEAR(clip->length(), c.seconds, 1e-3f) << c.name;
    int peak = 0;
    // The peak is taken over absolute values, so a loud negative swing counts as much as a
    // positive one.
    for (auto s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000) << c.name;
  }
  // The loops join without a jump.
  for (const char* loop : {"music_menu", "engine"}) {
    // The pointer needs no check here: both names are among the cases above, where a missing clip
    // already ends the test. A repeat goes from the last sample straight to the first, so only
    // that pair is compared.
    const auto& s = engine::AudioClips::find(loop)->samples;
    EXPECT_LT(std::abs(static_cast<int>(s.back()) - static_cast<int>(s.front())), 3000) << loop;
  }
  EXPECT_EQ(engine::AudioClips::find("nothing"), nullptr);
  EXPECT_FLOAT_EQ(engine::AudioClips::length("nothing"), 0.0f);
}

TEST(AudioSourceState, AOneShotEndsAfterItsClipALoopGoesOnAndPitchSpeedsItUp) {
  engine::AudioClips::addGameSounds();
  engine::Engine e;
  engine::GameObject& o = e.createObject("Sounds");
  auto& once = o.addComponent<engine::AudioSource>("crash");
  auto& loop = o.addComponent<engine::AudioSource>("engine");
  auto& fast = o.addComponent<engine::AudioSource>("crash");
  auto& unknown = o.addComponent<engine::AudioSource>("no_such_clip");
  loop.setLoop(true);
  fast.setPitch(2.0f);
  for (auto* s : {&once, &loop, &fast, &unknown}) s->play();
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i)
      for (auto* s : {&once, &loop, &fast, &unknown}) s->advance(1.0f / 60);
  };
  // At pitch 2 the fast source has used 0.5 s of its 0.6 s clip.
  run(15); // 0.25 s
  EXPECT_TRUE(fast.isPlaying());
  // After 25 frames the fast source would be at 0.83 s, past its end, while the one at normal
  // pitch is at 0.42 s.
  run(10); // 0.42 s
  EXPECT_TRUE(once.isPlaying());
  EXPECT_FALSE(fast.isPlaying());
  run(65); // 1.5 s
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(loop.isPlaying());
  // The loop clip lasts 1 s, so 1.5 s of play wraps round to 0.5 s.
  EXPECT_NEAR(loop.time(), 0.5f, 0.02f);
  // A clip that isn't found has length 0, yet its source must not end at once: it plays on until
  // stopped.
  EXPECT_TRUE(unknown.isPlaying());
  loop.stop();
  EXPECT_FALSE(loop.isPlaying());
  EXPECT_EQ(once.playCount(), 1);
}

TEST(AudioSourceState, VolumeAndPitchStayInRange) {
  engine::Engine e;
  auto& s = e.createObject("S").addComponent<engine::AudioSource>("click");
  // NaN has its own case because it compares false with everything, so an ordinary clamp would let
  // it through.
  const std::pair<float, float> volumes[] = {{-1, 0}, {0.4f, 0.4f}, {3, 1}, {std::nanf(""), 0}};
  for (auto [in, out] : volumes) {
    s.setVolume(in);
    EXPECT_FLOAT_EQ(s.volume(), out);
  }
  s.setPitch(0.0f);
  EXPECT_FLOAT_EQ(s.pitch(), 0.1f);
  s.setPitch(10.0f);
  EXPECT_FLOAT_EQ(s.pitch(), 4.0f);
  engine::AudioListener::setVolume(7);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  engine::AudioListener::setVolume(0);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  // Back to full volume, or tests run later in the same process would start muted.
  engine::AudioListener::setVolume(1);
}

struct AudioSystemTest : ::testing::TestWithParam<engine::AudioSystem::Device> {
  engine::Engine e;
  // Not owned: the engine holds the system, and SetUp sets this before each test body.
  engine::AudioSystem* audio = nullptr;
  void SetUp() override { audio = &e.addSystem(std::make_unique<engine::AudioSystem>(GetParam())); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(kFrame);
  }
};

TEST_P(AudioSystemTest, SoundsPlayInRealTimeEvenWhilePausedAndStopWithTheirObject) {
  engine::GameObject& o = e.createObject("ForSound");
  o.addComponent<engine::AudioListener>();
  auto& click = o.addComponent<engine::AudioSource>("click");
  auto& music = o.addComponent<engine::AudioSource>("music_menu");
  music.setLoop(true);
  click.play();
  music.play();
  e.time().setTimeScale(0.0f); // the paused course: sounds keep their own clock
  frames(1);
  // The default device may be missing on the machine, so voices are counted only when one really
  // opened.
  if (audio->hasDevice()) {
    EXPECT_EQ(audio->voiceCount(), 2u);
  }
  // Six frames in all make 0.1 s, past the 0.045 s click; the music is looping and goes on.
  frames(5);
  EXPECT_FALSE(click.isPlaying());
  EXPECT_TRUE(music.isPlaying());
  o.setActive(false);
  frames(1);
  EXPECT_FALSE(music.isPlaying());
  e.destroy(o);
  frames(2);
  EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_P(AudioSystemTest, CountsListenersOnActiveObjects) {
  engine::GameObject& keeper = e.createObject("ForSound");
  keeper.addComponent<engine::AudioListener>();
  engine::GameObject& camera = e.createObject("Camera");
  EXPECT_EQ(engine::AudioSystem::listenerCount(e), 1);
  // The hand-over to the course camera: still one.
  keeper.removeComponent(*keeper.getComponent<engine::AudioListener>());
  camera.addComponent<engine::AudioListener>();
  frames(1);
  EXPECT_EQ(engine::AudioSystem::listenerCount(e), 1);
  camera.setActive(false);
  // No frame runs after the camera is switched off, so the count must follow the active state at
  // once.
  EXPECT_EQ(engine::AudioSystem::listenerCount(e), 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioSystemTest,
                         ::testing::Values(engine::AudioSystem::Device::None, engine::AudioSystem::Device::Default),
                         [](const auto& info) {
                           return info.param == engine::AudioSystem::Device::None ? std::string("NoDevice")
                                                                                  : std::string("DefaultDevice");
                         });

} // namespace
