/*
 * Records the pose of each car while an attempt runs and plays the poses back on request.
 * lateUpdate does one or the other each frame: it records until a result panel shows, or, between
 * Watch and Back, moves m_play along and puts the cars where their tracks say. m_cars, m_tracks,
 * m_ended and m_wasKinematic share one index, with the player's car at 0. Watch saves what
 * playback disturbs and Back restores it from there, so a change to one usually needs its match in
 * the other.
 */
#include "replay/RunWatch.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "playarea/CheckpointCounter.h"
#include "playarea/PlayArea.h"
#include "playarea/TimeKeeper_AI.h"
#include "replay/GhostRun.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/VehicleController.h"
#include "vehicle/controls/ControlLayout.h"
#include "world/CarCamera.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by View, so the order must follow that enum.
constexpr std::array<const char*, 3> kViewNames{"CHASE", "TOP", "ORBIT"};
// The orbiting view looks down a little more than the chase view, so the car's surroundings show as it turns.
constexpr float kOrbitPitch = 24.0f;

} // namespace

// Runs once: m_collected is set even when no player car is found, and then nothing is recorded or
// played. The player's car must go in first, since duration and Watch use index 0.
void RunWatch::collectCars() {
  m_collected = true;
  m_cars.clear();
  if (engine::GameObject* car = engine().findWithTag("Player")) m_cars.push_back(car);
  if (m_cars.empty()) return;
  if (PA)
    for (TimeKeeper_AI* k : PA->AI_Rewind)
      if (k) m_cars.push_back(&k->gameObject());
  m_tracks.assign(m_cars.size(), {});
}

bool RunWatch::attemptOver() const {
  return PA && (PlayArea::panelShown(PA->GameWinAlert) || PlayArea::panelShown(PA->GameLossAlert));
}

float RunWatch::duration() const { return m_tracks.empty() ? 0.0f : m_tracks[0].duration(); }

// All cars are stamped with the same m_time, so one playback time fits every track.
void RunWatch::record() {
  m_time += engine().time().deltaTime();
  for (std::size_t i = 0; i < m_cars.size(); ++i) {
    const engine::Transform& t = m_cars[i]->transform();
    m_tracks[i].record(m_time, {t.position(), t.eulerAngles()});
  }
}

void RunWatch::lateUpdate() {
  if (!m_collected) collectCars();
  if (m_cars.empty()) return;
  // This test must come before attemptOver: Watch hides the result panel, and without the flag
  // recording would start again over the playback.
  if (!m_watching) {
    if (!attemptOver()) record();
    return;
  }
  const float dt = engine().time().unscaledDeltaTime();
  // Playback stops at the end of the track: at 2x, a frame of 0.05 s moves it on by 0.1 s, but
  // never past duration().
  if (!m_paused) m_play = std::min(duration(), m_play + dt * m_speed);
  placeCars(m_play);
  // Set without notifying, or the slider's listener would call onScrub for a move the player did
  // not make. The length test avoids dividing by zero.
  if (scrub && duration() > 0.0f) scrub->setValueWithoutNotify(m_play / duration());
  if (m_view == View::Orbit) {
    // The view keeps turning while playback is paused; at 12 degrees a second a full circle takes
    // 30 s.
    m_orbit += kOrbitRate * dt;
    if (auto* chase = engine().findObjectOfType<vehicle::ChaseCamera>()) {
      chase->setYawAngle(std::fmod(m_orbit, 360.0f));
      chase->setPitchAngle(kOrbitPitch);
    }
  }
}

void RunWatch::placeCars(float t) {
  for (std::size_t i = 0; i < m_cars.size(); ++i) {
    const replay::Pose p = m_tracks[i].at(t);
    m_cars[i]->transform().setPosition(p.position);
    m_cars[i]->transform().setEulerAngles(p.euler);
    if (auto* body = m_cars[i]->getComponent<engine::RigidBody>()) {
      body->setVelocity(glm::vec3(0.0f));
      body->setAngularVelocity(glm::vec3(0.0f));
    }
  }
}

void RunWatch::Watch() {
  if (!m_collected) collectCars();
  // A second call while watching would save playback poses and forced kinematic flags as the state
  // to restore.
  if (m_watching || m_tracks.empty() || m_tracks[0].empty() || !PA) return;
  m_returnTo = PlayArea::panelShown(PA->GameWinAlert) ? PA->GameWinAlert : PA->GameLossAlert;
  PlayArea::setPanelShown(m_returnTo, false);
  m_wasKinematic.clear();
  m_ended.clear();
  for (engine::GameObject* car : m_cars) {
    // Taken from the transform rather than the track, whose samples are quantised, so Back
    // restores the exact pose.
    m_ended.push_back({car->transform().position(), car->transform().eulerAngles()});
    auto* body = car->getComponent<engine::RigidBody>();
    // A car without a body still gets an entry, false, to keep the indexes in step with m_cars.
    // Kinematic bodies ignore forces and gravity, which would otherwise pull against placeCars.
    m_wasKinematic.push_back(body && body->isKinematic());
    if (body) body->setKinematic(true);
  }
  if (auto* c = m_cars[0]->getComponent<vehicle::VehicleController>()) c->setCanControl(false);
  if (auto* ghost = gameObject().getComponent<GhostRun>()) ghost->setSuppressed(true);
  // Nothing to drive or count while watching: the pedals, the steering and the star count step away.
  m_hidden.clear();
  engine::GameObject* counter = nullptr;
  if (auto* c = engine().findObjectOfType<CheckpointCounter>()) counter = &c->gameObject();
  for (engine::GameObject* o : {engine().findIncludingInactive(vehicle::layout::kRoot), counter})
    if (o && o->activeSelf()) {
      // Only objects found active are hidden and remembered, so Back does not switch on something
      // that was already off.
      o->setActive(false);
      m_hidden.push_back(o);
    }
  m_watching = true;
  m_paused = false;
  m_play = 0.0f;
  m_speed = 1.0f;
  m_view = View::Chase;
  applyView();
  placeCars(0.0f);
  if (bar) bar->setActive(true);
  if (speedCaption) speedCaption->setText("1x");
  if (playCaption) playCaption->setText("PAUSE");
}

