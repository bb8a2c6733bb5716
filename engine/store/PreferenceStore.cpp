/*
 * Keeps typed key-value preferences in an SQLite file and falls back to a database in memory when
 * the file cannot be used. Opening runs through openStore, which checks, inspects and prepares the
 * file and reports an Opened; openFile then adopts the connection, copies its values to memory, or
 * refuses the file. The getters and setters work on m_db through the prepared m_read and m_write,
 * whichever database is behind them. While the file cannot be written, changes also gather in
 * m_pending, and retryWrites replays them in one transaction. A file that is foreign or could not
 * be read is not written to.
 */
#include "engine/store/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {
namespace {

using store::PathCheck;

// The value column has no type, so integers, floats and text are stored as they are bound.
// inspect() compares the columns with a fixed text: a change here without one there would make it
// reject the game's own stores.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs ("
                                " key TEXT PRIMARY KEY NOT NULL,"
                                " kind INTEGER NOT NULL,"
                                " value) WITHOUT ROWID";
// A key has one row whatever its kind. Setting "a" as an int and then as a string replaces the
// row, and getInt("a") gives 0 from then on.
constexpr const char* kUpsert = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                                " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Damage is what the file holds; everything else (full disk, read-only
// file or folder, permission, a lock) is about writing it now.
bool isDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

// Looks at the system's error first, as it is more exact than SQLite's code. Call it before
// anything else is done on the connection, since later calls replace the stored error.
std::string describe(sqlite3* db, int rc) {
  switch (db ? sqlite3_system_errno(db) : 0) {
  case ENOSPC: return "the disk is full";
  case EROFS: return "the file system is read-only";
  case EACCES:
  case EPERM: return "permission denied";
  default: break;
  }
  // The low byte of an extended code is its primary code: SQLITE_READONLY_DIRECTORY is 1544, and
  // 1544 & 0xff is 8, SQLITE_READONLY.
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

// Takes null and leaves null behind, so closing twice through the same variable is harmless.
void closeDb(sqlite3*& db) {
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

// Returns null on failure, with the reason in why if asked for. NOMUTEX turns off SQLite's own
// locking of the connection, so two threads must not use it at the same time.
sqlite3* openDb(const std::string& name, int flags, std::string* why = nullptr) {
  sqlite3* db = nullptr;
  // SQLite usually hands back a connection even when opening fails; it carries the error text and
  // still has to be closed.
  if (const int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr); rc != SQLITE_OK) {
    if (why) *why = describe(db, sqlite3_extended_errcode(db));
    closeDb(db);
  }
  if (db) {
    // A lock held by another program is waited for up to 2 seconds before SQLITE_BUSY comes back.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_extended_result_codes(db, 1);
  }
  return db;
}

// In a URI, ? starts the options, # a fragment and % an escape, so these are written as hex: "a?b"
// becomes "a%3Fb". Otherwise part of a file name would be read as options.
std::string uriOf(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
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

// The default is Ours, so the empty return at the end of inspect() means that all its checks
// passed.
struct Verdict {
  enum class Is { Ours, NotOurs, Damaged, CannotRead } is = Is::Ours;
  std::string why;
};

// Whether db is a store of ours: nothing in its schema but our table, in our
// shape, and whole. Reads only.
Verdict inspect(sqlite3* db, std::int32_t headerApplicationId) {
  bool hasPrefs = false;
  auto failed = [&](int rc) -> Verdict {
    if (!isDamage(rc)) return {Verdict::Is::CannotRead, describe(db, rc)};
    // A damaged file counts as ours if its table was seen or its header carries our id. Without
    // either it is NotOurs, which keeps openStore from moving another program's file aside.
    const bool identified = hasPrefs || headerApplicationId == store::kApplicationId;
    if (identified) return {Verdict::Is::Damaged, sqlite3_errmsg(db)};
    return {Verdict::Is::NotOurs, "it is a damaged database the game cannot tell is its own"};
  };
  sqlite3_stmt* st = nullptr;
  // An underscore matches any character in LIKE, so it is escaped to skip exactly the names that
  // begin with sqlite_, which SQLite keeps for itself.
  int rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'",
                              -1, &st, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  std::string others;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    if (type == "table" && name == "prefs") hasPrefs = true;
    else others += (others.empty() ? "" : ", ") + type + " " + name;
  }
  sqlite3_finalize(st);
  // The loop also ends on an error, and a list cut short must not pass for a complete one.
  if (rc != SQLITE_DONE) return failed(rc);
  if (!others.empty()) return {Verdict::Is::NotOurs, "it holds more than the game's table (" + others + ")"};
  // A database with no tables skips this part and can still pass; makeWritable creates the table
  // later.
  if (hasPrefs) {
    rc = sqlite3_prepare_v2(db, "SELECT name, type, pk, \"notnull\" FROM pragma_table_info('prefs')", -1, &st, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    std::string shape;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      for (int c = 0; c < 4; ++c) shape += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c))) + ";";
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return failed(rc);
    // Four fields a column: name, type, place in the primary key, not-null. The key column gives
    // "key;TEXT;1;1;", and value, which has no type, gives "value;;0;0;".
    if (shape != "key;TEXT;1;1;kind;INTEGER;0;1;value;;0;0;")
      return {Verdict::Is::NotOurs, "it has a table \"prefs\" of another shape"};
  }
  // A sound database answers with the single row "ok"; otherwise the first row, which names a
  // problem, becomes the reason.
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  rc = sqlite3_step(st);
  // Copied before the finalize, which frees the text SQLite returned.
  const std::string result = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) return failed(rc);
  if (result != "ok") {
    if (hasPrefs || headerApplicationId == store::kApplicationId) return {Verdict::Is::Damaged, result};
    return {Verdict::Is::NotOurs, "it is a damaged database the game cannot tell is its own"};
  }
  return {};
}

