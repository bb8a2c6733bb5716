// The analytics log goes beside a store file of ours and nowhere when the
// store keeps no file (a device such as /dev/null, a folder, in memory).
#include "app/AnalyticsFolder.h"
#include "engine/store/PreferenceStore.h"
#include "tests/app/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct AnalyticsFolder : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("parking-analytics-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir / "a-folder");
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(AnalyticsFolder, BesideAStoreFileOfOursAndNowhereElse) {
  struct Case {
    std::string store;
    std::string folder;
  };
  const Case cases[] = {{(dir / "prefs.sqlite").string(), dir.string()}, // created now
                        {(dir / "prefs.sqlite").string(), dir.string()}, // opened again
                        {"/dev/null", ""},
                        {(dir / "a-folder").string(), ""},
                        {":memory:", ""}};
  for (const auto& c : cases) {
    const engine::PreferenceStore prefs(c.store);
    EXPECT_EQ(app::analyticsFolder(prefs), c.folder) << c.store;
  }
}

TEST_F(AnalyticsFolder, TheProgramWritesNoLogBesideAStorePathItRefused) {
  ASSERT_EQ(app_test::runProgram({"--prefs", (dir / "a-folder").string(), "--frames", "2"}), 0);
  EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
  ASSERT_EQ(app_test::runProgram({"--prefs", (dir / "prefs.sqlite").string(), "--frames", "2"}), 0);
  EXPECT_TRUE(fs::exists(dir / "analytics.jsonl")) << "the start-up screen visit is logged beside the store";
}

} // namespace
