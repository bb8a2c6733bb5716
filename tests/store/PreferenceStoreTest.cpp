#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test gets its own file: tests run in parallel.
struct StoreFile : ::testing::Test {
  fs::path dir;
  std::string path;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("parking-store-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.sqlite").string();
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(StoreFile, TypesDefaultsAndPersistence) {
  {
    engine::PreferenceStore s(path);
    EXPECT_EQ(s.getInt("never"), 0);
    EXPECT_EQ(s.getFloat("never"), 0.0f);
    EXPECT_EQ(s.getString("never"), "");
    s.setInt("Level", 7);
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

TEST_F(StoreFile, AFileThatIsNotAStoreIsMovedAsideAndAFreshStoreStarts) {
  {
    std::ofstream junk(path, std::ios::binary);
    junk << "this is not a database, just some bytes that happen to sit here";
  }
  engine::PreferenceStore s(path);
  EXPECT_FALSE(s.inMemoryFallback());
  ASSERT_FALSE(s.movedAsidePath().empty());
  EXPECT_TRUE(fs::exists(s.movedAsidePath())); // kept, not deleted
  EXPECT_EQ(s.getInt("FirstTimeInstall"), 0);
  s.setInt("FirstTimeInstall", 123456);
  engine::PreferenceStore again(path);
  EXPECT_EQ(again.getInt("FirstTimeInstall"), 123456);
  EXPECT_TRUE(again.movedAsidePath().empty());
}

TEST_F(StoreFile, ADamagedDatabaseIsMovedAside) {
  {
    engine::PreferenceStore s(path);
    for (int i = 0; i < 500; ++i) s.setInt("key" + std::to_string(i), i);
  }
  fs::remove(path + "-wal");
  fs::remove(path + "-shm");
  // Keep the 100-byte header, so it still looks like a database, and scribble over the rest.
  const auto size = fs::file_size(path);
  {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(100);
    for (std::uintmax_t i = 100; i < size; ++i) f.put(static_cast<char>(0xA5));
  }
  engine::PreferenceStore s(path);
  EXPECT_FALSE(s.movedAsidePath().empty());
  s.setInt("after", 1);
  EXPECT_EQ(s.getInt("after"), 1);
}

// A writer killed at random moments never leaves a store that cannot be
// opened, and every value it reported written is there.
TEST_F(StoreFile, SurvivesAWriterKilledMidWrite) {
  const std::string progress = (dir / "progress").string();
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
    ::usleep(static_cast<useconds_t>(2000 + (round * 7919) % 15000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    int reported = 0;
    std::ifstream(progress) >> reported;
    engine::PreferenceStore s(path);
    ASSERT_TRUE(s.movedAsidePath().empty()) << "round " << round;
    const int counter = s.getInt("counter");
    EXPECT_GE(counter, reported) << "round " << round;
    // Each write is whole: the label trails the counter by at most one write.
    const std::string label = s.getString("label");
    EXPECT_TRUE(label == "value-" + std::to_string(counter) || label == "value-" + std::to_string(counter - 1) ||
                counter == 0)
        << "round " << round << ": " << counter << " / " << label;
  }
}

TEST(PreferenceStore, InMemoryStoreWorksWithoutAFile) {
  engine::PreferenceStore s;
  s.setInt("Mode", 2);
  EXPECT_EQ(s.getInt("Mode"), 2);
}

} // namespace