void RunWatch::Back() {
  if (!m_watching) return;
  m_watching = false;
  // The cars stand where the attempt left them, as the panel showed them.
  for (std::size_t i = 0; i < m_cars.size() && i < m_ended.size(); ++i) {
    m_cars[i]->transform().setPosition(m_ended[i].position);
    m_cars[i]->transform().setEulerAngles(m_ended[i].euler);
  }
  // Each body gets its own earlier flag back, so one that was kinematic before the watch stays so.
  for (std::size_t i = 0; i < m_cars.size() && i < m_wasKinematic.size(); ++i)
    if (auto* body = m_cars[i]->getComponent<engine::RigidBody>()) body->setKinematic(m_wasKinematic[i]);
  m_view = View::Chase;
  applyView();
  if (auto* ghost = gameObject().getComponent<GhostRun>()) ghost->setSuppressed(false);
  if (bar) bar->setActive(false);
  for (engine::GameObject* o : m_hidden) o->setActive(true);
  m_hidden.clear();
  // With m_watching false again, it is the panel on show that keeps lateUpdate from recording
  // more.
  PlayArea::setPanelShown(m_returnTo, true);
}

void RunWatch::ToggleSpeed() {
  // 1.5 lies between the two speeds, which avoids an exact floating-point comparison.
  m_speed = m_speed > 1.5f ? 1.0f : 2.0f;
  if (speedCaption) speedCaption->setText(m_speed > 1.5f ? "2x" : "1x");
}

void RunWatch::PlayPause() {
  // At the end, play starts the attempt over.
  if (m_paused && m_play >= duration()) m_play = 0.0f;
  m_paused = !m_paused;
  if (playCaption) playCaption->setText(m_paused ? "PLAY" : "PAUSE");
}

void RunWatch::NextView() {
  // The 3 is the number of views; a new one needs it raised and a name added to kViewNames.
  m_view = static_cast<View>((static_cast<int>(m_view) + 1) % 3);
  applyView();
}

void RunWatch::applyView() {
  if (viewCaption) viewCaption->setText(kViewNames[static_cast<std::size_t>(m_view)]);
  auto* camera = engine().findObjectOfType<CarCamera>();
  if (!camera) return;
  camera->ChangeCameraAngle(m_view == View::Top ? 360 : 0);
  if (m_view == View::Orbit) {
    auto* chase = engine().findObjectOfType<vehicle::ChaseCamera>();
    // Starts from the camera's present yaw, so the orbit begins without a jump.
    m_orbit = chase ? chase->yawAngle() : 0.0f;
  }
}

void RunWatch::onScrub(float fraction) {
  // Outside a watch the cars belong to the attempt and must not be moved. While watching, 0.25 of
  // a 40 s attempt shows second 10 at once, paused or not.
  if (!m_watching) return;
  m_play = std::clamp(fraction, 0.0f, 1.0f) * duration();
  placeCars(m_play);
}

void RunWatch::registerBindings() {
  // Wraps a getter so that the watch is looked up at each query, not captured; without one there
  // is no value.
  auto number = [](float (RunWatch::*get)() const) {
    return [get](engine::Engine& e) -> std::optional<std::string> {
      auto* w = e.findObjectOfType<RunWatch>(true);
      if (!w) return std::nullopt;
      return engine::toConsoleText((w->*get)());
    };
  };
  // The bar's and panels' buttons bind to these operations by name, so a renamed string must
  // change there too.
  engine::ClassBinding<RunWatch>("RunWatch")
      .op("Watch", &RunWatch::Watch)
      .op("Back", &RunWatch::Back)
      .op("ToggleSpeed", &RunWatch::ToggleSpeed)
      .op("NextView", &RunWatch::NextView)
      .op("PlayPause", &RunWatch::PlayPause)
      .member("m_watching", &RunWatch::m_watching)
      .value("time", number(&RunWatch::watchTime))
      .value("duration", number(&RunWatch::duration))
      .value("speed", number(&RunWatch::speed))
      .value("cars", [](engine::Engine& e) -> std::optional<std::string> {
        auto* w = e.findObjectOfType<RunWatch>(true);
        if (!w) return std::nullopt;
        return engine::toConsoleText(w->m_cars.size());
      });
}
