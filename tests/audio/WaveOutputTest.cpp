// What the audio system plays really reaches a device: OpenAL Soft's wave
// writer stands in for a sound card and records the output to a file.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

// The loudest sample of a float WAV file written by the wave writer (its data follows the "data" tag).
float peakOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string text(bytes.begin(), bytes.end());
  const size_t data = text.find("data");
  if (data == std::string::npos) return -1.0f;
  float peak = 0.0f;
  for (size_t i = data + 8; i + 4 <= bytes.size(); i += 4) {
    float v = 0.0f;
    std::memcpy(&v, &bytes[i], 4);
    if (std::isfinite(v)) peak = std::max(peak, std::fabs(v));
  }
  return peak;
}

// Whether the audio system opens the device itself or takes over the one the
// game started opening ahead while its window opened.
class WaveOutput : public ::testing::TestWithParam<bool> {};

TEST_P(WaveOutput, TheMenuMusicReachesTheDevice) {
  const bool openedAhead = GetParam();
  const auto dir = std::filesystem::temp_directory_path() /
                   ("parking-wave-" + std::to_string(::getpid()) + (openedAhead ? "-ahead" : ""));
  std::filesystem::create_directories(dir);
  const std::string wav = (dir / "out.wav").string();
  const std::string conf = (dir / "alsoft.conf").string();
  std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << wav << "\n";
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  if (openedAhead) engine::AudioSystem::openDefaultDeviceAhead();
  float heard = 0.0f;
  {
    engine::Engine e;
    auto& audio = e.addSystem(std::make_unique<engine::AudioSystem>());
    // OpenAL Soft always has its wave writer: no device here is a fault, not a reason to skip.
    ASSERT_TRUE(audio.hasDevice()) << "the wave writer did not open";
    engine::GameObject& keeper = e.createObject("ForSound");
    keeper.addComponent<engine::AudioListener>();
    auto& music = keeper.addComponent<engine::AudioSource>("music_menu");
    music.setLoop(true);
    music.play();
    // The writer mixes in real time on its own thread: run frames until the
    // music shows in the file, however slowly a loaded machine gets there.
    // The limit only ends a run that would never hear it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((heard = peakOf(wav)) <= 0.01f && std::chrono::steady_clock::now() < giveUp) {
      e.step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  EXPECT_GT(heard, 0.01f) << heard; // the start of the music, still swelling
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Device, WaveOutput, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OpenedAhead" : "OpenedByTheSystem"; });

} // namespace
