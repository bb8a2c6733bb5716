// What the console's `get` reads of the player car's controls: the input the
// car got in the last frame and the scheme shown, so scripts can check a
// finger or a key end to end.
#include "engine/core/Reflect.h"
#include "vehicle/VehicleInput.h"
#include "vehicle/controls/OnScreenControls.h"

#include <fmt/format.h>

#include <optional>
#include <string>

namespace vehicle {
namespace {

/// The player car's input: on the active "My_Car" (other car models wait inactive with their own).
const VehicleInput* playerInput(engine::Engine& e) {
  engine::GameObject* car = e.find("My_Car");
  if (!car) car = e.findWithTag("Player");
  return car ? car->getComponent<VehicleInput>() : nullptr;
}

/// Two decimals, and never "-0.00".
std::string fixed2(float v) {
  std::string s = fmt::format("{:.2f}", v);
  return s == "-0.00" ? "0.00" : s;
}

template <typename Fn> engine::Registry::Getter read(Fn fn) {
  return [fn](engine::Engine& e) -> std::optional<std::string> {
    const VehicleInput* in = playerInput(e);
    if (!in) return std::nullopt;
    return fn(*in);
  };
}

} // namespace

void VehicleInput::registerBindings() {
  engine::ClassBinding<VehicleInput>("VehicleInput")
      .value("throttle", read([](const VehicleInput& i) { return fixed2(i.lastInput().throttle); }))
      .value("brake", read([](const VehicleInput& i) { return fixed2(i.lastInput().brake); }))
      .value("steer", read([](const VehicleInput& i) { return fixed2(i.lastInput().steer); }))
      .value("handbrake", read([](const VehicleInput& i) { return engine::toConsoleText(i.lastInput().handbrake); }))
      .value("scheme", read([](const VehicleInput& i) { return std::string(controlSchemeName(i.scheme())); }))
      .value("tiltCentre", [](engine::Engine& e) -> std::optional<std::string> {
        const OnScreenControls* c = OnScreenControls::find(e);
        if (!c) return std::nullopt;
        return fixed2(c->tiltCentre());
      });
}

} // namespace vehicle
