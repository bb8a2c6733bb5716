/*
 * Runs console command lines against a small scene and compares the exact text and success flag
 * that come back. The fixture registers the bindings and commands, then loads a scene with a
 * three-point route, two traffic cars and one object that has no driving component. Tests go
 * through run(), and reach into the engine directly where the effect on the scene matters.
 */
#include "app/WorldCommands.h"
#include "app/Console.h"
#include "engine/core/Engine.h"
#include "world/AICarDriving.h"
#include "world/RouteGizmo.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct WorldCommandsTest : ::testing::Test {
  engine::Engine e;
  // The console refers to `e`, and its callback steps it by one 60 Hz frame, so the engine has to
  // be declared first: it is then built before the console and destroyed after it.
  app::Console console{e, [this] { e.step(1.0 / 60.0); }};

  void SetUp() override {
    AICarDriving::registerBindings();
    app::addCoreCommands(console);
    app::addWorldCommands(console);
    e.registerScene("t", [](engine::Engine& eng) {
      auto& route = eng.createObject("Route");
      route.addComponent<RouteGizmo>();
      for (int i = 0; i < 3; ++i)
        eng.createObject("wp", &route.transform()).transform().setPosition({float(i), 0, 10.0f * float(i + 1)});
      // CarA is created before CarB, and the lookup without an object name depends on that: it
      // must answer with CarA's 12, not CarB's 30.
      auto& a = eng.createObject("CarA");
      auto& da = a.addComponent<AICarDriving>();
      da.PathGroup = &route.transform();
      da.TopSpeed = 12.0f;
      auto& b = eng.createObject("CarB");
      auto& db = b.addComponent<AICarDriving>();
      db.TopSpeed = 30.0f;
      db.CurrentLoop = Loop::Yes;
      eng.createObject("Bare");
    });
    e.loadSceneNow("t");
  }
  // Returns the command's output without its final newline, so expectations can be written as
  // plain text. Only one newline is removed; an extra blank line would still show up as a
  // difference.
  std::string run(const std::string& line, bool* ok = nullptr) {
    std::ostringstream out;
    const bool r = console.execute(line, out);
    if (ok) *ok = r;
    std::string s = out.str();
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
};

TEST_F(WorldCommandsTest, GetReadsOneNamedTrafficCarOrTheFirst) {
  struct Case {
    const char* line;
    const char* answer;
    bool ok;
  };
  // The failing cases separate four causes: no such object, an object without the component, an
  // unknown member, and a class that cannot be read by object. Path is a list and is answered by
  // its size, 3 for the route's waypoints.
  const Case cases[] = {
      {"get AICarDriving.TopSpeed CarB", "AICarDriving.TopSpeed=30", true},
      {"get AICarDriving.CurrentLoop CarB", "AICarDriving.CurrentLoop=Yes", true},
      {"get AICarDriving.Path CarA", "AICarDriving.Path=3", true},
      {"get AICarDriving.TopSpeed", "AICarDriving.TopSpeed=12", true}, // the first traffic car
      {"get AICarDriving.TopSpeed Nobody", "error: no object Nobody", false},
      {"get AICarDriving.TopSpeed Bare", "error: Bare has no AICarDriving", false},
      {"get AICarDriving.nothing CarA", "error: AICarDriving has no member nothing", false},
      {"get Loading.timeToLoadScene CarA", "error: only AICarDriving members are read by object", false},
  };
  for (const auto& c : cases) {
    bool ok = false;
    EXPECT_EQ(run(c.line, &ok), c.answer) << c.line;
    EXPECT_EQ(ok, c.ok) << c.line;
  }
}

TEST_F(WorldCommandsTest, RouteDrawingIsSwitchedOnAndOff) {
  EXPECT_EQ(run("route on"), "route=on (1 routes)");
  // The command creates this object on first use. Switching off deactivates it rather than
  // removing it, so the pointer is still valid for the later checks.
  engine::GameObject* drawing = e.find("Route route");
  ASSERT_NE(drawing, nullptr);
  EXPECT_TRUE(drawing->activeInHierarchy());
  EXPECT_EQ(run("route off"), "route=off (1 routes)");
  EXPECT_FALSE(drawing->activeInHierarchy());
  // Starts as true so that the check fails unless the command really reports an error.
  bool ok = true;
  run("route maybe", &ok);
  EXPECT_FALSE(ok);
  // The drawing never becomes a waypoint.
  auto* car = e.find("CarA")->getComponent<AICarDriving>();
  run("route on");
  // The path is collected again while the drawing is switched on; the size stays 3 only if the
  // drawing is not picked up as a fourth point.
  car->GetPath();
  EXPECT_EQ(car->Path.size(), 3u);
}

} // namespace
