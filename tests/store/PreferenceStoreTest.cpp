#include "engine/store/PreferenceStore.h"
#include "tests/store/StoreFixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using store_test::StoreDir;
using StoreFile = StoreDir;

TEST_F(StoreFile, TypesDefaultsAndPersistence) {
  {
    engine::PreferenceStore s(path);
    EXPECT_EQ(s.mode(), engine::PreferenceStore::Mode::File);
    EXPECT_EQ(s.getInt("never"), 0);
    EXPECT_EQ(s.getFloat("never"), 0.0f);
    EXPECT_EQ(s.getString("never"), "");
    EXPECT_TRUE(s.setInt("Level", 7));
    s.setInt("Big", INT32_MIN);
    s.setFloat("111BESTTIME", 12.34f);
    s.setString("DateTime", "04/06/2021 10:25:17");
    s.setString("quote'; DROP TABLE prefs; --", "it's \"fine\"");
    s.setInt("Level", 8); // overwrite
  }
  engine::PreferenceStore s(path);
  EXPECT_EQ(s.getInt("Level"), 8);
  EXPECT_EQ(s.getInt("Big"), INT32_MIN);
  EXPECT_EQ(s.getFloat("111BESTTIME"), 12.34f); // a 32-bit float comes back bit for bit
  EXPECT_EQ(s.getString("DateTime"), "04/06/2021 10:25:17");
  EXPECT_EQ(s.getString("quote'; DROP TABLE prefs; --"), "it's \"fine\"");
  // A key read as another type than it was written reads as that type's zero.
  EXPECT_EQ(s.getFloat("Level"), 0.0f);
  EXPECT_EQ(s.getString("Level"), "");
  s.setFloat("Level", 1.5f); // rewriting with another type replaces the value
  EXPECT_EQ(s.getInt("Level"), 0);
  EXPECT_EQ(s.getFloat("Level"), 1.5f);
}

// Damages a store file that holds a few keys: keeps the 100-byte header, so
// it still reads as one of ours, and scribbles over the rest.
void damage(const std::string& path) {
  { engine::PreferenceStore s(path); }
  // Enough rows for several pages, in one transaction.
  store_test::sql(path, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499) "
                        "INSERT OR REPLACE INTO prefs SELECT 'key' || i, 1, i FROM n");
  fs::remove(path + "-wal");
  fs::remove(path + "-shm");
  const auto size = fs::file_size(path);
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(100);
  for (std::uintmax_t i = 100; i < size; ++i) f.put(static_cast<char>(0xA5));
}

TEST_F(StoreFile, ADamagedStoreIsMovedAsideAndAFreshStoreStarts) {
  damage(path);
  const std::string damaged = store_test::contents(path);
  engine::PreferenceStore s(path);
  EXPECT_EQ(s.mode(), engine::PreferenceStore::Mode::File);
  ASSERT_FALSE(s.movedAsidePath().empty());
  EXPECT_EQ(store_test::contents(s.movedAsidePath()), damaged); // kept, not deleted
  EXPECT_EQ(s.getInt("key1"), 0);
  EXPECT_TRUE(s.setInt("after", 1));
  engine::PreferenceStore again(path);
  EXPECT_EQ(again.getInt("after"), 1);
  EXPECT_TRUE(again.movedAsidePath().empty());
}

TEST_F(StoreFile, StoresMovedAsideInTheSameSecondKeepNamesOfTheirOwn) {
  std::vector<std::string> moved;
  for (int i = 0; i < 4; ++i) {
    damage(path);
    engine::PreferenceStore s(path);
    moved.push_back(s.movedAsidePath());
  }
  const auto names = store_test::namesStartingWith(dir, "prefs.sqlite.corrupt-");
  EXPECT_EQ(names.size(), 4u);
  std::sort(moved.begin(), moved.end());
  EXPECT_EQ(std::unique(moved.begin(), moved.end()), moved.end());
}

