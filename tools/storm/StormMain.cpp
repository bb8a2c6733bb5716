// A storm of random input over many courses: the whole game headless on a
// store file of its own, started on a random mode, sub-mode and level, then
// given random taps on whatever controls show, random touches and drags
// anywhere, random keys (the back key among them), tilt, steering and app
// pauses, a few frames apart. Wherever the taps lead (menus, other levels,
// wins), it goes on. After every input the scene's objects must stay finite;
// at the end the store must read back whole. One line of sums:
//   storm [--seed S] [--courses N] [--inputs N] [--shard I/N] [--prefs FILE]
// Run it in shards side by side with tools/storm/storm.sh.
#include "app/Console.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/LinkOpener.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"
#include "state/FirstRun.h"
#include "state/PrefKeys.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Sums {
  long inputs = 0, taps = 0, touches = 0, keys = 0, other = 0;
  long courses = 0;    // course scenes started (by the storm or by its taps)
  long wins = 0;       // stars that rose in the store
  long nonFinite = 0;  // checks that found an object off to infinity or NaN
  long refused = 0;    // console lines answered with an error (a control that vanished under the tap)
  int storeDamaged = 0;
};

std::string integrity(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

int starsStored(engine::PreferenceStore& prefs) {
  int n = 0;
  for (int m = 1; m <= 3; ++m)
    for (int s = 1; s <= 5; ++s)
      for (int l = 1; l <= 10; ++l) n += prefs.getInt(state::starKey(m, s, l));
  return n;
}

bool allFinite(const engine::Engine& e) {
  for (engine::GameObject* o : e.objects()) {
    const glm::vec3 p = o->transform().position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  }
  return true;
}

class Storm {
public:
  Storm(const std::string& prefsPath, unsigned seed) : m_rng(seed) {
    m_e.setPrefs(std::make_unique<engine::PreferenceStore>(prefsPath));
    engine::Input::reset();
    m_e.addSystem(std::make_unique<engine::InputSystem>());
    app::Options options;
    options.headless = true;
    app::addGameSystems(m_e, options, "");
    if (!m_e.system<engine::LinkOpener>())
      m_e.addSystem(std::make_unique<engine::LinkOpener>("", std::vector<std::string>{"http", "https"}));
    app::registerGame(m_e);
    app::addGameCommands(m_console);
    state::runFirstRunInitialisation(m_e.prefs());
  }

  void course(int inputs, Sums& sums) {
    auto& prefs = m_e.prefs();
    prefs.setInt(state::kMode, pick(1, 3));
    prefs.setInt(state::kSubMode, pick(1, 5));
    prefs.setInt(state::kLevel, pick(1, 10));
    m_e.loadSceneNow(pick(0, 3) == 0 ? "ChooseMode" : "Loading");
    for (int i = 0; i < inputs; ++i) {
      input(sums);
      frames(pick(1, 6), sums);
      if (!allFinite(m_e)) ++sums.nonFinite;
    }
    engine::Input::reset();
  }

  engine::Engine& engine() { return m_e; }

private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
  float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_rng); }
  glm::vec2 anywhere() {
    return {real(-20.0f, static_cast<float>(engine::Screen::width()) + 20.0f),
            real(-20.0f, static_cast<float>(engine::Screen::height()) + 20.0f)};
  }

  void frames(int n, Sums& sums) {
    for (int i = 0; i < n; ++i) {
      const bool inCourse = m_e.activeSceneName() == "ParkingCity";
      const int stars = m_starsBefore;
      m_e.step(kFrame);
      if (!inCourse && m_e.activeSceneName() == "ParkingCity") ++sums.courses;
      m_starsBefore = starsStored(m_e.prefs());
      if (m_starsBefore > stars) ++sums.wins;
    }
  }

  void say(const std::string& line, Sums& sums) {
    std::ostringstream out;
    if (!m_console.execute(line, out)) ++sums.refused;
  }

  void input(Sums& sums) {
    ++sums.inputs;
    const int kind = pick(0, 99);
    if (kind < 45) { // a tap on a control that shows
      std::vector<std::string> names;
      for (const engine::UiNode& n : engine::collectUi(m_e))
        if (n.object->activeInHierarchy() && n.object->getComponent<engine::Selectable>())
          names.push_back(n.object->name());
      ++sums.taps;
      if (names.empty()) return;
      say("tap " + names[static_cast<size_t>(pick(0, static_cast<int>(names.size()) - 1))], sums);
    } else if (kind < 70) { // a finger anywhere, held a while and maybe dragged
      ++sums.touches;
      const int finger = pick(0, 4);
      glm::vec2 at = anywhere();
      engine::Input::injectTouchDown(finger, at);
      for (int k = pick(0, 20); k > 0; --k) {
        frames(1, sums);
        at += glm::vec2(real(-40.0f, 40.0f), real(-40.0f, 40.0f));
        engine::Input::injectTouchMove(finger, at);
      }
      if (pick(0, 9) == 0) engine::Input::injectTouchCancel(finger);
      else engine::Input::injectTouchUp(finger, at);
    } else if (kind < 90) { // a key, tapped or held
      ++sums.keys;
      static const engine::Key keys[] = {engine::Key::Up,    engine::Key::Down,  engine::Key::Left, engine::Key::Right,
                                         engine::Key::W,     engine::Key::A,     engine::Key::S,    engine::Key::D,
                                         engine::Key::Space, engine::Key::Enter, engine::Key::Back, engine::Key::Escape,
                                         engine::Key::R,     engine::Key::C,     engine::Key::P,    engine::Key::Tab};
      const engine::Key k = keys[pick(0, static_cast<int>(std::size(keys)) - 1)];
      if (pick(0, 1) == 0) {
        engine::Input::injectKeyTap(k);
      } else {
        engine::Input::injectKey(k, true);
        frames(pick(1, 40), sums);
        engine::Input::injectKey(k, false);
      }
    } else { // tilt, a controller, the app paused and resumed
      ++sums.other;
      switch (pick(0, 3)) {
      case 0: engine::Input::injectAcceleration({real(-1.5f, 1.5f), real(-1.5f, 1.5f), real(-1.5f, 1.5f)}); break;
      case 1:
        engine::Input::injectControllerConnected(true);
        engine::Input::injectControllerAxis(engine::ControllerAxis::LeftX, real(-1.0f, 1.0f));
        engine::Input::injectControllerAxis(engine::ControllerAxis::TriggerRight, real(0.0f, 1.0f));
        break;
      case 2: say(pick(0, 1) ? "apppause true" : "apppause false", sums); break;
      default: m_e.setApplicationPaused(true); frames(1, sums); m_e.setApplicationPaused(false); break;
      }
    }
  }

  engine::Engine m_e;
  app::Console m_console{m_e, [this] { m_e.step(kFrame); }};
  std::mt19937 m_rng;
  int m_starsBefore = 0;
};

} // namespace

