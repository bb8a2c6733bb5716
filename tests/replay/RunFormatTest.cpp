// The stored form of a run: what is played back is what was recorded, at the
// rate of the run's own clock whatever the frame rate; anything that is not a
// whole run of this version reads as no run.
#include "replay/PoseTrack.h"
#include "replay/RunFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// A car on a circle of 6 m at 4 m/s, its yaw following, crossing 0/360 degrees.
replay::Pose circle(float t) {
  // The angle in radians is distance over radius, so one lap takes about 9.4 s. The yaw passes 360
  // degrees near 7.1 s and again near 16.5 s, so a 20 s run wraps it twice.
  const float a = t * 4.0f / 6.0f;
  return {{6.0f * std::sin(a) + 120.0f, -26.03f, 6.0f * std::cos(a) - 40.0f},
          {0.5f, std::fmod(a * 57.29578f + 90.0f, 360.0f), 359.7f}};
}

TEST(RunFormat, ARunPlaysBackWithinTwoCentimetresWhateverTheFrameRate) {
  for (const float fps : {60.0f, 30.0f, 47.0f, 7.0f}) {
    replay::PoseTrack track;
    float t = 0.0f;
    for (int f = 0; t < 20.0f; ++f) {
      track.record(t, circle(t));
      t += 1.0f / fps;
    }
    const std::array<replay::PoseTrack, 1> tracks{track};
    const auto decoded = replay::decodeRun(replay::encodeRun(tracks));
    ASSERT_TRUE(decoded) << fps;
    ASSERT_EQ(decoded->size(), 1u);
    const replay::PoseTrack& back = (*decoded)[0];
    // The samples must survive the encoding exactly, which leaves the tolerances below to measure
    // only the sampling and the blend between samples. At 7 frames a second the recorded poses lie
    // 0.57 m apart, and a straight line between two of them strays from the arc by about 7 mm.
    EXPECT_EQ(back.samples(), track.samples()) << fps;
    float worst = 0.0f, worstYaw = 0.0f;
    for (float s = 0.0f; s < back.duration(); s += 0.013f) {
      worst = std::max(worst, glm::length(back.at(s).position - circle(s).position));
      float d = std::fabs(back.at(s).euler.y - circle(s).euler.y);
      // The yaw error is taken the short way round: 359.9 against 0.1 differs by 359.8, which
      // counts as 0.2.
      worstYaw = std::max(worstYaw, std::min(d, 360.0f - d));
    }
    EXPECT_LT(worst, 0.02f) << fps;
    EXPECT_LT(worstYaw, 0.5f) << fps;
  }
}

TEST(RunFormat, AClockStartedAgainStartsTheTrackAfresh) {
  replay::PoseTrack track;
  for (int f = 0; f <= 120; ++f) track.record(static_cast<float>(f) / 60.0f, circle(static_cast<float>(f) / 60.0f));
  EXPECT_NEAR(track.duration(), 2.0f, 1e-5f);
  // Time falls from 2 s to 0 here, which has to drop the earlier drive. Asking for 3 s then lies
  // past the only sample and must still give that sample's pose.
  track.record(0.0f, circle(5.0f));
  EXPECT_EQ(track.size(), 1);
  EXPECT_LT(glm::length(track.at(3.0f).position - circle(5.0f).position), 0.01f);
}

TEST(RunFormat, WhatIsNotAWholeRunOfThisVersionIsNoRun) {
  replay::PoseTrack track;
  for (int f = 0; f <= 600; ++f) track.record(static_cast<float>(f) / 60.0f, circle(static_cast<float>(f) / 60.0f));
  const std::array<replay::PoseTrack, 2> tracks{track, track};
  const std::vector<std::uint8_t> good = replay::encodeRun(tracks);
  // Without this check, a decoder that refused everything would pass every case below.
  ASSERT_TRUE(replay::decodeRun(good));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  auto with = [&](std::size_t at, std::uint8_t v) {
    auto b = good;
    b[at] = v;
    return b;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"another magic", with(0, 'X')},
      {"a later version", with(4, replay::kRunFormatVersion + 1)},
      {"another rate", with(5, replay::kSamplesPerSecond + 5)},
      {"more tracks than it holds", with(6, 3)},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 3)},
      {"bytes after the end", [&] {
         auto b = good;
         b.push_back(0);
         return b;
       }()},
      {"a count beyond the bytes", [&] {
         // Keeps the seven bytes ahead of the first count, then claims 0x7fffffff (low byte first)
         // with nothing behind it.
         auto b = std::vector<std::uint8_t>(good.begin(), good.begin() + 7);
         for (std::uint8_t v : {0xff, 0xff, 0xff, 0x7f}) b.push_back(v);
         return b;
       }()},
  };
  for (const Case& c : cases) EXPECT_FALSE(replay::decodeRun(c.bytes)) << c.what;
}

} // namespace