// Anything at the path the store cannot tell is its own stays as it is; the
// game runs on a store in memory and says why.
TEST_F(StoreFile, WhatIsNotOurStoreIsLeftAsItIs) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* why;
  };
  const Case cases[] = {
      {"text file", [](const fs::path& p) { std::ofstream(p) << "this is not a database, just some bytes"; },
       "not an SQLite database"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder"},
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }, "a FIFO"},
      {"another program's database",
       [](const fs::path& p) { store_test::sql(p, "CREATE TABLE accounts(id INTEGER PRIMARY KEY, name TEXT)"); },
       "more than the game's table (table accounts)"},
      {"our table beside another",
       [](const fs::path& p) {
         store_test::sql(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT "
                            "ROWID; CREATE TABLE notes(t TEXT)");
       },
       "table notes"},
      {"a table of our name in another shape",
       [](const fs::path& p) { store_test::sql(p, "CREATE TABLE prefs(name TEXT, value INTEGER)"); },
       "a table \"prefs\" of another shape"},
      {"another program's application id",
       [](const fs::path& p) { store_test::sql(p, "PRAGMA application_id=1234"); }, "another program"},
      {"another program's empty database",
       [](const fs::path& p) { store_test::sql(p, "PRAGMA user_version=1"); }, "user version 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path p = dir / (std::string("case-") + std::to_string(&c - cases));
    c.make(p);
    const auto type = fs::symlink_status(p).type();
    const std::string before = fs::is_regular_file(p) ? store_test::contents(p) : "";
    {
      engine::PreferenceStore s(p.string());
      EXPECT_EQ(s.mode(), engine::PreferenceStore::Mode::Memory);
      EXPECT_TRUE(s.inMemoryFallback());
      EXPECT_NE(s.problem().find(c.why), std::string::npos) << s.problem();
      EXPECT_TRUE(s.movedAsidePath().empty());
      // The session still has a working store, and a script hears that it is not saved.
      EXPECT_FALSE(s.setInt("Level", 3));
      EXPECT_NE(s.lastWriteError().find("memory"), std::string::npos);
      EXPECT_EQ(s.getInt("Level"), 3);
    }
    EXPECT_EQ(fs::symlink_status(p).type(), type);
    if (type == fs::file_type::regular) {
      EXPECT_EQ(store_test::contents(p), before); // journal mode unchanged too
    }
    EXPECT_FALSE(fs::exists(p.string() + "-wal"));
    EXPECT_TRUE(store_test::namesStartingWith(dir, p.filename().string() + ".corrupt").empty());
  }
}

TEST_F(StoreFile, AnEmptyDatabaseOrFileBecomesOurStore) {
  store_test::sql(dir / "empty.sqlite", "PRAGMA user_version=0");
  std::ofstream(dir / "zero.sqlite").close();
  for (const char* name : {"empty.sqlite", "zero.sqlite"}) {
    {
      engine::PreferenceStore s((dir / name).string());
      EXPECT_EQ(s.mode(), engine::PreferenceStore::Mode::File) << name << ": " << s.problem();
      EXPECT_TRUE(s.setInt("Mode", 2));
    }
    EXPECT_EQ(engine::PreferenceStore((dir / name).string()).getInt("Mode"), 2) << name;
  }
}

// A store that cannot be written now keeps the player's data: loaded
// read-only, the session's changes held in memory and written once it can be.
TEST_F(StoreFile, AReadOnlyFileOrFolderLoadsTheProgressAndWritesItLater) {
  struct Case {
    const char* name;
    fs::perms file, folder;
  };
  const Case cases[] = {
      {"read-only file", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, fs::perms::all},
      {"read-only folder", fs::perms::all, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                                fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir / (std::string("case-") + std::to_string(&c - cases));
    fs::create_directory(folder);
    const std::string file = (folder / "prefs.sqlite").string();
    {
      engine::PreferenceStore s(file);
      s.setInt("1SubMode1UnlockLevel", 10);
      s.setFloat("111BESTTIME", 42.5f);
    }
    fs::permissions(file, c.file);
    fs::permissions(folder, c.folder);
    const std::string before = store_test::contents(file);
    store_test::Unprivileged asNobody;
    testing::internal::CaptureStderr();
    engine::PreferenceStore s(file);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.mode(), engine::PreferenceStore::Mode::ReadOnly) << s.problem();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("cannot be written now"), std::string::npos) << log;
    EXPECT_TRUE(s.movedAsidePath().empty());
    EXPECT_EQ(s.getInt("1SubMode1UnlockLevel"), 10);
    EXPECT_EQ(s.getFloat("111BESTTIME"), 42.5f);
    EXPECT_FALSE(s.setInt("Level", 4));
    EXPECT_NE(s.lastWriteError().find("kept in memory"), std::string::npos) << s.lastWriteError();
    EXPECT_EQ(s.getInt("Level"), 4);
    EXPECT_EQ(s.unsavedChanges(), 1u);
    EXPECT_EQ(store_test::contents(file), before);

    // Room to write again: the next change after the retry interval writes them all.
    asNobody.restore();
    fs::permissions(folder, fs::perms::all);
    fs::permissions(file, fs::perms::all);
    asNobody.drop();
    s.setRetryInterval(std::chrono::milliseconds(0));
    EXPECT_TRUE(s.setInt("SubMode", 2));
    EXPECT_EQ(s.mode(), engine::PreferenceStore::Mode::File);
    EXPECT_EQ(s.unsavedChanges(), 0u);
    engine::PreferenceStore again(file);
    EXPECT_EQ(again.getInt("Level"), 4);
    EXPECT_EQ(again.getInt("SubMode"), 2);
    EXPECT_EQ(again.getInt("1SubMode1UnlockLevel"), 10);
  }
}