// Our store, made ready for writing; the error code when it cannot be written now.
int makeWritable(sqlite3* db, std::int32_t applicationId) {
  // Catches a file that SQLite could open for reading only, before any statement tries to change
  // it.
  if (sqlite3_db_readonly(db, "main") == 1) return SQLITE_READONLY;
  // WAL with a full sync per commit: a write is on disk before it returns,
  // even across a power loss on the phone.
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st);
  const bool wal = rc == SQLITE_ROW && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "wal";
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) return rc;
  if (!wal) return SQLITE_READONLY;
  if ((rc = exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return rc;
  // A new file has the id 0 and is stamped here, which lets later openings recognise it even when
  // its table cannot be read.
  if (applicationId != store::kApplicationId &&
      (rc = exec(db, ("PRAGMA application_id=" + std::to_string(store::kApplicationId)).c_str())) != SQLITE_OK)
    return rc;
  return exec(db, kSchema);
}

// Why the store file or its folder cannot be written by us, or "".
std::string cannotWriteReason(const std::string& path) {
  // Reads errno, so it must directly follow the failed call. Any other error gives "", and
  // openStore then goes on and lets SQLite find out.
  auto denied = [](const char* what) -> std::string {
    if (errno == EROFS) return "the file system is read-only";
    if (errno == EACCES || errno == EPERM) return std::string(what) + " is read-only";
    return {};
  };
  // Effective ids: what the process may do, not what its starting user may.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return denied("the file");
  // The folder counts too, because SQLite creates its journal files beside the store. A bare file
  // name has no parent path and means the current folder.
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return denied("its folder");
  return {};
}

} // namespace

// What opening the path came to.
struct PreferenceStore::Opened {
  // Whoever receives a Writable or CannotWrite result owns db and has to close it or pass it on;
  // with Refused it is null.
  enum class Is { Writable, CannotWrite, Refused } is = Is::Refused;
  sqlite3* db = nullptr; // Writable: the file; CannotWrite: a connection its values can be read from, or null
  std::string why;
  bool retry = false; // CannotWrite: writing later may succeed and overwrites nothing unread
};

