#pragma once
// The store's SQL: its key-value table and its table of recordings, how a file is told to be ours, made
// writable, and read back row by row when it is damaged. Used by
// PreferenceStore only.
#include <cstdint>
#include <map>
#include <vector>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store {

/// Bytes kept in the recordings table beside the key-value table (a ghost's poses).
struct StoredBytes {
  std::vector<std::uint8_t> bytes;
  bool operator==(const StoredBytes&) const = default;
};
/// A stored value: 32-bit int, 32-bit float, string, or bytes of the recordings table.
using StoredValue = std::variant<std::int32_t, float, std::string, StoredBytes>;
/// Values by key (a group of writes, or what a damaged store still gives).
using StoredValues = std::map<std::string, StoredValue, std::less<>>;

extern const char* const kSchema;
extern const char* const kUpsert;

/// Damage is what the file holds; everything else (full disk, read-only
/// file or folder, permission, a lock) is about writing it now.
bool isDamage(int rc);
/// A player-independent reason for an error code ("the disk is full").
std::string describe(sqlite3* db, int rc);
int exec(sqlite3* db, const char* sql);
void closeDb(sqlite3*& db);
sqlite3* openDb(const std::string& name, int flags, std::string* why = nullptr);
/// A file name as an SQLite URI.
std::string uriOf(const std::string& path);

struct Verdict {
  enum class Is { Ours, NotOurs, Damaged, CannotRead } is = Is::Ours;
  std::string why;
};

/// Whether db is a store of ours: nothing in its schema but our table, in our
/// shape, and whole. An empty database is ours only when its header carries
/// nobody's marks (application id 0 or ours, user version 0); a header whose
/// application id differs from ours is still ours when the file holds our
/// table. Reads only.
Verdict inspect(sqlite3* db, std::int32_t headerApplicationId);

/// Our store, made ready for writing (WAL, full sync, our application id,
/// our table); the error code when it cannot be written now.
int makeWritable(sqlite3* db, std::int32_t applicationId);

/// Why the store file or its folder cannot be written by us, or "".
std::string cannotWriteReason(const std::string& path);

/// Every row of our table that can still be read from a damaged store: read
/// from the first key on and from the last key back, each until it meets the
/// damage.
StoredValues readableRows(sqlite3* db);

/// Binds key and value to the upsert statement and runs it; bytes go to the
/// recordings table of the statement's database instead.
bool writeRow(sqlite3_stmt* st, std::string_view key, const StoredValue& value);

} // namespace engine::store
