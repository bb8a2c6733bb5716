#pragma once
// A headless run of the course scene with its interface.
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "playarea/CourseInterface.h"
#include "playarea/ParkingCityScene.h"
#include "state/FirstRun.h"
#include "state/PrefKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace coursetest {

constexpr double kFrame = 1.0 / 60.0;

// Stands in for the level controller and the car camera: the buttons only need something to hold.
struct StandIn : engine::Behaviour {};

struct CourseFixture : ::testing::Test {
  engine::Engine e;
  course::CourseInterface ui;

  void SetUp() override {
    engine::Input::reset();
    e.addSystem(std::make_unique<engine::InputSystem>());
    app::Options options;
    options.headless = true;
    app::addGameSystems(e, options, "");
    app::registerGame(e);
    state::runFirstRunInitialisation(e.prefs());
  }
  void TearDown() override {
    engine::Input::reset();
    engine::Screen::setSize(1032, 600);
    engine::Screen::setInsets(0, 0, 0, 0);
  }

  void open() {
    e.registerScene("CourseStandIn", [this](engine::Engine& eng) {
      play::buildParkingCityScene(eng);
      auto& a = eng.createObject("PlayAreaStandIn").addComponent<StandIn>();
      auto& c = eng.createObject("CarCameraStandIn").addComponent<StandIn>();
      ui = course::buildCoursePanels(eng, a, c);
    });
    e.loadSceneNow("CourseStandIn");
    e.step(kFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  engine::GameObject& object(const std::string& name) {
    engine::GameObject* o = e.findIncludingInactive(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  static void show(engine::Panel* p, engine::Animation* a = nullptr) {
    p->setEnabled(true);
    if (!p->gameObject().activeSelf()) p->gameObject().setActive(true);
    if (a) a->play("Open");
  }
  static void hide(engine::Panel* p) { p->setEnabled(false); }
};

} // namespace coursetest