// m_problem is left empty here, which is how write() tells a store that is meant to live in memory
// from one whose file was refused.
PreferenceStore::PreferenceStore() : m_path(":memory:") {
  m_db = openDb(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  exec(m_db, kSchema);
  usePrepared(m_db);
}

PreferenceStore::PreferenceStore(const std::string& path) : m_path(path) {
  if (path == ":memory:") {
    m_db = openDb(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    exec(m_db, kSchema);
    usePrepared(m_db);
    return;
  }
  openFile();
}

// Tries the waiting changes a last time, whatever the retry interval says. retryWrites empties
// m_pending when it succeeds, so anything left after it is lost and is logged.
PreferenceStore::~PreferenceStore() {
  if (m_mode == Mode::ReadOnly && !m_pending.empty()) {
    if (m_retryAllowed) retryWrites();
    if (!m_pending.empty())
      logError("preference store {}: {} changes of this session were not written ({})", m_path, m_pending.size(),
               m_problem);
  }
  close();
}

void PreferenceStore::openFile() {
  // Moving a damaged file aside is allowed here, at the start, but not in later retries.
  Opened o = openStore(true);
  switch (o.is) {
  case Opened::Is::Writable:
    m_db = o.db;
    m_mode = Mode::File;
    // A connection without its statements would be useless, so it is closed and the store goes on
    // in memory.
    if (!usePrepared(m_db)) {
      close();
      refuse("its statements cannot be prepared");
    }
    return;
  case Opened::Is::CannotWrite: keepInMemory(o.db, o.why, o.retry); return;
  case Opened::Is::Refused: refuse(o.why); return;
  }
}

// Goes from cheap checks to costly ones: the file's header, the permissions, opening, the
// contents, and last the changes needed for writing. Nothing is written into an existing database
// until inspect() has accepted it.
PreferenceStore::Opened PreferenceStore::openStore(bool allowMoveAside) {
  using Is = Opened::Is;
  const PathCheck check = store::checkPath(m_path);
  switch (check.kind) {
  case PathCheck::Kind::NotRegular:
  case PathCheck::Kind::NotDatabase: return {Is::Refused, nullptr, check.why};
  case PathCheck::Kind::Unreadable: return {Is::Refused, nullptr, "it cannot be read (" + check.why + ")"};
  case PathCheck::Kind::Database:
    // An id of 0 means that none was set, so it does not rule the file out; inspect() then judges
    // by the tables.
    if (check.applicationId != 0 && check.applicationId != store::kApplicationId)
      return {Is::Refused, nullptr, fmt::format("it belongs to another program (application id {:#x})",
                                                static_cast<std::uint32_t>(check.applicationId))};
    break;
  case PathCheck::Kind::Missing: {
    std::error_code ec;
    const auto parent = std::filesystem::path(m_path).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
      std::filesystem::create_directories(parent, ec);
      // There is no file yet, so a later retry cannot overwrite anything unread.
      if (ec) return {Is::CannotWrite, nullptr, "its folder cannot be created (" + ec.message() + ")", true};
    }
    break;
  }
  // SQLite treats a file of zero length as a new, empty database.
  case PathCheck::Kind::Empty: break;
  }
  const bool existed = check.kind != PathCheck::Kind::Missing;
  if (existed) {
    // Reading a WAL store through SQLite creates its journal files, with the
    // store's own permissions: a read-only store would then keep read-only
    // journals after it is made writable. Read such a store as it lies.
    const std::string why = cannotWriteReason(m_path);
    if (!why.empty()) return readOnly(check.applicationId, why);
  }
  std::string openError;
  sqlite3* db = openDb(m_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &openError);
  if (!db) {
    // A missing file has no values to read, so the session can start empty and try again later. An
    // existing one is opened for reading instead.
    if (!existed) return {Is::CannotWrite, nullptr, "it cannot be created (" + openError + ")", true};
    db = openDb(m_path, SQLITE_OPEN_READONLY);
  }
  Verdict v = db ? inspect(db, check.applicationId) : Verdict{Verdict::Is::CannotRead, "it cannot be opened"};
  // This connection could not read the file, but readOnly() opens it in other ways that may.
  if (v.is == Verdict::Is::CannotRead) {
    closeDb(db);
    return readOnly(check.applicationId, v.why);
  }
  if (v.is == Verdict::Is::NotOurs) {
    closeDb(db);
    return {Is::Refused, nullptr, v.why};
  }
  if (v.is == Verdict::Is::Damaged) {
    // Closed first, so that this connection no longer has the file open when it is moved.
    closeDb(db);
    if (!allowMoveAside) return {Is::Refused, nullptr, "it is damaged (" + v.why + ")"};
    std::string why;
    m_movedAside = store::moveAside(m_path, why);
    if (m_movedAside.empty())
      return {Is::Refused, nullptr, "it is damaged (" + v.why + ") and could not be moved aside (" + why + ")"};
    logError("preference store {} was damaged ({}); moved it to {} and started a fresh store", m_path, v.why,
             m_movedAside);
    // The path is free now, so this pass normally creates a new store. With false passed on, a
    // second finding of damage is refused, which ends the recursion.
    return openStore(false);
  }
  const int rc = makeWritable(db, check.applicationId);
  // The connection is handed over open, because keepInMemory copies the values from it.
  if (rc != SQLITE_OK) return {Is::CannotWrite, db, describe(db, rc), true};
  return {Is::Writable, db, {}};
}

// Looks for a way to read a store that cannot be written now. If none works the result is Refused
// and not CannotWrite, so no retry can write over values that were never read.
PreferenceStore::Opened PreferenceStore::readOnly(std::int32_t applicationId, const std::string& why) {
  using Is = Opened::Is;
  // With a WAL file beside it the store's latest values may be in there;
  // without one the file alone is the whole store and is read unlocked.
  std::error_code ec;
  std::vector<std::string> names;
  if (std::filesystem::exists(m_path + "-wal", ec)) names.push_back(m_path);
  // immutable=1 tells SQLite that the file will not change: it takes no locks, creates no journals
  // and ignores a WAL file. That is why the plain name goes first when a WAL exists.
  names.push_back(uriOf(m_path) + "?immutable=1");
  Verdict v{Verdict::Is::CannotRead, why};
  for (const std::string& name : names) {
    sqlite3* db = openDb(name, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (!db) continue;
    v = inspect(db, applicationId);
    if (v.is == Verdict::Is::Ours) return {Is::CannotWrite, db, why, true};
    closeDb(db);
    // Only an unreadable result is worth another attempt; a foreign or damaged file is a final
    // answer.
    if (v.is != Verdict::Is::CannotRead) break;
  }
  switch (v.is) {
  case Verdict::Is::NotOurs: return {Is::Refused, nullptr, v.why};
  case Verdict::Is::Damaged: return {Is::Refused, nullptr, "it is damaged (" + v.why + ") and cannot be written (" + why + ")"};
  default: return {Is::Refused, nullptr, "it cannot be read now (" + why + ")"};
  }
}

// Overwrites m_read and m_write without finalizing them, so earlier statements must be released
// first, as close() does. PERSISTENT tells SQLite that they will be kept for long.
bool PreferenceStore::usePrepared(sqlite3* db) {
  auto prep = [&](const char* sql, sqlite3_stmt** st) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) == SQLITE_OK;
  };
  return prep("SELECT value FROM prefs WHERE key = ?1 AND kind = ?2", &m_read) && prep(kUpsert, &m_write);
}

