// The store's table of recordings: bytes by key that survive a reopening, go
// with the key-value writes of their batch, and come to a store of the shape
// from before they existed; a file with only that table is not ours.
#include "engine/store/PreferenceStore.h"
#include "tests/store/StoreFixtures.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

namespace {

using Recordings = store_test::StoreDir;

std::vector<std::uint8_t> bytes(std::size_t n, std::uint8_t seed) {
  std::vector<std::uint8_t> b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 13);
  return b;
}

int rows(const std::string& path) {
  sqlite3* db = nullptr;
  int n = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM recordings", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return n;
}

TEST_F(Recordings, BytesAreKeptApartFromTheKeysAndNoBytesIsNoRecording) {
  {
    engine::PreferenceStore s(path);
    EXPECT_TRUE(s.getBytes("111GHOST").empty());
    EXPECT_TRUE(s.setBytes("111GHOST", bytes(5000, 1)));
    EXPECT_TRUE(s.setBytes("112GHOST", bytes(3, 0)));
    s.setInt("111GHOST", 7); // the same text as a key of the other table is another value
    EXPECT_TRUE(s.setBytes("112GHOST", {}));
  }
  engine::PreferenceStore s(path);
  EXPECT_EQ(s.mode(), engine::PreferenceStore::Mode::File) << s.problem();
  EXPECT_EQ(s.getBytes("111GHOST"), bytes(5000, 1));
  EXPECT_EQ(s.getInt("111GHOST"), 7);
  EXPECT_TRUE(s.getBytes("112GHOST").empty());
  EXPECT_EQ(rows(path), 1);
}

TEST_F(Recordings, AStoreFromBeforeTheTableKeepsItsValuesAndGainsIt) {
  store_test::sql(path, "PRAGMA application_id=1347570481;"
                        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                        "INSERT INTO prefs VALUES('Level', 1, 4)");
  engine::PreferenceStore s(path);
  EXPECT_EQ(s.mode(), engine::PreferenceStore::Mode::File) << s.problem();
  EXPECT_TRUE(s.movedAsidePath().empty());
  EXPECT_EQ(s.getInt("Level"), 4);
  EXPECT_TRUE(s.setBytes("111GHOST", bytes(10, 2)));
  EXPECT_EQ(s.getBytes("111GHOST"), bytes(10, 2));
}

TEST_F(Recordings, AFileWithATableOfThatNameAloneIsLeftAsItIs) {
  store_test::sql(path, "CREATE TABLE recordings (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID");
  engine::PreferenceStore s(path);
  EXPECT_EQ(s.mode(), engine::PreferenceStore::Mode::Memory);
  EXPECT_NE(s.problem().find("recordings"), std::string::npos) << s.problem();
}

} // namespace
