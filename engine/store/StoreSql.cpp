/*
 * Holds the SQL side of the key-value store: opening a connection, judging whether a database is
 * the game's, making it writable, writing rows, and salvaging rows from a damaged file. inspect()
 * only reads, so its verdict can be had before makeWritable() changes the journal mode, header or
 * schema. Results travel as raw SQLite codes, which isDamage() sorts into damage or other trouble
 * and describe() turns into words. writeRow() and readableRows() must agree on the kind numbers,
 * since one stores them and the other picks a type by them.
 */
#include "engine/store/StoreSql.h"

#include "engine/store/StoreFile.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace engine::store {

// Recordings (a best run's poses) are kilobytes each: a table of their own keeps
// the key-value rows small, and the same file lets one transaction hold both.
const char* const kSchema = "CREATE TABLE IF NOT EXISTS prefs ("
                            " key TEXT PRIMARY KEY NOT NULL,"
                            " kind INTEGER NOT NULL,"
                            " value) WITHOUT ROWID;"
                            "CREATE TABLE IF NOT EXISTS recordings ("
                            " key TEXT PRIMARY KEY NOT NULL,"
                            " value BLOB NOT NULL) WITHOUT ROWID";
// The parameters are key, kind and value in that order, as writeRow() binds them. A key that
// exists has its kind replaced too, so it can change type without leaving a second row.
const char* const kUpsert = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                            " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Connections from openDb() report extended codes, which keep the primary code in the low byte.
// SQLITE_CORRUPT_INDEX, for example, is 779, and 779 & 0xff gives 11, SQLITE_CORRUPT.
bool isDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

std::string describe(sqlite3* db, int rc) {
  // The operating system's error is asked first because it is more precise: a full disk can
  // surface in SQLite as a plain I/O error. Without a connection there is none to ask, and only rc
  // decides.
  switch (db ? sqlite3_system_errno(db) : 0) {
  case ENOSPC: return "the disk is full";
  case EROFS: return "the file system is read-only";
  case EACCES:
  case EPERM: return "permission denied";
  default: break;
  }
  switch (rc & 0xff) {
  case SQLITE_FULL: return "the disk is full";
  case SQLITE_READONLY: return "the file or its folder is read-only";
  case SQLITE_PERM: return "permission denied";
  case SQLITE_CANTOPEN: return "the file or its journal cannot be opened";
  case SQLITE_BUSY: return "another program holds it locked";
  default: break;
  }
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Takes the pointer by reference and clears it, so a second call does nothing. The v2 close
// accepts a connection with unfinalized statements and frees it once the last of them is
// finalized.
void closeDb(sqlite3*& db) {
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

sqlite3* openDb(const std::string& name, int flags, std::string* why) {
  sqlite3* db = nullptr;
  // SQLite usually hands back a connection even when opening fails. It carries the error text, so
  // it is described first and closed afterwards. With NOMUTEX, two threads must not use one
  // connection at the same time.
  if (const int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr); rc != SQLITE_OK) {
    if (why) *why = describe(db, sqlite3_extended_errcode(db));
    closeDb(db);
  }
  if (db) {
    // A lock held elsewhere is waited for up to 2 seconds before a call gives SQLITE_BUSY.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_extended_result_codes(db, 1);
  }
  return db;
}

std::string uriOf(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    // These three characters have a meaning of their own in a URI: an escape, the start of the
    // parameters, the start of a fragment. "a?b" becomes "file:a%3Fb", as '?' is 0x3F: the high
    // half gives '3', the low half 'F'.
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri;
}

namespace {

std::string text(sqlite3_stmt* st, int column) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  // The byte count is asked after the text, so it measures the UTF-8 form just fetched, and text
  // with zero bytes inside keeps its full length. NULL becomes an empty string.
  return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// The single integer a pragma answers, or the error code (negative) when it cannot be read.
long long pragmaNumber(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  long long v = 0;
  if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    v = sqlite3_column_int64(st, 0);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  return v;
}

// A table's columns as "name;type;pk;notnull;" each, to compare with the shape we create.
std::string tableShape(sqlite3* db, const char* table, int& rc) {
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT name, type, pk, \"notnull\" FROM pragma_table_info(?1)", -1, &st, nullptr);
  if (rc != SQLITE_OK) return {};
  sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
  std::string shape;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    for (int c = 0; c < 4; ++c) shape += text(st, c) + ";";
  sqlite3_finalize(st);
  // SQLITE_DONE is the normal end of the rows and is turned into SQLITE_OK; any other code means
  // the shape is incomplete. A table that does not exist gives an empty shape without an error.
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  return shape;
}

} // namespace

