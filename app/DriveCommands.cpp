// Console commands that drive the player car and read object poses.
#include "app/DriveCommands.h"

#include "app/Console.h"
#include "app/ConsoleNumbers.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/VehicleController.h"

#include <fmt/format.h>

#include <cmath>
#include <mutex>
#include <optional>
#include <string>

namespace app {
namespace {

// Far beyond any course, short of where float positions lose their centimetres.
constexpr float kMaxCoordinate = 100000.0f;
constexpr float kMaxDegrees = 3600.0f;
constexpr float kMaxCameraDistance = 1000.0f;

/// The player car: the active object "My_Car", else the active object tagged "Player".
engine::GameObject* playerCar(engine::Engine& e) {
  if (engine::GameObject* o = e.find("My_Car")) return o;
  return e.findWithTag("Player");
}

vehicle::VehicleController* playerController(engine::Engine& e) {
  engine::GameObject* car = playerCar(e);
  return car ? car->getComponent<vehicle::VehicleController>() : nullptr;
}

/// Two decimals, and never "-0.00".
std::string fixed2(float v) {
  std::string s = fmt::format("{:.2f}", v);
  return s == "-0.00" ? "0.00" : s;
}

void registerMembers() {
  using vehicle::VehicleController;
  auto read = [](auto fn) {
    return [fn](engine::Engine& e) -> std::optional<std::string> {
      VehicleController* c = playerController(e);
      if (!c) return std::nullopt;
      return engine::toConsoleText(fn(*c));
    };
  };
  engine::ClassBinding<VehicleController>("VehicleController")
      .value("controlScheme", read([](VehicleController& c) { return c.controlScheme; }))
      .value("currentGear", read([](VehicleController& c) { return c.currentGear(); }))
      .value("engineRunning", read([](VehicleController& c) { return c.engineRunning(); }))
      .value("engineRpm", read([](VehicleController& c) { return std::round(c.engineRpm()); }))
      .value("speed", read([](VehicleController& c) { return std::round(c.speedKmh() * 100.0f) / 100.0f; }))
      .value("neutral", read([](VehicleController& c) { return c.neutral(); }))
      .value("canControl", read([](VehicleController& c) { return c.canControl(); }))
      .value("semiAutomaticGear", read([](VehicleController& c) { return c.semiAutomaticGear(); }));
}

} // namespace

void addDriveCommands(Console& console) {
  static std::once_flag once;
  std::call_once(once, registerMembers);
  engine::Engine& e = console.engine();

  // Held until changed; "drive off" hands the car back to the control scheme.
  // A negative throttle drives backwards: it selects reverse, a positive one drive.
  console.add("drive", "drive THROTTLE BRAKE STEER (each -1..1)  or  drive off", [&e](const Console::Args& a) {
    vehicle::VehicleController* c = playerController(e);
    if (a.size() == 1 && a[0] == "off") {
      if (!c) return Reply::fail("no player car \"My_Car\"");
      c->setInputOverride(std::nullopt);
      return Reply::none();
    }
    if (a.size() != 3) return Reply{{}, true};
    const auto t = realFloat(a[0], -1.0f, 1.0f), b = realFloat(a[1], -1.0f, 1.0f), s = realFloat(a[2], -1.0f, 1.0f);
    for (const auto* v : {&t, &b, &s})
      if (!*v) return Reply::fail(v->error);
    if (!c) return Reply::fail("no player car \"My_Car\"");
    if (*t < 0.0f && c->targetGear() >= 0) c->shiftTo(-1);
    if (*t > 0.0f && c->targetGear() < 0) c->shiftTo(0);
    // A negative brake means nothing more than no brake.
    c->setInputOverride(vehicle::DriverInput{std::fabs(*t), std::max(*b, 0.0f), *s, false});
    return Reply::none();
  });

  console.add("gear", "gear N (-1 reverse, 0 first gear ...)", [&e](const Console::Args& a) {
    if (a.size() != 1) return Reply{{}, true};
    vehicle::VehicleController* c = playerController(e);
    if (!c) return Reply::fail("no player car \"My_Car\"");
    const auto gear = wholeInt(a[0], -1, c->gearCount() - 1);
    if (!gear) return Reply::fail("gear: " + gear.error);
    c->shiftTo(*gear);
    return Reply::none();
  });

  // Puts the player car at a spot, standing still.
  console.add("teleport", "teleport X Y Z YAW", [&e](const Console::Args& a) {
    if (a.size() != 4) return Reply{{}, true};
    const auto x = realFloat(a[0], -kMaxCoordinate, kMaxCoordinate);
    const auto y = realFloat(a[1], -kMaxCoordinate, kMaxCoordinate);
    const auto z = realFloat(a[2], -kMaxCoordinate, kMaxCoordinate);
    const auto yaw = realFloat(a[3], -kMaxDegrees, kMaxDegrees);
    for (const auto* v : {&x, &y, &z, &yaw})
      if (!*v) return Reply::fail(v->error);
    engine::GameObject* car = playerCar(e);
    if (!car) return Reply::fail("no player car \"My_Car\"");
    const glm::quat rot = engine::Transform::quatFromEuler({0.0f, *yaw, 0.0f});
    if (auto* body = car->getComponent<engine::RigidBody>()) {
      body->setPose({*x, *y, *z}, rot);
      body->setVelocity(glm::vec3(0.0f));
      body->setAngularVelocity(glm::vec3(0.0f));
    } else {
      car->transform().setRotation(rot);
      car->transform().setPosition({*x, *y, *z});
    }
    return Reply::none();
  });

  // The chase camera's view, as the course's view buttons set it; "chase car"
  // goes back to the car's own distance and height.
  console.add("chase", "chase DISTANCE HEIGHT YAW PITCH ANGLE  or  chase car", [&e](const Console::Args& a) {
    auto* chase = e.findObjectOfType<vehicle::ChaseCamera>();
    if (a.size() == 1 && a[0] == "car") {
      if (!chase) return Reply::fail("no chase camera");
      chase->useCarConfiguration();
      return Reply::none();
    }
    if (a.size() != 5) return Reply{{}, true};
    const float limits[5] = {kMaxCameraDistance, kMaxCameraDistance, kMaxDegrees, kMaxDegrees, kMaxDegrees};
    float v[5];
    for (size_t i = 0; i < 5; ++i) {
      const auto n = realFloat(a[i], i == 0 ? 0.0f : -limits[i], limits[i]);
      if (!n) return Reply::fail(n.error);
      v[i] = *n;
    }
    if (!chase) return Reply::fail("no chase camera");
    chase->setView({v[0], v[1], v[2], v[3], v[4]});
    return Reply::none();
  });

  // The player car's in-car camera on (the chase camera's own camera off), or back to the chase camera.
  console.add("incar", "incar on|off", [&e](const Console::Args& a) {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return Reply{{}, true};
    engine::GameObject* car = playerCar(e);
    engine::Camera* inCar = nullptr;
    if (car)
      for (engine::Transform* d : car->transform().descendants())
        if ((inCar = d->gameObject().getComponent<engine::Camera>())) break;
    auto* chase = e.findObjectOfType<vehicle::ChaseCamera>();
    if (!inCar || !chase) return Reply::fail("no in-car camera or no chase camera");
    const bool on = a[0] == "on";
    inCar->setEnabled(on);
    if (engine::Camera* own = chase->camera()) own->setEnabled(!on);
    return Reply::none();
  });

  // The words after "pose" are one name: the course's objects have names such as "Star Yellow".
  console.add("pose", "pose OBJECT", [&e](const Console::Args& a) {
    if (a.empty()) return Reply{{}, true};
    std::string name = a[0];
    for (size_t i = 1; i < a.size(); ++i) name += " " + a[i];
    engine::GameObject* o = e.find(name);
    if (!o) o = e.findIncludingInactive(name);
    if (!o) return Reply::fail("no object " + name);
    const glm::vec3 p = o->transform().position();
    float yaw = o->transform().eulerAngles().y;
    if (std::fabs(yaw - 360.0f) < 0.005f) yaw = 0.0f;
    return Reply::text(fmt::format("{}={},{},{},{}", name, fixed2(p.x), fixed2(p.y), fixed2(p.z), fixed2(yaw)));
  });
}

} // namespace app