// The statements go before their connection. Null handles are accepted, so this can run on a store
// that is already closed.
void PreferenceStore::close() {
  sqlite3_finalize(m_read);
  sqlite3_finalize(m_write);
  m_read = m_write = nullptr;
  closeDb(m_db);
}

// Takes ownership of source and closes it. A null source means that there was nothing to load, and
// the session starts empty.
void PreferenceStore::keepInMemory(sqlite3* source, const std::string& why, bool retry) {
  sqlite3* mem = openDb(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const bool loaded = source != nullptr;
  bool copied = !loaded;
  if (loaded) {
    sqlite3_backup* b = sqlite3_backup_init(mem, "main", source, "main");
    // A step of -1 copies all pages at once, and anything but SQLITE_DONE means that the copy is
    // not complete.
    copied = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
    sqlite3_backup_finish(b);
    closeDb(source);
  }
  if (!copied) {
    // The values cannot be read: never write over them later.
    closeDb(mem);
    refuse("it cannot be written (" + why + ") or read");
    return;
  }
  // Needed when there was no source, or when it was a database still without the table.
  exec(mem, kSchema);
  // The old connection is dropped only now, after the copy in memory has succeeded.
  close();
  m_db = mem;
  usePrepared(m_db);
  m_mode = Mode::ReadOnly;
  m_problem = why;
  m_retryAllowed = retry;
  // Counts as an attempt, so the next change waits a full interval before the file is tried again.
  m_lastAttempt = std::chrono::steady_clock::now();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_retryInterval).count();
  if (loaded)
    logWarn("preference store {} cannot be written now ({}); loaded it read-only and keeping this session's changes "
            "in memory; trying to write them at the first change after {} s and when the game closes",
            m_path, why, seconds);
  else
    logWarn("preference store {} cannot be created now ({}); keeping this session's values in memory; trying to "
            "create it at the first change after {} s and when the game closes",
            m_path, why, seconds);
}