// Settles whose database this is before looking for damage in its pages. Object names come first,
// then table shapes, then, for a file without prefs, the marks another program may have left, and
// last the page check. A foreign application id counts only when prefs is absent, so a store with
// a damaged header is still recognised.
Verdict inspect(sqlite3* db, std::int32_t headerApplicationId) {
  bool hasPrefs = false;
  bool hasRecordings = false;
  const bool foreignId = headerApplicationId != 0 && headerApplicationId != kApplicationId;
  // Captures hasPrefs by reference, so the answer depends on how far the scan got: damage met
  // after the prefs table was seen counts as the store's own. Errors that are not damage, such as
  // a lock, give CannotRead and say nothing about ownership.
  auto failed = [&](int rc) -> Verdict {
    if (!isDamage(rc)) return {Verdict::Is::CannotRead, describe(db, rc)};
    const bool identified = hasPrefs || headerApplicationId == kApplicationId;
    if (identified) return {Verdict::Is::Damaged, sqlite3_errmsg(db)};
    return {Verdict::Is::NotOurs, "it is a damaged database the game cannot tell is its own"};
  };
  sqlite3_stmt* st = nullptr;
  // The underscore is a LIKE wildcard, so it is escaped to match itself. This leaves out SQLite's
  // internal objects, such as automatic indexes, which would otherwise count as foreign.
  int rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'",
                              -1, &st, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  std::string others;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const std::string type = text(st, 0);
    const std::string name = text(st, 1);
    if (type == "table" && name == "prefs") hasPrefs = true;
    else if (type == "table" && name == "recordings") hasRecordings = true;
    else others += (others.empty() ? "" : ", ") + type + " " + name;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return failed(rc);
  if (!others.empty()) return {Verdict::Is::NotOurs, "it holds more than the game's table (" + others + ")"};
  // The recordings table alone says nothing: only beside our key-value table is it ours.
  if (hasRecordings && !hasPrefs) return {Verdict::Is::NotOurs, "it holds a table \"recordings\" but not the game's"};
  if (hasRecordings) {
    const std::string shape = tableShape(db, "recordings", rc);
    if (rc != SQLITE_OK) return failed(rc);
    if (shape != "key;TEXT;1;1;value;BLOB;0;1;")
      return {Verdict::Is::NotOurs, "it has a table \"recordings\" of another shape"};
  }
  if (hasPrefs) {
    const std::string shape = tableShape(db, "prefs", rc);
    if (rc != SQLITE_OK) return failed(rc);
    // The value column is declared without a type, hence the empty field in "value;;0;0;".
    // Changing kSchema means changing these strings as well, or existing stores would be refused.
    if (shape != "key;TEXT;1;1;kind;INTEGER;0;1;value;;0;0;")
      return {Verdict::Is::NotOurs, "it has a table \"prefs\" of another shape"};
  } else {
    // An empty database is ours to fill only when no program has marked it.
    if (foreignId)
      return {Verdict::Is::NotOurs, fmt::format("it belongs to another program (application id {:#x})",
                                                static_cast<std::uint32_t>(headerApplicationId))};
    const long long userVersion = pragmaNumber(db, "PRAGMA user_version", rc);
    if (rc != SQLITE_OK) return failed(rc);
    if (userVersion != 0)
      return {Verdict::Is::NotOurs,
              fmt::format("it is another program's empty database (user version {})", userVersion)};
  }
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  // Only the first row is needed: it is "ok" for a sound database, otherwise the first problem
  // found.
  rc = sqlite3_step(st);
  const std::string result = rc == SQLITE_ROW ? text(st, 0) : "";
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) return failed(rc);
  if (result != "ok") {
    if (hasPrefs || headerApplicationId == kApplicationId) return {Verdict::Is::Damaged, result};
    return {Verdict::Is::NotOurs, "it is a damaged database the game cannot tell is its own"};
  }
  return {};
}

