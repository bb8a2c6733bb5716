#include "vehicle/HandlingPreset.h"

namespace vehicle {

HandlingTuning handlingTuning(HandlingPreset preset, float grip) {
  HandlingTuning t;
  if (preset == HandlingPreset::Simulator) {
    // Real tyres: a softer rise, a lower peak and a clear drop once sliding.
    t.forward = {0.12f, 1.0f * grip, 0.6f, 0.75f * grip, 1.0f};
    t.sideways = {0.16f, 0.95f * grip, 0.8f, 0.7f * grip, 1.0f};
    t.steerRate = 2.5f;
    t.tractionSlip = 0.0f;
    t.antiLock = false;
    t.yawAssist = 0.0f;
    t.hillHold = false;
  } else {
    // Forgiving: more grip that barely drops, quick steering, every assist on.
    t.forward = {0.08f, 1.2f * grip, 0.5f, 1.05f * grip, 1.0f};
    t.sideways = {0.07f, 1.25f * grip, 0.5f, 1.1f * grip, 1.0f};
    t.steerRate = 6.0f;
    t.tractionSlip = 0.15f;
    t.antiLock = true;
    t.yawAssist = 3.0f;
    t.hillHold = true;
  }
  return t;
}

} // namespace vehicle
