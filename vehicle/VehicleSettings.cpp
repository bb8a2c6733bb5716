/*
 * Holds the settings shared by all cars, created on first use, and names handling presets.
 */
#include "vehicle/VehicleSettings.h"

namespace vehicle {

VehicleSettings& VehicleSettings::global() {
  static VehicleSettings settings;
  return settings;
}

const char* handlingPresetName(HandlingPreset preset) {
  return preset == HandlingPreset::Simulator ? "Simulator" : "SemiArcade";
}

} // namespace vehicle