// The reason stored in m_problem makes write() return false in this mode, although the getters
// still see the new values until the game closes.
void PreferenceStore::refuse(const std::string& why) {
  close();
  m_db = openDb(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  exec(m_db, kSchema);
  usePrepared(m_db);
  m_mode = Mode::Memory;
  m_problem = why;
  m_retryAllowed = false;
  logError("preference store {} is not used: {}; the file is left as it is and the game runs on a store in memory",
           m_path, why);
}

// Matches on kind as well as key, so a value of another kind counts as missing. The row returned
// is m_read itself and is valid until the reset that the getters do after reading.
sqlite3_stmt* PreferenceStore::readRow(std::string_view key, Kind kind) const {
  if (!m_read) return nullptr;
  // SQLite rejects binding to a statement that is still running, so it is reset first.
  sqlite3_reset(m_read);
  // The key need not end in a zero byte, so its length is passed along; TRANSIENT makes SQLite
  // take its own copy.
  sqlite3_bind_text(m_read, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(m_read, 2, static_cast<int>(kind));
  return sqlite3_step(m_read) == SQLITE_ROW ? m_read : nullptr;
}

std::int32_t PreferenceStore::getInt(std::string_view key) const {
  sqlite3_stmt* row = readRow(key, Kind::Int);
  const std::int32_t v = row ? static_cast<std::int32_t>(sqlite3_column_int64(row, 0)) : 0;
  // A SELECT left on its row would hold a read transaction open on the file.
  if (m_read) sqlite3_reset(m_read);
  return v;
}

float PreferenceStore::getFloat(std::string_view key) const {
  sqlite3_stmt* row = readRow(key, Kind::Float);
  const float v = row ? static_cast<float>(sqlite3_column_double(row, 0)) : 0.0f;
  if (m_read) sqlite3_reset(m_read);
  return v;
}

std::string PreferenceStore::getString(std::string_view key) const {
  sqlite3_stmt* row = readRow(key, Kind::String);
  std::string v;
  if (row) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    // The length is asked for after the text, so that it is the length of the UTF-8 form. Using it
    // keeps zero bytes inside the string.
    v.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  }
  if (m_read) sqlite3_reset(m_read);
  return v;
}

// Serves both m_write and the statement retryWrites prepares on another connection, so errors have
// to be looked up on the connection st belongs to.
bool PreferenceStore::writeRow(sqlite3_stmt* st, std::string_view key, const Value& value) {
  sqlite3_reset(st);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  // The first alternative of Value is stored as 1, the second as 2, the third as 3. These must
  // equal the Kind numbers that readRow binds, or written values would not be found again.
  sqlite3_bind_int(st, 2, static_cast<int>(value.index()) + 1);
  if (const auto* i = std::get_if<std::int32_t>(&value)) sqlite3_bind_int(st, 3, *i);
  else if (const auto* f = std::get_if<float>(&value)) sqlite3_bind_double(st, 3, static_cast<double>(*f));
  else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_reset(st);
  return ok;
}

// True means that the value is where the store is meant to keep it. After false it can still be
// read for this session, with the reason in m_lastWriteError.
bool PreferenceStore::write(std::string_view key, Value value) {
  if (!m_write) {
    m_lastWriteError = "the store is not open";
    return false;
  }
  if (m_mode == Mode::File) {
    if (writeRow(m_write, key, value)) {
      m_lastWriteError.clear();
      return true;
    }
    // Taken before the statements are finalized and the connection changes hands.
    const std::string why = describe(m_db, sqlite3_extended_errcode(m_db));
    logError("preference store: writing \"{}\" failed: {}", key, why);
    // Keep what the file holds and this change; write both once it can be written.
    sqlite3* file = m_db;
    // keepInMemory closes the connection it is given and also calls close(). Clearing the members
    // first keeps that connection from being closed twice.
    sqlite3_finalize(m_read);
    sqlite3_finalize(m_write);
    m_read = m_write = nullptr;
    m_db = nullptr;
    keepInMemory(file, why, true);
    // Both keepInMemory and refuse prepare a new m_write; null here means that not even the store
    // in memory works.
    if (!m_write) {
      m_lastWriteError = m_problem;
      return false;
    }
  }
  // From here on m_db is in memory. This makes the new value visible to the getters, including the
  // one that has just failed to reach the file.
  writeRow(m_write, key, value);
  if (m_mode == Mode::Memory) {
    m_lastWriteError = m_problem.empty() ? "" : "the store lives in memory: " + m_problem;
    return m_problem.empty();
  }
  // Keeps the latest value for a key: setting the same key three times leaves one entry to write.
  m_pending.insert_or_assign(std::string(key), std::move(value));
  // The new change is already in m_pending, so a successful retry writes it as well. Between
  // attempts, changes skip the cost of opening the file.
  if (m_retryAllowed && std::chrono::steady_clock::now() >= m_lastAttempt + m_retryInterval && retryWrites()) {
    m_lastWriteError.clear();
    return true;
  }
  m_lastWriteError = "kept in memory: " + m_problem;
  return false;
}

// Opens the file from the beginning, as it may have been replaced since. Only changed keys are
// written, so other values in the file stay as they are.
bool PreferenceStore::retryWrites() {
  if (m_mode != Mode::ReadOnly || !m_retryAllowed) return m_mode == Mode::File;
  // Set before the attempt, so a failed one also starts a new interval.
  m_lastAttempt = std::chrono::steady_clock::now();
  Opened o = openStore(false);
  if (o.is == Opened::Is::Writable) {
    sqlite3_stmt* st = nullptr;
    // IMMEDIATE takes the write lock at the start, so a busy file shows up here and not halfway
    // through. The changes reach the file all together or not at all.
    bool ok = exec(o.db, "BEGIN IMMEDIATE") == SQLITE_OK &&
              sqlite3_prepare_v2(o.db, kUpsert, -1, &st, nullptr) == SQLITE_OK;
    for (auto it = m_pending.begin(); ok && it != m_pending.end(); ++it) ok = writeRow(st, it->first, it->second);
    sqlite3_finalize(st);
    ok = ok && exec(o.db, "COMMIT") == SQLITE_OK;
    if (ok) {
      logInfo("preference store {} can be written again; wrote this session's {} changes", m_path, m_pending.size());
      // The store in memory is given up only after the COMMIT; until then it holds the values of
      // this session.
      close();
      m_db = o.db;
      usePrepared(m_db);
      m_mode = Mode::File;
      m_problem.clear();
      m_pending.clear();
      return true;
    }
    // Read before the ROLLBACK, which would replace the error. If BEGIN itself failed, the
    // ROLLBACK has nothing to undo and its result is ignored.
    o.why = describe(o.db, sqlite3_extended_errcode(o.db));
    exec(o.db, "ROLLBACK");
  }
  // Also drops a connection that came with CannotWrite: its values were loaded when the session
  // fell back to memory.
  closeDb(o.db);
  if (o.is == Opened::Is::Refused) {
    // Something else took the path meanwhile: never write into it.
    m_retryAllowed = false;
    logError("preference store {} is no longer the game's ({}); keeping this session's changes in memory only",
             m_path, o.why);
    return false;
  }
  logWarn("preference store {} still cannot be written ({}); trying again at the first change after {} s", m_path,
          o.why, std::chrono::duration_cast<std::chrono::seconds>(m_retryInterval).count());
  return false;
}

bool PreferenceStore::setInt(std::string_view key, std::int32_t value) { return write(key, value); }
// A finite float widens to SQLite's double without loss, so getFloat returns the same number.
bool PreferenceStore::setFloat(std::string_view key, float value) { return write(key, value); }
bool PreferenceStore::setString(std::string_view key, std::string_view value) {
  // Copied into a string of its own, because the value may wait in m_pending long after the
  // caller's text is gone.
  return write(key, std::string(value));
}

} // namespace engine
