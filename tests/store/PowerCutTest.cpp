// The store under a process killed, and under the power cut, at every sync
// of a short story of play: first start, wins and settings changes, a close
// and a second run. After each cut the store must reopen whole, hold every
// change it acknowledged, and hold each group of changes whole or not at all.
#include "engine/store/PreferenceStore.h"
#include "state/FirstRun.h"
#include "state/PlayerPrefs.h"
#include "state/PrefKeys.h"
#include "state/WinRecord.h"
#include "tests/store/PowerCutVfs.h"
#include "tests/store/StoreFixtures.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using power_cut::Cut;
using store_test::StoreDir;

// One step of play and how to tell, from the store reopened, whether it happened.
struct Step {
  std::string name;
  std::function<bool(engine::PreferenceStore&)> run; // true: the store acknowledged it
  // Per key the step writes: whether the key shows the step's value.
  std::vector<std::function<bool(engine::PreferenceStore&)>> shows;
};

constexpr int kCareer = 5; // the sub-mode whose levels only wins open

// Each win's run (the ghost it keeps with its best time): bytes of its own, a few kilobytes as a real run's.
std::vector<std::uint8_t> bestRun(int level) {
  std::vector<std::uint8_t> run(3000 + 100 * static_cast<std::size_t>(level));
  for (std::size_t i = 0; i < run.size(); ++i) run[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(level));
  return run;
}

Step win(int level) {
  auto star = state::starKey(1, kCareer, level), score = state::bestScoreKey(1, kCareer, level),
       time = state::bestTimeKey(1, kCareer, level), unlock = state::unlockLevelKey(1, kCareer),
       ghost = state::ghostRunKey(1, kCareer, level);
  return {"win " + std::to_string(level),
          [level](engine::PreferenceStore& s) {
            return s.setInt(state::kLevel, level) &&
                   state::recordWonLevel(s, kCareer, 3, 900 + level, 30.0f + static_cast<float>(level), bestRun(level));
          },
          {[star](engine::PreferenceStore& s) { return s.getInt(star) == 3; },
           [score, level](engine::PreferenceStore& s) { return s.getInt(score) == 900 + level; },
           [time, level](engine::PreferenceStore& s) { return s.getFloat(time) == 30.0f + static_cast<float>(level); },
           [unlock, level](engine::PreferenceStore& s) { return s.getInt(unlock) >= level + 1; },
           // The ghost and the best time it belongs to: both or neither.
           [ghost, level](engine::PreferenceStore& s) { return s.getBytes(ghost) == bestRun(level); }}};
}

Step setting(const char* key, int value) {
  return {std::string(key) + "=" + std::to_string(value),
          [key, value](engine::PreferenceStore& s) { return s.setInt(key, value); },
          {[key, value](engine::PreferenceStore& s) { return s.getInt(key) == value; }}};
}

Step firstRun() {
  Step step{"first run", [](engine::PreferenceStore& s) {
              engine::PreferenceStore::Batch batch(s);
              state::runFirstRunInitialisation(s);
              return batch.commit();
            }, {}};
  step.shows.push_back([](engine::PreferenceStore& s) { return s.getInt(state::kFirstTimeInstall) == 123456; });
  for (int m = 1; m <= 3; ++m)
    for (int sub = 1; sub <= 4; ++sub)
      step.shows.push_back([k = state::unlockLevelKey(m, sub)](engine::PreferenceStore& s) { return s.getInt(k) == 10; });
  return step;
}

// The story, in runs of the game: each run opens the store, plays its steps and closes it.
std::vector<std::vector<Step>> story() {
  return {{firstRun(), setting(state::kMode, 1), setting(state::kSubMode, kCareer), win(1),
           setting(state::kController, 2), win(2)},
          {setting(state::kSoundImage, 1), win(3), setting(state::kSoundImage1, 1)}};
}

struct Outcome {
  int exitCode = 0;
  std::vector<std::string> acknowledged;
  int syncs = 0;
};

