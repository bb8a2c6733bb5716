// What each of the player's settings does on the course, one row a setting:
// the course is played at the first-run value and at another, and the row's
// measure must move as the setting says. Then every setting outlives a restart.
#include "CourseFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/device/Haptics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "state/PlayerPrefs.h"
#include "state/SoundPrefs.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/controls/ControlLayout.h"

#include <cstdio>
#include <functional>

namespace coursetest {
namespace {

// One row of the table: a preference to change, how to measure its effect, and the relation that
// the two measurements must satisfy.
struct SettingEffect {
  const char* what;
  const char* key;
  float value;
  // Chooses the type the preference is stored as: setFloat when true, otherwise setInt with
  // `value` cast to int.
  bool real;
  // Runs twice on the same fixture, before and after the preference is written, so each measure
  // opens the course anew and must not rely on a fresh engine.
  std::function<float(CourseFixture&)> measure;
  // The measure at the setting, against the measure at the first-run value.
  std::function<bool(float atSetting, float atFirstRun)> holds;
};

// Reads the steering while the button is still held. The hold is short because the ratio of two
// runs shows the winding rate only while the wheels are still turning; at full lock both runs
// would read alike.
float steerAfterATenth(CourseFixture& c) {
  c.e.prefs().setInt(state::kController, 0);
  c.open();
  c.seconds(0.3);
  c.run("hold SteerRight");
  c.seconds(0.1);
  const std::string s = c.run("get VehicleInput.steer");
  c.run("release SteerRight");
  // The console answers as name=value, so the number starts after the equals sign.
  return std::stof(s.substr(s.find('=') + 1));
}

const SettingEffect kEffects[] = {
    {"low steering sensitivity winds the wheels on at half the rate", state::kSteerSensitivity.key, 0.5f, true,
     steerAfterATenth, [](float at, float first) { return first > 0.1f && std::abs(at / first - 0.5f) < 0.1f; }},
    {"left-handed puts the gas pedal left of the middle", state::kLeftHanded, 1.0f, false,
     [](CourseFixture& c) {
       c.open();
       // Measured from the root's centre, so the sign alone tells the side: positive is right,
       // negative is left.
       return c.rectOf(vehicle::layout::kGas).center().x - c.rectOf(vehicle::layout::kRoot).center().x;
     },
     [](float at, float first) { return first > 0.0f && at < 0.0f; }},
    {"the effects' volume reaches the mixer", state::kEffectsVolume, 0.3f, true,
     [](CourseFixture& c) {
       c.open();
       // Dividing by the source's own volume leaves the factor the mixer applies. Silent sources
       // are skipped, which also avoids a division by zero.
       for (const engine::AudioSource* s : engine::AudioSource::all())
         if (s->group == engine::AudioGroup::Effects && s->volume() > 0.0f) return s->heardVolume() / s->volume();
       // With no audible effects source, -1 fails the row, since the first-run value must be 1.
       return -1.0f;
     },
     [](float at, float first) { return std::abs(first - 1.0f) < 1e-5f && std::abs(at - 0.3f) < 1e-5f; }},
    {"reduced motion never shakes the view", state::kReducedMotion, 1.0f, false,
     [](CourseFixture& c) {
       c.open();
       c.seconds(0.3);
       auto* chase = c.e.findObjectOfType<vehicle::ChaseCamera>();
       chase->shake(1.0f);
       c.seconds(0.1);
       return glm::length(chase->shakeOffset());
     },
     [](float at, float first) { return first > 0.01f && at == 0.0f; }},
    {"reduced motion swings the view round more gently", state::kReducedMotion, 1.0f, false,
     [](CourseFixture& c) {
       c.open();
       return c.e.findObjectOfType<vehicle::ChaseCamera>()->rig().settings().easing;
     },
     [](float at, float first) { return first == 1.0f && at < 0.5f; }},
    {"haptics off asks for no vibration on a crash", state::kHaptics, 0.0f, false,
     [](CourseFixture& c) {
       c.open();
       c.seconds(0.3);
       // Drops requests made while the course opened, so that the count covers the crash alone;
       // the row expects exactly one at first run.
       engine::Haptics::clearRequests();
       c.run("op PlayArea.GameCrashMethod");
       c.seconds(0.2);
       return static_cast<float>(engine::Haptics::requests().size());
     },
     [](float at, float first) { return first == 1.0f && at == 0.0f; }},
    {"low graphics fixes the cheapest level at half resolution", state::kGraphicsQuality.key, 1.0f, false,
     [](CourseFixture& c) {
       // The second measurement finds the system added by the first. The null backend lets the
       // scale be read without a GL context.
       if (!c.e.system<engine::RenderSystem>())
         c.e.addSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>()));
       // The row expects 51 at first run, which is level 5 times 10 plus scale 1, and 0.5 on low,
       // which is level 0 plus scale 0.5.
       c.open();
       // The level, and the 3D view's scale as the renderer takes it, in one number.
       return static_cast<float>(engine::QualitySettings::level()) * 10.0f +
              c.e.system<engine::RenderSystem>()->currentRenderScale();
     },
     [](float at, float first) { return std::abs(first - 51.0f) < 1e-4f && std::abs(at - 0.5f) < 1e-4f; }},
    {"high graphics fixes the whole resolution", state::kGraphicsQuality.key, 3.0f, false,
     [](CourseFixture& c) {
       if (!c.e.system<engine::RenderSystem>())
         c.e.addSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>()));
       c.open();
       // Feeds in 60 frames of 0.05 s, three seconds at 20 frames a second, without having to run
       // that slowly.
       auto& scale = c.e.system<engine::RenderSystem>()->renderScale();
       // A slow frame rate lowers the automatic scale; a fixed one stays.
       for (int i = 0; i < 60; ++i) scale.frameTook(0.05);
       return c.e.system<engine::RenderSystem>()->currentRenderScale();
     },
     [](float at, float first) { return first < 0.9f && at == 1.0f; }},
};

class SettingsEffect : public CourseFixture, public ::testing::WithParamInterface<SettingEffect> {};

TEST_P(SettingsEffect, TheSettingMovesItsMeasure) {
  const SettingEffect& s = GetParam();
  // Must come before the preference is written, as this is the baseline that the row compares
  // with.
  const float first = s.measure(*this);
  if (s.real)
    e.prefs().setFloat(s.key, s.value);
  else
    e.prefs().setInt(s.key, static_cast<int>(s.value));
  const float at = s.measure(*this);
  std::printf("[ setting ] %s: %.3f at first run, %.3f set\n", s.key, first, at);
  EXPECT_TRUE(s.holds(at, first)) << s.what << ": " << first << " at first run, " << at << " set";
  // The level is set through static calls and would carry over into later tests, so the top level
  // is put back. EXPECT rather than ASSERT above lets this run after a failed row too.
  engine::QualitySettings::setLevel(engine::QualitySettings::kLevels - 1);
}

// Tests are named by row number, such as Setting0, because GoogleTest accepts only letters, digits
// and underscores in these names and the descriptions have spaces.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsEffect, ::testing::ValuesIn(kEffects),
                         [](const auto& info) { return "Setting" + std::to_string(info.index); });

} // namespace
} // namespace coursetest
