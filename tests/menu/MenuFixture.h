#pragma once
// A headless run of the real menu scene, driven through its operations.
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/device/Clock.h"
#include "engine/device/LinkOpener.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "menu/ChooseMode.h"
#include "menu/ChooseModeScene.h"
#include "services/AnalyticsService.h"
#include "state/FirstRun.h"
#include "state/PrefKeys.h"
#include "ui/BGSound.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace menutest {

constexpr double kFrame = 1.0 / 60.0;

struct MenuFixture : ::testing::Test {
  engine::Engine e;
  engine::LinkOpener* links = nullptr;

  void SetUp() override {
    ChooseMode::ModeSelectNo = 1;
    engine::Clock::setFixed(engine::LocalDateTime{2021, 4, 6, 10, 25, 17});
    engine::Input::reset();
    e.addSystem(std::make_unique<engine::InputSystem>());
    app::Options options;
    options.headless = true;
    app::addGameSystems(e, options, "");
    // Headless runs record the links instead of opening them.
    links = e.system<engine::LinkOpener>();
    if (!links)
      links = &e.addSystem(std::make_unique<engine::LinkOpener>("", std::vector<std::string>{"http", "https"}));
    app::registerGame(e);
  }
  void TearDown() override {
    engine::Clock::setFixed(std::nullopt);
    engine::Input::reset();
  }

  /// Opens the menu as the game does and runs its set-up (the first frame).
  void open() {
    e.loadSceneNow("ChooseMode");
    e.step(kFrame);
  }
  /// Opens the menu with a change made to the scene right after it is built (before any set-up).
  void openWith(const std::function<void(engine::Engine&)>& change) {
    e.registerScene("ChangedMenu", [change](engine::Engine& eng) {
      menu::buildChooseModeScene(eng);
      change(eng);
    });
    e.loadSceneNow("ChangedMenu");
    e.step(kFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  void op(const std::string& name, std::optional<int> arg = std::nullopt) {
    auto r = engine::Registry::instance().call(e, "ChooseMode", name, arg);
    ASSERT_TRUE(r.ok) << name << ": " << r.error;
  }
  /// An operation given an argument outside its range: refused with an error, not run.
  void refused(const std::string& name, int arg) {
    auto r = engine::Registry::instance().call(e, "ChooseMode", name, arg);
    EXPECT_FALSE(r.ok) << name << " " << arg << " answered ok";
    EXPECT_NE(r.error.find("takes"), std::string::npos) << r.error;
  }
  std::string get(const std::string& member) {
    std::string error;
    return engine::Registry::instance().get(e, "ChooseMode", member, &error).value_or("<" + error + ">");
  }
  engine::GameObject& object(const std::string& name) {
    engine::GameObject* o = e.findIncludingInactive(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  bool active(const std::string& name) { return object(name).activeInHierarchy(); }
  /// Switched on itself, whether or not its panel is shown right now.
  bool on(const std::string& name) { return object(name).activeSelf(); }
  std::string text(const std::string& name) { return object(name).getComponent<engine::Label>()->text(); }
  engine::Sprite picture(const std::string& name) { return object(name).getComponent<engine::Image>()->sprite(); }
  std::string icon(const std::string& name) { return picture(name).iconName(); }
  ChooseMode& menu() { return *ChooseMode::instance; }
  int clicks() {
    BGSound* keeper = BGSound::Instance();
    return keeper && keeper->BT_Sound ? keeper->BT_Sound->playCount() : 0;
  }
  bool musicPlaying() {
    BGSound* keeper = BGSound::Instance();
    return keeper && keeper->BG_Sound && keeper->BG_Sound->isPlaying();
  }
  int pref(const char* key) { return e.prefs().getInt(key); }
  /// The custom events sent so far, as "name key=value".
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const auto& ev : e.system<services::AnalyticsService>()->sent()) {
      if (ev.isScreen) continue;
      std::string line = ev.name;
      for (const auto& [k, v] : ev.params) line += " " + k + "=" + v;
      out.push_back(line);
    }
    return out;
  }
  /// Every level of a sub-mode won with these stars.
  void winAll(int mode, int subMode, int stars) {
    for (int l = 1; l <= 10; ++l) e.prefs().setInt(state::starKey(mode, subMode, l), stars);
  }
  /// The store as it stands after the first run, before the menu opens.
  void firstRunDone() { state::runFirstRunInitialisation(e.prefs()); }
};

} // namespace menutest
