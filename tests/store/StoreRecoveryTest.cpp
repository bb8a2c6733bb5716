// Store files a phone can leave behind that are still ours, and a win kept
// in memory on a full disk: the game keeps reading and writing them.
#include "engine/core/Engine.h"
#include "engine/store/DataDir.h"
#include "engine/store/PreferenceStore.h"
#include "state/PrefKeys.h"
#include "state/WinRecord.h"
#include "tests/store/StoreFixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Store = store_test::StoreDir;
using engine::PreferenceStore;

// Stores N under "keyN", so a reader can check a value from its key name alone. The batch is
// declared after the store and is therefore destroyed first, while the store is still alive; both
// are gone on return, so the caller can patch the file.
void writeKeys(const std::string& path, int count) {
  PreferenceStore s(path);
  PreferenceStore::Batch all(s);
  for (int i = 0; i < count; ++i) s.setInt("key" + std::to_string(i), i);
}

// Patches bytes in place. Opening with in and out together keeps the existing content, where out
// alone would truncate the file; the file must already exist.
void overwrite(const std::string& path, std::uintmax_t at, const std::string& bytes) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(at));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(Store, FilesThatAreStillOursAreReadAndWrittenAgain) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    std::vector<std::string> keysKept; // each keyN must read N
    bool movedAside;
  };
  const Case cases[] = {
      {"one bit of the application id flipped",
       [](const std::string& p) {
         writeKeys(p, 3);
         // SQLite's header is 100 bytes with the application id at 68 to 71, so offset 71 is the
         // id's last byte: '1' (0x31) becomes '0' (0x30), and "PRK1" reads "PRK0".
         const std::string header = store_test::contents(p).substr(0, 100);
         overwrite(p, 71, std::string(1, static_cast<char>(header[71] ^ 1)));
       },
       {"key0", "key2"}, false},
      {"a file cut short after SQLite's magic",
       [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string("SQLite format 3\0\x10\x00", 18); },
       {}, true},
      {"a damaged store whose other pages still read",
       [](const std::string& p) {
         writeKeys(p, 3000);
         // One page in the middle scribbled over: the keys on every other page can be read.
         const auto pages = fs::file_size(p) / 4096;
         // The integer division comes first, so the offset falls on a page boundary: 21 pages give
         // page 10, counted from zero, at byte 40960.
         overwrite(p, 4096 * (pages / 2), std::string(4096, static_cast<char>(0xA5)));
       },
       {"key0", "key1", "key2998", "key2999"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loop variable is a reference into the array, so the subtraction gives the case's index,
    // and each case gets its own file.
    const std::string p = (dir / (std::string("case-") + std::to_string(&c - cases))).string();
    c.make(p);
    {
      // The inner scope closes this store before the file is opened again below, so the second
      // round of checks reads what reached the disk.
      PreferenceStore s(p);
      EXPECT_EQ(s.mode(), PreferenceStore::Mode::File) << s.problem();
      EXPECT_EQ(s.movedAsidePath().empty(), !c.movedAside);
      // Dropping the three letters of "key" leaves the expected number: "key2998" must read 2998.
      for (const std::string& k : c.keysKept) EXPECT_EQ(s.getInt(k), std::stoi(k.substr(3))) << k;
      EXPECT_TRUE(s.setInt("Level", 4));
    }
    PreferenceStore again(p);
    EXPECT_EQ(again.mode(), PreferenceStore::Mode::File) << again.problem();
    // A repair has to last: the second opening finds nothing more to move aside.
    EXPECT_TRUE(again.movedAsidePath().empty());
    EXPECT_EQ(again.getInt("Level"), 4);
    for (const std::string& k : c.keysKept) EXPECT_EQ(again.getInt(k), std::stoi(k.substr(3))) << k;
    EXPECT_EQ(store_test::contents(p).substr(68, 4), "PRK1"); // the header says whose it is again
  }
}

TEST_F(Store, AFileWhereTheDataFolderShouldBeIsTriedAgain) {
  const std::string data = (dir / "data").string();
  std::ofstream(data) << "not a folder";
  const char* was = std::getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may no longer be valid after setenv.
  const std::string before = was ? was : "";
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  // The path is built while the variable points at the plain file; the variable can then be
  // restored, as the string keeps the location.
  const std::string path = engine::defaultPrefsPath();
  was ? ::setenv("XDG_DATA_HOME", before.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  PreferenceStore s(path);
  EXPECT_EQ(s.mode(), PreferenceStore::Mode::ReadOnly) << s.problem();
  // The refused write still has to be remembered, because the retry below is expected to put this
  // same value in the file.
  EXPECT_FALSE(s.setInt("FirstTimeInstall", 123456));
  fs::remove(data);
  EXPECT_TRUE(s.retryWrites());
  EXPECT_EQ(PreferenceStore(path).getInt("FirstTimeInstall"), 123456);
}

// A win that met a full disk is written as soon as there is room again and
// something gives the store a chance, before the phone kills the app.
TEST_F(Store, AWinOnAFullDiskIsWrittenOnceThereIsRoomBeforeTheAppIsKilled) {
  store_test::SmallDisk disk(dir / "disk");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root with CAP_SYS_ADMIN)";
  const std::string file = (dir / "disk" / "prefs.sqlite").string();
  struct Case {
    const char* name;
    std::function<void(std::unique_ptr<PreferenceStore>)> giveAChance; // then the app is killed
  };
  const Case cases[] = {
      {"a later change",
       [](std::unique_ptr<PreferenceStore> s) {
         // Without the wait, the next change could come too early to try the disk again.
         std::this_thread::sleep_for(std::chrono::milliseconds(300)); // past the first back-off
         s->setInt(state::kController, 1);
         ::kill(::getpid(), SIGKILL);
       }},
      {"the app sent to the background",
       [](std::unique_ptr<PreferenceStore> s) {
         engine::Engine e;
         e.setPrefs(std::move(s));
         // No wait here: the pause itself has to get the win written.
         e.setApplicationPaused(true);
         ::kill(::getpid(), SIGKILL);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous child was killed with its store open, so SQLite's side files may remain and
    // must not be applied to the next case's new database.
    fs::remove(file);
    fs::remove(file + "-wal");
    fs::remove(file + "-shm");
    // The kill has to end a whole process without running destructors, so a child plays the app
    // and the test process survives to read the file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto s = std::make_unique<PreferenceStore>(file);
      s->setInt(state::kMode, 1);
      s->setInt(state::kSubMode, 5);
      disk.fill();
      // Writes until the store leaves File mode, giving up after 100 values of 1000 bytes.
      for (int i = 0; i < 100 && s->mode() == PreferenceStore::Mode::File; ++i)
        s->setString("filler" + std::to_string(i), std::string(1000, 'y'));
      s->setInt(state::kLevel, 1);
      if (state::recordWonLevel(*s, 5, 3, 900, 42.0f)) ::_exit(2); // the disk was not full
      disk.makeRoom();
      c.giveAChance(std::move(s));
      ::_exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only death by signal counts; exit code 2 means the win was saved despite the full disk, 3
    // that the chance returned without killing the child.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << WEXITSTATUS(status);
    PreferenceStore s(file);
    EXPECT_EQ(s.getInt(state::starKey(1, 5, 1)), 3);
    EXPECT_EQ(s.getFloat(state::bestTimeKey(1, 5, 1)), 42.0f);
    EXPECT_EQ(s.getInt(state::unlockLevelKey(1, 5)), 2);
    // The child set level 1 before the win, so 2 shows that the win's step to the next level was
    // saved too.
    EXPECT_EQ(s.getInt(state::kLevel), 2);
  }
}

} // namespace
