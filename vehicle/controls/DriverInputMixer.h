#pragma once
// Turns one frame's requests from every control the player may be using into
// the DriverInput the car gets, plus the gear changes the keys ask for.
//
// Two kinds of source:
//  - direct controls (keyboard and game controller) speak of directions:
//    "forward" and "back". In a forward gear forward is the accelerator and
//    back the brake; in reverse it is the other way round. A press of back
//    that begins with the car at rest engages reverse once held a moment, and
//    so does a press of forward in reverse for the first gear, so a keyboard
//    driver never needs the on-screen drive/reverse switch. A press that
//    began while the car rolled only brakes, all the way to a stop and for as
//    long as it is held: a held brake never undoes a stop.
//    A held key (or trigger) is an accelerator pressed in two stages: from
//    rest first a creep at walking pace for a moment, then on to the full
//    pedal, so a short press edges the car into a bay and a long one drives.
//    Pressed while the car already rolls its way, it starts from the pedal
//    that holds that speed: drive at once, no creep.
//  - the on-screen pedals are plain pedals: gas is the accelerator and brake
//    the brake in either gear; the course's drive/reverse switch picks the
//    direction, and the pedals never shift on their own.
// Steering from every source is rate limited (slower the faster the car
// goes) and unwinds to the centre.
#include "vehicle/DriverInput.h"
#include "vehicle/controls/SteeringFilter.h"

#include <optional>

namespace vehicle {

/// What the player asks for this frame, per source (all values clamped on use).
struct ControlRequests {
  /// Keyboard and game controller: 0..1 each.
  float directForward = 0.0f;
  float directBack = 0.0f;
  /// Keyboard and game controller steer, -1..1.
  float directSteer = 0.0f;
  bool handbrake = false;
  /// On-screen pedals, 0..1.
  float pedalGas = 0.0f;
  float pedalBrake = 0.0f;
  /// On-screen steering (arrows, tilt or wheel), -1..1.
  float screenSteer = 0.0f;
  /// The on-screen steering winds on at this share of the usual rate (the player's sensitivity).
  float screenSteerRate = 1.0f;
};

/// What the mixer needs to know of the car.
struct CarState {
  /// Signed speed along the car's heading, km/h.
  float speedKmh = 0.0f;
  /// Gear engaged or being shifted into: -1 reverse, 0 and up forward.
  int gear = 0;
  /// The accelerator travel (0..1) that asks for the present speed in this gear.
  float cruisePedal = 0.0f;
};

struct DriverInputMixerSettings {
  SteeringFilterSettings steering;
  PedalRampSettings pedals;
  /// Below this speed (km/h, either way) the car counts as standing still.
  float standstillKmh = 1.0f;
  /// How long (s) a direct control must ask the other way at a standstill before the gear changes.
  float reverseDelay = 0.15f;
  /// A direct control counts as held above this much travel.
  float heldThreshold = 0.5f;
  /// A held direct accelerator gives at most this much pedal for creepSeconds,
  /// then builds up to the full pedal at buildUpRate (pedal per second).
  float creepPedal = 0.35f;
  float creepSeconds = 0.8f;
  float buildUpRate = 0.8f;
  /// Steering moves at this share of its rate at fastSteerKmh and above (either way).
  float fastSteerShare = 0.45f;
  float fastSteerKmh = 40.0f;
};

struct MixResult {
  DriverInput input;
  /// A gear to shift into (-1 or 0), when the keys asked for a change of direction this frame.
  std::optional<int> shiftTo;
};

class DriverInputMixer {
public:
  DriverInputMixer() = default;
  explicit DriverInputMixer(DriverInputMixerSettings settings);

  MixResult update(const ControlRequests& requests, const CarState& car, float dt);
  /// Back to rest: wheels straight, pedals up, no pending gear change.
  void reset();
  const DriverInputMixerSettings& settings() const { return m_settings; }

private:
  DriverInputMixerSettings m_settings;
  SteeringFilter m_steer;
  PedalRamp m_throttle;
  PedalRamp m_brake;
  float m_otherWayHeld = 0.0f; // seconds the direct controls have asked the other way at a standstill
  bool m_otherWayDown = false;  // the direct controls ask the other way (and only that way)
  bool m_otherWayFromRest = false; // ... on a press that began with the car at rest
  float m_acceleratorHeld = 0.0f; // seconds a direct control has been the accelerator
};

} // namespace vehicle
