/*
 * Turns the car's state into three audio sources kept on one child object. Per frame, update()
 * maps revs, pedal and wheel slip to pitch and volume, while fixedUpdate() stores the velocity
 * that onCollisionEnter() needs to judge a hit. Both update() and the collision handler first ask
 * audible(), so deactivating the child mutes the car.
 */
#include "vehicle/CarSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/ContactInfo.h"
#include "vehicle/ImpactSpeed.h"
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vehicle {
namespace {

/// 0 at `from`, 1 at `to`, clamped.
float ramp(float v, float from, float to) {
  // A non-finite reading counts as 0, so it cannot reach a source as a volume or pitch. With `to`
  // at or below `from` the ramp becomes a step, avoiding a division by zero.
  if (!std::isfinite(v)) return 0.0f;
  if (to <= from) return v >= to ? 1.0f : 0.0f;
  return std::clamp((v - from) / (to - from), 0.0f, 1.0f);
}

// Reuses a child and source that already exist under the container; `clip` matters only when the
// source has to be added.
engine::AudioSource& source(engine::GameObject& container, const char* name, const char* clip, bool loop) {
  engine::Transform* t = container.transform().find(name);
  engine::GameObject& o = t ? t->gameObject() : container.engine().createObject(name, &container.transform());
  engine::AudioSource* s = o.getComponent<engine::AudioSource>();
  if (!s) s = &o.addComponent<engine::AudioSource>(clip);
  s->setLoop(loop);
  return *s;
}

void playLooped(engine::AudioSource* s) {
  if (s && !s->isPlaying()) s->play();
}

void stop(engine::AudioSource* s) {
  if (s && s->isPlaying()) s->stop();
}

} // namespace

void CarSound::awake() {
  m_car = gameObject().getComponent<VehicleController>();
  engine::Transform* t = transform().find(kContainerName);
  m_container = t ? &t->gameObject() : &engine().createObject(kContainerName, &transform());
  m_engine = &source(*m_container, "EngineSound", "engine", true);
  m_skid = &source(*m_container, "SkidSound", "skid", true);
  m_crash = &source(*m_container, "CrashSound", "crash", false);
}

bool CarSound::audible() const { return m_container && m_container->activeInHierarchy(); }

void CarSound::stopAll() {
  stop(m_engine);
  stop(m_skid);
  stop(m_crash);
  m_engineVolume = 0.0f;
  m_skidVolume = 0.0f;
}

void CarSound::onDisable() { stopAll(); }

void CarSound::fixedUpdate() {
  const engine::RigidBody* body = m_car ? m_car->body() : gameObject().getComponent<engine::RigidBody>();
  m_velocityBefore = body ? body->velocity() : glm::vec3(0.0f);
}

void CarSound::update() {
  if (!m_car) m_car = gameObject().getComponent<VehicleController>();
  if (!audible() || !m_car) {
    stopAll();
    return;
  }
  const CarSettings& car = m_car->settings();
  if (m_car->engineRunning()) {
    const float revs = ramp(m_car->engineRpm(), car.idleRpm, car.maxRpm);
    m_enginePitch = settings.idlePitch + (settings.maxPitch - settings.idlePitch) * revs;
    const float pedal = std::clamp(m_car->driverInput().throttle, 0.0f, 1.0f);
    // Half the revs act as a floor under the pedal, so a coasting engine still sounds busy. With
    // the defaults, 3675 rpm gives revs 0.5: pitch 1.4 and, off the pedal, volume 0.35 + 0.5 x
    // 0.25 = 0.475.
    m_engineVolume = settings.idleVolume + (settings.fullVolume - settings.idleVolume) * std::max(pedal, 0.5f * revs);
    m_engine->setVolume(m_engineVolume);
    m_engine->setPitch(m_enginePitch);
    playLooped(m_engine);
  } else {
    stop(m_engine);
    m_engineVolume = 0.0f;
  }

  const bool moving = m_car->speedKmh() >= settings.skidMinSpeedKmh;
  m_skidVolume = moving ? ramp(m_car->wheelSlip(), settings.skidStartSlip, settings.skidFullSlip) : 0.0f;
  if (m_skidVolume > 0.0f) {
    m_skid->setVolume(m_skidVolume);
    playLooped(m_skid);
  } else {
    stop(m_skid);
  }
}

void CarSound::onCollisionEnter(const engine::ContactInfo& other) {
  if (!audible() || !m_crash) return;
  const float impact = impactSpeed(other, m_velocityBefore);
  const float loud = ramp(impact, settings.crashMinSpeed, settings.crashFullSpeed);
  const double now = engine().time().time();
  // Only a thud that plays restarts the interval, so contacts too soft to hear do not delay the
  // next one.
  if (!(impact >= settings.crashMinSpeed) || now - m_lastCrash < settings.crashInterval) return;
  m_lastCrash = now;
  // A hit right at crashMinSpeed ramps to 0, so the floor keeps it audible; by default it applies
  // up to 3.15 m/s.
  m_crash->setVolume(std::max(loud, 0.25f));
  m_crash->play();
}

} // namespace vehicle