int makeWritable(sqlite3* db, std::int32_t applicationId) {
  if (sqlite3_db_readonly(db, "main") == 1) return SQLITE_READONLY;
  // WAL with a full sync per commit: a write is on disk before it returns,
  // even across a power loss on the phone.
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st);
  const bool wal = rc == SQLITE_ROW && text(st, 0) == "wal";
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) return rc;
  if (!wal) return SQLITE_READONLY;
  if ((rc = exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return rc;
  if (applicationId != kApplicationId &&
      (rc = exec(db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str())) != SQLITE_OK)
    return rc;
  // Also adds the recordings table to a store that has only prefs, which inspect() accepts.
  return exec(db, kSchema);
}

// Gives a reason only for a refusal of permission or a read-only file system. Any other failure,
// such as a missing file, returns an empty string. denied() reads errno, so it must run straight
// after the failed call.
std::string cannotWriteReason(const std::string& path) {
  auto denied = [](const char* what) -> std::string {
    if (errno == EROFS) return "the file system is read-only";
    if (errno == EACCES || errno == EPERM) return std::string(what) + " is read-only";
    return {};
  };
  // Effective ids: what the process may do, not what its starting user may.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return denied("the file");
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  // The folder matters as well, because SQLite creates the -wal and -shm files beside the
  // database.
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return denied("its folder");
  return {};
}

// Reads each table from both ends, as a scan stops at the first damaged page. With keys a to z and
// damage at m, the first pass yields a to l and the second z down to n. Step errors just end a
// pass, and a query that cannot be prepared is skipped, so whatever was read is still returned.
StoredValues readableRows(sqlite3* db) {
  StoredValues rows;
  for (const char* sql : {"SELECT key, kind, value FROM prefs ORDER BY key",
                          "SELECT key, kind, value FROM prefs ORDER BY key DESC"}) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
      sqlite3_finalize(st);
      continue;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string key = text(st, 0);
      switch (sqlite3_column_int(st, 1)) {
      case 1: rows.emplace(std::move(key), static_cast<std::int32_t>(sqlite3_column_int64(st, 2))); break;
      case 2: rows.emplace(std::move(key), static_cast<float>(sqlite3_column_double(st, 2))); break;
      case 3: rows.emplace(std::move(key), text(st, 2)); break;
      default: break; // not a row the store wrote
      }
    }
    sqlite3_finalize(st);
  }
  // Recordings go into the same collection as the key-value rows, which is one reason their keys
  // must differ.
  for (const char* sql : {"SELECT key, value FROM recordings ORDER BY key",
                          "SELECT key, value FROM recordings ORDER BY key DESC"}) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
      sqlite3_finalize(st);
      continue;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, 1));
      const auto n = static_cast<std::size_t>(sqlite3_column_bytes(st, 1));
      // SQLite returns a null pointer for a blob of zero length, so the length is then taken as 0.
      rows.emplace(text(st, 0), StoredBytes{std::vector<std::uint8_t>(data, data + (data ? n : 0))});
    }
    sqlite3_finalize(st);
  }
  return rows;
}

namespace {

bool writeBytes(sqlite3* db, std::string_view key, const StoredBytes& value) {
  // Rare (a new best run): prepared each time rather than kept beside the key-value statements.
  // No bytes is no recording: the row goes, as a key never written reads as no bytes.
  const bool none = value.bytes.empty();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db,
                         none ? "DELETE FROM recordings WHERE key = ?1"
                              : "INSERT INTO recordings(key, value) VALUES(?1, ?2)"
                                " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                         -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return false;
  }
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (!none) sqlite3_bind_blob(st, 2, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
  // Deleting a key that has no row also ends in SQLITE_DONE, so it counts as success.
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  return ok;
}

} // namespace

// Expects st to be prepared from kUpsert. For a recording it serves only to find the connection,
// which puts that write in the same open transaction as the others.
bool writeRow(sqlite3_stmt* st, std::string_view key, const StoredValue& value) {
  if (const auto* b = std::get_if<StoredBytes>(&value)) return writeBytes(sqlite3_db_handle(st), key, *b);
  // Binding to a statement that was stepped and not reset fails with SQLITE_MISUSE.
  sqlite3_reset(st);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  // The kind is the variant's index plus one: int32 1, float 2, string 3. Reordering the
  // alternatives would make rows already on disk read as the wrong type.
  sqlite3_bind_int(st, 2, static_cast<int>(value.index()) + 1);
  if (const auto* i = std::get_if<std::int32_t>(&value)) sqlite3_bind_int(st, 3, *i);
  else if (const auto* f = std::get_if<float>(&value)) sqlite3_bind_double(st, 3, static_cast<double>(*f));
  else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  // Ends the statement now, so it does not stay active between writes. The result was taken from
  // the step beforehand.
  sqlite3_reset(st);
  return ok;
}

} // namespace engine::store
