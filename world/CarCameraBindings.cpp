// The view buttons in the operation table; the contact handler's members for the console.
#include "engine/core/Reflect.h"
#include "world/CarCamera.h"
#include "world/CarCollision.h"

// Callers reach these methods by the quoted names, so changing a string breaks them although the
// C++ still compiles.
void CarCamera::registerBindings() {
  engine::ClassBinding<CarCamera>("CarCamera")
      .op("ChangeCameraAngle", &CarCamera::ChangeCameraAngle)
      .op("ChangeCameraColor", &CarCamera::ChangeCameraColor)
      .op("SetPosition", &CarCamera::SetPosition)
      .op("CheckSound", &CarCamera::CheckSound);
}

void CarCollision::registerBindings() {
  engine::ClassBinding<CarCollision>("CarCollision")
      .member("hited", &CarCollision::hited)
      .member("checkwheelhit", &CarCollision::checkwheelhit)
      .value("fill", [](engine::Engine& e) -> std::optional<std::string> {
        // The handler is looked up again on each read, so no pointer outlives a level; with no
        // handler present, fill has no value.
        auto* c = e.findObjectOfType<CarCollision>();
        if (!c) return std::nullopt;
        return engine::toConsoleText(c->fillLevel());
      });
}
