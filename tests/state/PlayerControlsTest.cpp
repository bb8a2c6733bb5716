// The player's feel of the controls: what each setting does to the car's
// steering, and that it is still there when the game starts again.
#include "engine/store/PreferenceStore.h"
#include "playarea/PlayerControls.h"
#include "state/PlayerPrefs.h"
#include "state/SoundPrefs.h"
#include "vehicle/controls/DriverInputMixer.h"
#include "vehicle/controls/OnScreenControls.h"
#include "vehicle/controls/TiltSteering.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct Feel {
  const char* what;
  float steerSensitivity, tiltSensitivity, deadZone;
  // Steer after a tenth of a second of a held arrow from straight ahead, at rest.
  float arrowSteer;
  // Steer from the tilt at 2 and at 10 degrees from the centre.
  float tiltAt2, tiltAt10;
};

// The usual steer rate is 2.2 locks a second; full lock at 25 degrees over the centre.
const Feel kFeels[] = {
    {"first run: as built", 1.0f, 1.0f, 3.0f, 0.22f, 0.0f, 7.0f / 22.0f},
    {"low sensitivity winds on slower, tilts further", 0.5f, 0.5f, 3.0f, 0.11f, 0.0f, 7.0f / 47.0f},
    {"high sensitivity winds on faster, tilts less", 2.0f, 2.0f, 3.0f, 0.44f, 0.0f, 7.0f / 9.5f},
    {"no dead zone steers at the first degree", 1.0f, 1.0f, 0.0f, 0.22f, 2.0f / 25.0f, 10.0f / 25.0f},
};

class PlayerControls : public ::testing::TestWithParam<Feel> {};

TEST_P(PlayerControls, TheStoredFeelReachesTheCarsSteering) {
  const Feel& f = GetParam();
  engine::PreferenceStore prefs;
  state::runPlayerPrefsFirstRun(prefs);
  prefs.setFloat(state::kSteerSensitivity.key, f.steerSensitivity);
  prefs.setFloat(state::kTiltSensitivity.key, f.tiltSensitivity);
  prefs.setFloat(state::kTiltDeadZone.key, f.deadZone);
  vehicle::OnScreenControls controls;
  course::applyPlayerControls(prefs, controls);

  // The arrows: the course hands the sensitivity to the mixer as the screen's steer rate.
  vehicle::DriverInputMixer mixer;
  vehicle::ControlRequests r;
  r.screenSteer = 1.0f;
  r.screenSteerRate = controls.steerSensitivity;
  EXPECT_NEAR(mixer.update(r, {}, 0.1f).input.steer, f.arrowSteer, 1e-4f) << f.what;
  EXPECT_NEAR(vehicle::tiltToSteer(2.0f, 0.0f, controls.tilt), f.tiltAt2, 1e-4f) << f.what;
  EXPECT_NEAR(vehicle::tiltToSteer(-10.0f, 0.0f, controls.tilt), -f.tiltAt10, 1e-4f) << f.what;
}

INSTANTIATE_TEST_SUITE_P(Feels, PlayerControls, ::testing::ValuesIn(kFeels),
                         [](const auto& info) { return "Feel" + std::to_string(info.index); });

TEST(PlayerControlsKeys, KeyboardSteeringKeepsItsRateWhateverTheScreensSensitivity) {
  vehicle::DriverInputMixer mixer;
  vehicle::ControlRequests r;
  r.directSteer = 1.0f;
  r.screenSteerRate = 0.5f;
  EXPECT_NEAR(mixer.update(r, {}, 0.1f).input.steer, 0.22f, 1e-4f);
}

TEST(PlayerControlsStore, StepsStayInRangeAndOutliveARestart) {
  const std::string path = ::testing::TempDir() + "player_controls_prefs.db";
  std::remove(path.c_str());
  {
    engine::PreferenceStore prefs(path);
    state::runPlayerPrefsFirstRun(prefs);
    for (int i = 0; i < 30; ++i) state::stepSetting(prefs, state::kSteerSensitivity, -1);
    state::stepSetting(prefs, state::kTiltDeadZone, 1);
    state::stepSetting(prefs, state::kTiltSensitivity, 1);
    prefs.setInt(state::kLeftHanded, 1);
  }
  engine::PreferenceStore again(path);
  EXPECT_FALSE(state::runPlayerPrefsFirstRun(again)) << "a second start keeps the player's values";
  EXPECT_FLOAT_EQ(state::steppedValue(again, state::kSteerSensitivity), 0.5f);
  EXPECT_FLOAT_EQ(state::steppedValue(again, state::kTiltDeadZone), 4.0f);
  EXPECT_NEAR(state::steppedValue(again, state::kTiltSensitivity), 1.1f, 1e-5f);
  EXPECT_TRUE(state::leftHanded(again));
  std::remove(path.c_str());
}

TEST(PlayerControlsStore, AnInstallationFromBeforeTheseSettingsGetsTheirFirstRunValuesAndKeepsItsGhostChoice) {
  engine::PreferenceStore prefs;
  prefs.setInt(state::kPlayerPrefsFirstRun, 1);
  prefs.setInt(state::kGhostCar, 0);
  EXPECT_TRUE(state::runPlayerPrefsFirstRun(prefs));
  EXPECT_EQ(prefs.getInt(state::kGhostCar), 0);
  for (const state::SteppedSetting& s : state::kSteppedSettings) EXPECT_FLOAT_EQ(prefs.getFloat(s.key), s.firstRun) << s.key;
  EXPECT_FALSE(state::leftHanded(prefs));
}

// Every setting of the player's, set away from its first-run value, reads the same after a restart,
// and the first-run values of a second start leave it alone.
TEST(PlayerControlsStore, EverySettingOutlivesARestart) {
  struct Kept {
    const char* key;
    float value;
    bool real;
  };
  const Kept kept[] = {{state::kGhostCar, 0, false},          {state::kSteerSensitivity.key, 0.7f, true},
                       {state::kTiltSensitivity.key, 1.5f, true}, {state::kTiltDeadZone.key, 6, true},
                       {state::kLeftHanded, 1, false},         {state::kMusicVolume, 0.4f, true},
                       {state::kEffectsVolume, 0.2f, true},    {state::kReducedMotion, 1, false},
                       {state::kHaptics, 0, false},            {state::kGraphicsQuality.key, 2, false}};
  const std::string path = ::testing::TempDir() + "player_settings_kept.db";
  std::remove(path.c_str());
  {
    engine::PreferenceStore prefs(path);
    EXPECT_TRUE(state::runPlayerPrefsFirstRun(prefs));
    for (const Kept& k : kept) {
      if (k.real)
        prefs.setFloat(k.key, k.value);
      else
        prefs.setInt(k.key, static_cast<int>(k.value));
    }
  }
  engine::PreferenceStore again(path);
  EXPECT_FALSE(state::runPlayerPrefsFirstRun(again));
  for (const Kept& k : kept)
    EXPECT_FLOAT_EQ(k.real ? again.getFloat(k.key) : static_cast<float>(again.getInt(k.key)), k.value) << k.key;
  EXPECT_FLOAT_EQ(state::lastVolume(again, state::kMusicChannel), 0.4f);
  EXPECT_TRUE(state::reducedMotion(again));
  EXPECT_FALSE(state::haptics(again));
  EXPECT_FLOAT_EQ(state::steppedValue(again, state::kGraphicsQuality), 2.0f);
  std::remove(path.c_str());
}

} // namespace
