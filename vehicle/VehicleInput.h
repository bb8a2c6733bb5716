#pragma once
// The player's hands on the car: each frame, while the car's player control is
// on, reads the on-screen controls of the car's control scheme
// (VehicleController::controlScheme: 0 arrow buttons and pedals, 1 tilt,
// 2 steering wheel) together with the keyboard and a game controller, which
// drive under every scheme, and hands the result to the car's
// VehicleController. Sits on the player car beside its VehicleController.
//
// Keyboard and controller: up/W (right trigger) drives in the direction the
// gearbox is in and down/S (left trigger) brakes; held alone at a standstill
// for a quarter of a second, down engages reverse, and up in reverse engages
// the first gear again. This needs the semi-automatic gearbox the course uses;
// with the automatic gearbox the controller changes direction by itself.
#include "engine/core/Behaviour.h"
#include "vehicle/DriverInput.h"
#include "vehicle/controls/ControlScheme.h"
#include "vehicle/controls/DriverInputMixer.h"

#include <functional>

namespace vehicle {

class VehicleController;

class VehicleInput : public engine::Behaviour {
public:
  VehicleInput() = default;
  explicit VehicleInput(const DriverInputMixerSettings& settings) : m_mixer(settings) {}

  /// The input handed to the car in the last frame.
  const DriverInput& lastInput() const { return m_last; }
  /// The scheme read in the last frame.
  ControlScheme scheme() const { return m_scheme; }
  /// Gear changes asked for by the keys since creation (tests, the console).
  int shiftRequests() const { return m_shiftRequests; }
  /// Called with the gear (-1 or 0) each time the keys change direction, so
  /// the course can show it on its drive/reverse switch.
  std::function<void(int gear)> onKeyShift;

  /// Console read-outs of the player car's input ("VehicleInput.steer" ...), registered once.
  static void registerBindings();

  void start() override;
  void update() override;
  void onDisable() override;

private:
  VehicleController* m_car = nullptr;
  DriverInputMixer m_mixer;
  DriverInput m_last;
  ControlScheme m_scheme = ControlScheme::Buttons;
  int m_shiftRequests = 0;
  bool m_hadControl = false;
};

} // namespace vehicle
