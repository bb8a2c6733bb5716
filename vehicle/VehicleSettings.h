#pragma once
// Global settings of the vehicle controller package, shared by every car.

namespace vehicle {

enum class HandlingPreset { SemiArcade, Simulator };

struct VehicleSettings {
  HandlingPreset handling = HandlingPreset::SemiArcade;
  bool skidMarks = true;

  /// The one global instance the package reads.
  static VehicleSettings& global();
};

const char* handlingPresetName(HandlingPreset preset);

} // namespace vehicle
