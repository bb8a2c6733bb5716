/*
 * Measures the free distance in front of and behind the player's car each frame and shows it as a
 * picture, a text and sound. One reading feeds all three, so they agree within a frame. start()
 * prepares the two sound clips; update() then picks the side the car heads for and lets the beeper
 * decide between a beep, the steady tone and silence. When the display is not live, the reading is
 * cleared and the tone stopped before anything is measured.
 */
#include "playarea/ParkingSensorDisplay.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "playarea/PlayArea.h"
#include "playarea/TimeKeeper.h"
#include "state/AidPrefs.h"
#include "state/PrefKeys.h"
#include "vehicle/VehicleController.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace {

constexpr int kRate = 22050;
// Moving slower than this counts as standing (km/h).
constexpr float kStanding = 0.5f;

// A 1 kHz sine: a 70 ms beep with soft edges, or a seamless loop for the tone.
engine::AudioClip sine(const char* name, float seconds, bool edges) {
  engine::AudioClip c;
  c.name = name;
  c.sampleRate = kRate;
  const int n = static_cast<int>(seconds * kRate);
  c.samples.resize(static_cast<size_t>(n));
  const float ramp = 0.006f * kRate;
  for (int i = 0; i < n; ++i) {
    float gain = 0.55f;
    // The ramp is 0.006 * 22050 = 132.3 samples, so sample 66 has about half the gain. The first
    // and last samples are exactly zero, which keeps the beep from clicking.
    if (edges) gain *= std::min({1.0f, static_cast<float>(i) / ramp, static_cast<float>(n - 1 - i) / ramp});
    const double phase = 2.0 * std::numbers::pi * 1000.0 * i / kRate;
    c.samples[static_cast<size_t>(i)] = static_cast<std::int16_t>(gain * 32767.0f * static_cast<float>(std::sin(phase)));
  }
  return c;
}

} // namespace

void ParkingSensorDisplay::start() {
  // Clips are looked up by name first, so a later start adds no second copy.
  if (!engine::AudioClips::find("sensor_beep")) engine::AudioClips::add(sine("sensor_beep", 0.07f, true));
  // 0.2 s holds exactly 200 periods, so the loop has no seam.
  if (!engine::AudioClips::find("sensor_tone")) engine::AudioClips::add(sine("sensor_tone", 0.2f, false));
  if (toneSound) toneSound->setLoop(true);
}

// The level controller's car comes first. Without one the tag decides, and an inactive car found
// that way is refused.
engine::GameObject* ParkingSensorDisplay::car() {
  if (PlayArea* pa = PlayArea::instance; pa && pa->PlayerController) return &pa->PlayerController->gameObject();
  engine::GameObject* c = engine().findWithTag("Player");
  return c && c->activeInHierarchy() ? c : nullptr;
}

void ParkingSensorDisplay::silence() {
  if (toneSound && toneSound->isPlaying()) toneSound->stop();
}

std::string ParkingSensorDisplay::iconFor(const sensors::Reading& r) {
  // The front band is written before the rear one: bands 2 and 0 would name sensors_20.
  return fmt::format("sensors_{}{}", sensors::band(r.front), sensors::band(r.rear));
}

// Rounds to the nearest step: 0.43 gives 8.6, then 9, and shows 0.45 m; 1.26 shows 1.3 m. The
// negated test also turns NaN into an empty text.
std::string ParkingSensorDisplay::distanceLabel(float metres) {
  if (!(metres >= 0.0f) || metres > sensors::kRange) return "";
  // Steps of 5 cm under a metre and 10 cm over it: enough to judge by, and few pictures of text.
  if (metres < 1.0f) return fmt::format("{:.2f} m", std::round(metres * 20.0f) / 20.0f);
  return fmt::format("{:.1f} m", std::round(metres * 10.0f) / 10.0f);
}

void ParkingSensorDisplay::update() {
  PlayArea* pa = PlayArea::instance;
  engine::GameObject* c = car();
  const bool on = engine().prefs().getInt(state::kParkingSensors) != 0;
  const bool live = on && c && !(pa && pa->GameOver) && !TimeKeeper::isRewinding;
  if (widget && widget->activeSelf() != live) widget->setActive(live);
  if (!live) {
    // Without this reset the console values would go on reporting the last distances measured.
    m_reading = {};
    silence();
    return;
  }
  m_reading = sensors::measure(engine::PhysicsSystem::of(engine()), *c, sensors::bodyOf(*c));
  if (picture) picture->setSprite(engine::Sprite::icon(iconFor(m_reading)));
  if (distanceText) distanceText->setText(distanceLabel(m_reading.nearest()));

  // The bumper the car travels towards; standing, the one the gear would take it to.
  const auto* controller = c->getComponent<vehicle::VehicleController>();
  const float v = controller ? controller->forwardSpeedKmh() : 0.0f;
  // Rolling back at 0.8 km/h picks the rear even in a forward gear; at 0.3 km/h the gear decides.
  // With no controller the speed counts as zero and the front is used.
  sensors::Side side = sensors::Side::Front;
  if (v < -kStanding || (std::fabs(v) <= kStanding && controller && controller->targetGear() < 0))
    side = sensors::Side::Rear;
  const float d = side == sensors::Side::Front ? m_reading.front : m_reading.rear;
  // The beeper is stepped before the sound setting is read, so its rhythm runs on while muted.
  const auto out = m_beeper.step(engine().time().deltaTime(), d, side, std::fabs(v) <= kStanding);
  const bool sound = engine().prefs().getInt(state::kSoundImage1) == 1;
  const float pitch = side == sensors::Side::Front ? kFrontPitch : 1.0f;
  if (out.tone && sound && toneSound) {
    toneSound->setPitch(pitch);
    // This runs every frame, so the loop is started only when it is not already sounding; the
    // pitch above still follows a change of side.
    if (!toneSound->isPlaying()) toneSound->play();
  } else {
    silence();
  }
  if (out.beep && sound && beepSound) {
    beepSound->setPitch(pitch);
    beepSound->play();
  }
}

// Each value finds the display anew when asked, so no pointer outlives a scene. With no display,
// or no source for the beep or tone, the result is empty.
void ParkingSensorDisplay::registerBindings() {
  engine::ClassBinding<ParkingSensorDisplay>("ParkingSensorDisplay")
      .value("front", [](engine::Engine& e) -> std::optional<std::string> {
        auto* s = e.findObjectOfType<ParkingSensorDisplay>(true);
        if (!s) return std::nullopt;
        return engine::toConsoleText(s->reading().front);
      })
      .value("rear", [](engine::Engine& e) -> std::optional<std::string> {
        auto* s = e.findObjectOfType<ParkingSensorDisplay>(true);
        if (!s) return std::nullopt;
        return engine::toConsoleText(s->reading().rear);
      })
      // Beeps started so far and whether the steady tone sounds, for scripts that time them.
      .value("beeps", [](engine::Engine& e) -> std::optional<std::string> {
        auto* s = e.findObjectOfType<ParkingSensorDisplay>(true);
        if (!s || !s->beepSound) return std::nullopt;
        return engine::toConsoleText(s->beepSound->playCount());
      })
      .value("tone", [](engine::Engine& e) -> std::optional<std::string> {
        auto* s = e.findObjectOfType<ParkingSensorDisplay>(true);
        if (!s || !s->toneSound) return std::nullopt;
        return engine::toConsoleText(s->toneSound->isPlaying());
      });
}