int main(int argc, char** argv) {
  unsigned seed = 1;
  int courses = 89, inputs = 400, shard = 0, shards = 1;
  std::string prefs;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--seed") seed = static_cast<unsigned>(std::stoul(value));
    else if (flag == "--courses") courses = std::stoi(value);
    else if (flag == "--inputs") inputs = std::stoi(value);
    else if (flag == "--prefs") prefs = value;
    else if (flag == "--shard" && std::sscanf(value.c_str(), "%d/%d", &shard, &shards) == 2 && shards > 0) {
    } else {
      std::fprintf(stderr, "usage: storm [--seed S] [--courses N] [--inputs N] [--shard I/N] [--prefs FILE]\n");
      return 2;
    }
  }
  if (prefs.empty())
    prefs = (std::filesystem::temp_directory_path() / fmt::format("parking-storm-{}-{}.sqlite", seed, shard)).string();
  std::filesystem::remove(prefs);
  Sums sums;
  {
    Storm storm(prefs, seed * 7919u + static_cast<unsigned>(shard));
    for (int c = shard; c < courses; c += shards) storm.course(inputs, sums);
  }
  const std::string check = integrity(prefs);
  {
    engine::PreferenceStore reopened(prefs);
    if (check != "ok" || reopened.mode() != engine::PreferenceStore::Mode::File || !reopened.movedAsidePath().empty())
      sums.storeDamaged = 1;
  }
  std::printf("storm shard %d/%d seed %u: inputs %ld (taps %ld, touches %ld, keys %ld, other %ld), courses %ld, wins "
              "%ld, refused %ld, non-finite %ld, store %s\n",
              shard, shards, seed, sums.inputs, sums.taps, sums.touches, sums.keys, sums.other, sums.courses, sums.wins,
              sums.refused, sums.nonFinite, sums.storeDamaged ? ("DAMAGED (" + check + ")").c_str() : "whole");
  return sums.nonFinite == 0 && sums.storeDamaged == 0 ? 0 : 1;
}
