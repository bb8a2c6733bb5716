#pragma once
// A headless run of the real course scene with its interface, driven through
// the console as a script would.
#include "app/Console.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/device/LinkOpener.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "playarea/PlayArea.h"
#include "state/FirstRun.h"
#include "state/PrefKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace coursetest {

constexpr double kFrame = 1.0 / 60.0;

struct CourseFixture : ::testing::Test {
  engine::Engine e;
  app::Console console{e, [this] { e.step(kFrame); }};

  void SetUp() override {
    engine::Input::reset();
    e.addSystem(std::make_unique<engine::InputSystem>());
    app::Options options;
    options.headless = true;
    app::addGameSystems(e, options, "");
    // Headless runs record the links instead of opening them.
    if (!e.system<engine::LinkOpener>())
      e.addSystem(std::make_unique<engine::LinkOpener>("", std::vector<std::string>{"http", "https"}));
    app::registerGame(e);
    app::addGameCommands(console);
    state::runFirstRunInitialisation(e.prefs());
    e.prefs().setInt(state::kMode, 1);
    e.prefs().setInt(state::kSubMode, 1);
    e.prefs().setInt(state::kLevel, 1);
    e.prefs().setFloat(state::kTargetTime, 50.0f);
    e.prefs().setInt(state::kRateYes, 1); // no rating prompt over the win panel unless a test asks for it
    e.prefs().setInt("CourseCard", 0);    // the clock runs from the first frame unless a test asks for the card
  }
  void TearDown() override {
    engine::Input::reset();
    engine::Screen::setSize(1032, 600);
    engine::Screen::setInsets(0, 0, 0, 0);
  }

  /// Starts the course as the loading screen does, and runs its set-up.
  void open() {
    e.loadSceneNow("ParkingCity");
    e.step(kFrame);
  }
  /// Runs console lines; returns their answers joined by newlines. Fails the test on an error answer.
  std::string run(const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) EXPECT_TRUE(console.execute(line, out)) << line << ": " << out.str();
    std::string s = out.str();
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  void seconds(double s) { console.runSeconds(s); }

  engine::GameObject& object(const std::string& name) {
    engine::GameObject* o = e.findIncludingInactive(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  engine::Rect rectOf(const std::string& name) { return engine::ensureRect(object(name)).canvasRect(); }
  PlayArea& playArea() { return *PlayArea::instance; }
};

} // namespace coursetest