// Plays the story in a child on the power-cut layer, cut as told; what it
// acknowledged comes back through a pipe.
Outcome playInChild(const std::string& path, Cut how, int atSync, unsigned seed) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    auto say = [&](const std::string& line) {
      const std::string l = line + "\n";
      if (::write(fds[1], l.data(), l.size()) < 0) ::_exit(3);
    };
    power_cut::install(how, atSync, seed);
    for (const auto& run : story()) {
      engine::PreferenceStore s(path);
      if (s.mode() != engine::PreferenceStore::Mode::File) ::_exit(2);
      for (const Step& step : run)
        if (step.run(s)) say("ack " + step.name);
    }
    say("syncs " + std::to_string(power_cut::syncs()));
    ::_exit(0);
  }
  ::close(fds[1]);
  Outcome o;
  std::string text;
  char buf[256];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  for (size_t from = 0, nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) {
    const std::string line = text.substr(from, nl - from);
    if (line.rfind("ack ", 0) == 0) o.acknowledged.push_back(line.substr(4));
    else if (line.rfind("syncs ", 0) == 0) o.syncs = std::stoi(line.substr(6));
  }
  return o;
}

std::string integrity(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
      result = sqlite3_errmsg(db);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

// Every cut of each way at every sync of the story; returns the number of cuts tried.
int cutEverywhere(StoreDir& t, const std::vector<std::pair<Cut, unsigned>>& ways) {
  const Outcome whole = playInChild(t.path, Cut::None, 0, 0);
  EXPECT_EQ(whole.exitCode, 0);
  EXPECT_GT(whole.syncs, 0);
  int tried = 0;
  for (const auto& [how, seed] : ways) {
    for (int at = 1; at <= whole.syncs; ++at) {
      const std::string trace = "cut " + std::to_string(static_cast<int>(how)) + " seed " + std::to_string(seed) +
                                " at sync " + std::to_string(at) + " of " + std::to_string(whole.syncs);
      SCOPED_TRACE(trace);
      std::filesystem::remove_all(t.dir);
      std::filesystem::create_directories(t.dir);
      const Outcome o = playInChild(t.path, how, at, seed);
      ++tried;
      EXPECT_EQ(o.exitCode, power_cut::kCutExit);
      EXPECT_EQ(integrity(t.path), "ok");
      engine::PreferenceStore s(t.path);
      EXPECT_EQ(s.mode(), engine::PreferenceStore::Mode::File) << s.problem();
      EXPECT_TRUE(s.movedAsidePath().empty());
      for (const auto& run : story())
        for (const Step& step : run) {
          size_t shown = 0;
          for (const auto& show : step.shows) shown += show(s) ? 1 : 0;
          const bool acked = std::find(o.acknowledged.begin(), o.acknowledged.end(), step.name) != o.acknowledged.end();
          if (acked) EXPECT_EQ(shown, step.shows.size()) << step.name << " was acknowledged";
          else EXPECT_TRUE(shown == 0 || shown == step.shows.size()) << step.name << " is held in part";
        }
      if (testing::Test::HasFailure()) return tried;
    }
  }
  return tried;
}

using PowerCut = StoreDir;

TEST_F(PowerCut, AKillAtEverySyncLeavesEachWinWholeOrAbsent) {
  const int tried = cutEverywhere(*this, {{Cut::Kill, 0}});
  std::printf("kill at each sync: %d cut points\n", tried);
  RecordProperty("cut_points", tried);
}

TEST_F(PowerCut, APowerCutAtEverySyncLosesNothingAcknowledged) {
  const int tried = cutEverywhere(*this, {{Cut::Drop, 0}, {Cut::Tear, 1}, {Cut::Tear, 2}, {Cut::Garbage, 3},
                                          {Cut::Garbage, 4}});
  std::printf("power cut at each sync: %d cut points\n", tried);
  RecordProperty("cut_points", tried);
}

} // namespace
