// The menu's first visit turns music and sound effects on and marks the
// visit done. Killed at any sync of that visit, the next start must still
// come up with both on: a marker without its toggles, or toggles without
// their marker (toggled again next time, so off), would silence the game.
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "state/PrefKeys.h"
#include "tests/store/PowerCutVfs.h"
#include "tests/store/StoreFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using power_cut::Cut;

// One start of the game that opens the menu on the store at path.
void startAndOpenTheMenu(const std::string& path) {
  engine::Engine e;
  e.setPrefs(std::make_unique<engine::PreferenceStore>(path));
  app::Options options;
  options.headless = true;
  app::addGameSystems(e, options, "");
  app::registerGame(e);
  e.loadSceneNow("ChooseMode");
  e.step(1.0 / 60.0);
}

// The first visit in a child on the power-cut layer; returns the syncs it made.
int firstVisitInChild(const std::string& path, Cut how, int atSync) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    power_cut::install(how, atSync, 0);
    startAndOpenTheMenu(path);
    const int syncs = power_cut::syncs();
    if (::write(fds[1], &syncs, sizeof syncs) != sizeof syncs) ::_exit(3);
    ::_exit(0);
  }
  ::close(fds[1]);
  int syncs = 0;
  if (::read(fds[0], &syncs, sizeof syncs) != sizeof syncs) syncs = -1;
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  EXPECT_EQ(code, how == Cut::None ? 0 : power_cut::kCutExit);
  return syncs;
}

using FirstVisit = store_test::StoreDir;

TEST_F(FirstVisit, AKillAtAnySyncOfTheFirstVisitLeavesTheNextStartWithSoundOn) {
  const int syncs = firstVisitInChild(path, Cut::None, 0);
  ASSERT_GT(syncs, 0);
  for (int at = 1; at <= syncs; ++at) {
    SCOPED_TRACE("killed at sync " + std::to_string(at) + " of " + std::to_string(syncs));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    firstVisitInChild(path, Cut::Kill, at);
    startAndOpenTheMenu(path);
    engine::PreferenceStore s(path);
    EXPECT_EQ(s.getInt(state::kSoundImage), 1);
    EXPECT_EQ(s.getInt(state::kSoundImage1), 1);
    EXPECT_EQ(s.getInt(state::kFirstTimeSound), 123456);
  }
}

} // namespace