TEST_F(StoreFile, AMissingStoreWhoseFolderCannotBeCreatedIsCreatedLater) {
  const std::string file = (dir / "locked" / "parking" / "prefs.sqlite").string();
  fs::create_directory(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  store_test::Unprivileged asNobody;
  engine::PreferenceStore s(file);
  EXPECT_EQ(s.mode(), engine::PreferenceStore::Mode::ReadOnly);
  EXPECT_NE(s.problem().find("folder cannot be created"), std::string::npos) << s.problem();
  EXPECT_FALSE(s.setInt("FirstTimeInstall", 123456));
  asNobody.restore();
  fs::permissions(dir / "locked", fs::perms::all);
  asNobody.drop();
  EXPECT_TRUE(s.retryWrites());
  EXPECT_EQ(engine::PreferenceStore(file).getInt("FirstTimeInstall"), 123456);
}

TEST_F(StoreFile, AFullDiskKeepsTheProgressAndWritesItOnceThereIsRoom) {
  store_test::SmallDisk disk(dir / "disk");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root with CAP_SYS_ADMIN)";
  const std::string file = (dir / "disk" / "prefs.sqlite").string();
  {
    engine::PreferenceStore s(file);
    for (int l = 1; l <= 10; ++l) s.setInt("11" + std::to_string(l) + "STAR", 3);
  }
  engine::PreferenceStore s(file); // open while there is room
  ASSERT_EQ(s.mode(), engine::PreferenceStore::Mode::File);
  s.setRetryInterval(std::chrono::hours(1));
  disk.fill();
  {
    // Opened on a full disk: nothing is moved aside and the progress is there.
    engine::PreferenceStore full(file);
    EXPECT_TRUE(full.movedAsidePath().empty());
    EXPECT_NE(full.mode(), engine::PreferenceStore::Mode::Memory) << full.problem();
    EXPECT_EQ(full.getInt("1110STAR"), 3);
  }
  // Written on a full disk: some write fails, and every value stays readable.
  int failed = -1;
  for (int i = 0; i < 2000 && failed < 0; ++i)
    if (!s.setString("filler" + std::to_string(i), std::string(1000, 'y'))) failed = i;
  ASSERT_GE(failed, 0) << "the disk never filled";
  EXPECT_EQ(s.mode(), engine::PreferenceStore::Mode::ReadOnly);
  EXPECT_NE(s.problem().find("full"), std::string::npos) << s.problem();
  EXPECT_EQ(s.getInt("115STAR"), 3);
  EXPECT_EQ(s.getString("filler" + std::to_string(failed)).size(), 1000u);
  disk.makeRoom();
  EXPECT_TRUE(s.retryWrites());
  engine::PreferenceStore again(file);
  EXPECT_TRUE(again.movedAsidePath().empty());
  EXPECT_EQ(again.getInt("115STAR"), 3);
  EXPECT_EQ(again.getString("filler" + std::to_string(failed)).size(), 1000u);
}

// A writer killed at random moments never leaves a store that cannot be
// opened, and every value it reported written is there.
TEST_F(StoreFile, SurvivesAWriterKilledMidWrite) {
  const std::string progress = (dir / "progress").string();
  int lastReported = 0;
  for (int round = 0; round < 30; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::PreferenceStore s(path);
      int start = s.getInt("counter");
      // A kill between the two writes of the last round left the label one
      // behind; bring it level first so each round starts from a whole pair.
      s.setString("label", "value-" + std::to_string(start));
      for (int i = start + 1;; ++i) {
        s.setInt("counter", i);
        s.setString("label", "value-" + std::to_string(i));
        // Report only after the write returned: that value must survive.
        // Through a rename, so a kill never leaves half a number behind.
        std::ofstream(progress + ".tmp", std::ios::trunc) << i;
        fs::rename(progress + ".tmp", progress);
      }
    }
    // Kill only once this round has written something, so every round tests a write.
    int reported = lastReported;
    for (int wait = 0; wait < 20000 && reported <= lastReported; ++wait) {
      ::usleep(500);
      std::ifstream(progress) >> reported;
    }
    ::usleep(static_cast<useconds_t>((round * 7919) % 15000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::ifstream(progress) >> reported;
    ASSERT_GT(reported, lastReported) << "round " << round << " wrote nothing";
    lastReported = reported;
    engine::PreferenceStore s(path);
    ASSERT_TRUE(s.movedAsidePath().empty()) << "round " << round;
    ASSERT_EQ(s.mode(), engine::PreferenceStore::Mode::File) << s.problem();
    const int counter = s.getInt("counter");
    EXPECT_GE(counter, reported) << "round " << round;
    // Each write is whole: the label trails the counter by at most one write.
    const std::string label = s.getString("label");
    EXPECT_TRUE(label == "value-" + std::to_string(counter) || label == "value-" + std::to_string(counter - 1))
        << "round " << round << ": " << counter << " / " << label;
  }
}

TEST(PreferenceStore, InMemoryStoreWorksWithoutAFile) {
  engine::PreferenceStore s;
  EXPECT_TRUE(s.setInt("Mode", 2));
  EXPECT_EQ(s.getInt("Mode"), 2);
  EXPECT_FALSE(s.inMemoryFallback());
}

} // namespace
