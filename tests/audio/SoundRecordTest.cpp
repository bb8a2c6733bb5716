// The game's sound recorded frame by frame keeps the game's clock: beeps
// started at known frames are found at those times in the file, told apart
// by pitch, and the gaps between them read back as they were played.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "tools/beeps/BeepTrack.h"

#include <AL/al.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <unistd.h>

namespace {

// The sensors' beep: 70 ms of 1 kHz with soft edges (the front plays it at 1.45 times the pitch).
engine::AudioClip beepClip() {
  engine::AudioClip c;
  c.name = "record_test_beep";
  c.sampleRate = 22050;
  const int n = static_cast<int>(0.07f * 22050);
  for (int i = 0; i < n; ++i) {
    const float edge = std::min({1.0f, static_cast<float>(i) / 132.0f, static_cast<float>(n - 1 - i) / 132.0f});
    c.samples.push_back(static_cast<std::int16_t>(0.55f * 32767.0f * edge *
                                                  static_cast<float>(std::sin(2.0 * std::numbers::pi * 1000.0 * i / 22050))));
  }
  return c;
}

TEST(SoundRecord, BeepsPlayedAtFramesAreFoundAtTheirTimesAndPitchesWhateverTheMachinesSpeed) {
  const auto path = std::filesystem::temp_directory_path() / ("sound-record-" + std::to_string(::getpid()) + ".wav");
  engine::AudioClips::add(beepClip());
  struct Played {
    int frame;
    float pitch;
  };
  const Played played[] = {{30, 1.0f}, {72, 1.0f}, {99, 1.0f}, {111, 1.45f}, {140, 1.45f}};
  {
    engine::Engine e;
    auto& audio = e.addSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Device::Record, path.string()));
    ASSERT_TRUE(audio.hasDevice()) << "the loopback device did not open";
    engine::GameObject& keeper = e.createObject("ForSound");
    keeper.addComponent<engine::AudioListener>();
    auto& beep = keeper.addComponent<engine::AudioSource>("record_test_beep");
    auto& engineHum = keeper.addComponent<engine::AudioSource>("engine"); // what plays under the beeps in a course
    engineHum.setLoop(true);
    engineHum.play();
    int frame = 0;
    for (const Played& p : played) {
      for (; frame < p.frame; ++frame) e.step(1.0 / 60);
      beep.setPitch(p.pitch);
      beep.play();
    }
    for (int i = 0; i < 30; ++i) e.step(1.0 / 60);
  }
  beeps::Recording rec;
  std::string error;
  ASSERT_TRUE(beeps::readWav(path.string(), rec, error)) << error;
  EXPECT_NEAR(static_cast<double>(rec.mono.size()) / rec.rate, 170.0 / 60, 0.001);
  const auto found = beeps::findBeeps(rec);
  ASSERT_EQ(found.size(), std::size(played));
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_NEAR(found[i].start, played[i].frame / 60.0, 0.012) << "beep " << i;
    EXPECT_EQ(found[i].side, played[i].pitch > 1.0f ? beeps::Side::Front : beeps::Side::Rear) << "beep " << i;
    EXPECT_FALSE(found[i].tone) << "beep " << i;
  }
  std::filesystem::remove(path);
}

// The one listener stays on the sound keeper; what is heard is heard from the screen's camera, whichever it is.
TEST(SoundRecord, TheListenerHearsFromTheCameraOnTheScreen) {
  const auto path = std::filesystem::temp_directory_path() / ("sound-listener-" + std::to_string(::getpid()) + ".wav");
  {
    engine::Engine e;
    auto& audio = e.addSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Device::Record, path.string()));
    ASSERT_TRUE(audio.hasDevice());
    engine::GameObject& keeper = e.createObject("ForSound");
    keeper.addComponent<engine::AudioListener>();
    engine::GameObject& chase = e.createObject("Main Camera");
    chase.transform().setPosition({3.0f, 2.0f, -4.0f});
    auto& chaseCamera = chase.addComponent<engine::Camera>();
    engine::GameObject& inCar = e.createObject("InCar");
    inCar.transform().setPosition({0.3f, 1.1f, 0.2f});
    auto& inCarCamera = inCar.addComponent<engine::Camera>();
    inCarCamera.setEnabled(false);
    const auto heardFrom = [&] {
      e.step(1.0 / 60);
      float x = 0, y = 0, z = 0;
      alGetListener3f(AL_POSITION, &x, &y, &z);
      return glm::vec3(x, y, z);
    };
    EXPECT_EQ(heardFrom(), glm::vec3(3.0f, 2.0f, -4.0f));
    chaseCamera.setEnabled(false); // the in-car view
    inCarCamera.setEnabled(true);
    EXPECT_EQ(heardFrom(), glm::vec3(0.3f, 1.1f, 0.2f));
    EXPECT_EQ(engine::AudioSystem::listenerCount(e), 1);
  }
  std::filesystem::remove(path);
}

} // namespace
