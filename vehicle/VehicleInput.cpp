#include "vehicle/VehicleInput.h"

#include "engine/core/Engine.h"
#include "vehicle/VehicleController.h"
#include "vehicle/controls/DeviceControls.h"
#include "vehicle/controls/OnScreenControls.h"

namespace vehicle {

void VehicleInput::start() { m_car = gameObject().getComponent<VehicleController>(); }

void VehicleInput::onDisable() {
  m_mixer.reset();
  m_last = {};
}

void VehicleInput::update() {
  if (!m_car) m_car = gameObject().getComponent<VehicleController>();
  if (!m_car) return;
  // The shown controls follow a scheme chosen while the car is not driven, too
  // (the scheme chooser opens over a paused course).
  m_scheme = controlSchemeFromIndex(m_car->controlScheme);
  OnScreenControls* screen = OnScreenControls::find(engine());
  if (screen && screen->shownScheme() != m_scheme) screen->showScheme(m_scheme);
  if (!m_car->canControl()) {
    // Handed back later, the car starts from rest rather than with old pedals.
    if (m_hadControl) m_mixer.reset();
    m_hadControl = false;
    m_last = {};
    return;
  }
  m_hadControl = true;

  ControlRequests r;
  const DirectControls direct = readDirectControls();
  r.directForward = direct.forward;
  r.directBack = direct.back;
  r.directSteer = direct.steer;
  r.handbrake = direct.handbrake;
  if (screen) {
    const ScreenRequests s = screen->read();
    r.pedalGas = s.gas;
    r.pedalBrake = s.brake;
    r.screenSteer = s.steer;
    r.screenSteerRate = s.steerRate;
  }

  // With the automatic gearbox the car picks its direction itself: the keys
  // are then plain pedals, as in a forward gear.
  const bool semiAutomatic = m_car->semiAutomaticGear();
  const CarState car{m_car->forwardSpeedKmh(), semiAutomatic ? m_car->targetGear() : 0,
                     m_car->pedalForSpeed(m_car->forwardSpeedKmh())};
  const MixResult out = m_mixer.update(r, car, engine().time().deltaTime());
  if (out.shiftTo && semiAutomatic) {
    m_car->shiftTo(*out.shiftTo);
    m_car->setNeutral(false);
    ++m_shiftRequests;
    if (onKeyShift) onKeyShift(*out.shiftTo);
  }
  m_last = out.input;
  m_car->setDriverInput(out.input);
}

} // namespace vehicle
