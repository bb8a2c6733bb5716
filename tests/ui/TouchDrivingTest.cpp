// A finger on the course's on-screen gas pedal drives the car: the whole way
// from the input state through hit testing and the hold button to the car.
#include "app/Console.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(TouchDriving, HoldingTheGasPedalMovesTheCarAndLiftingTheFingerLetsGo) {
  engine::Screen::setSize(2064, 1200); // a finger in pixels on a denser screen than the layout's
  engine::Input::reset();
  engine::Engine e;
  e.addSystem(std::make_unique<engine::InputSystem>());
  e.addSystem(std::make_unique<engine::UiSystem>());
  app::registerGame(e);
  e.loadSceneNow("TestGround");
  app::Console console(e, [&e] { e.step(app::Console::kFrame); });
  app::addGameCommands(console);
  auto run = [&](const std::string& line) {
    std::ostringstream out;
    EXPECT_TRUE(console.execute(line, out)) << line << ": " << out.str();
  };
  run("frames 20");
  engine::GameObject* car = e.find("My_Car");
  ASSERT_NE(car, nullptr);
  const glm::vec3 start = car->transform().position();
  run("hold GasPedal");
  run("frames 120");
  const glm::vec3 driven = car->transform().position();
  EXPECT_GT(glm::length(driven - start), 2.0f);
  auto* pedal = e.find("GasPedal")->getComponent<engine::HoldButton>();
  EXPECT_TRUE(pedal->isPressed());
  run("release GasPedal");
  run("frames 1");
  EXPECT_FALSE(pedal->isPressed());
  engine::Input::reset();
  engine::Screen::setSize(1032, 600);
}

} // namespace
