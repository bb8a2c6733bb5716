/*
 * Keeps preferences by key in a SQLite file and carries on in memory when that file cannot be
 * used. The store has three modes: File writes to the disk, ReadOnly serves a copy in memory and
 * collects changes in m_pending until retryWrites() can bring them to the file, and Memory leaves
 * the path alone. openStore() judges the path and openFile() turns its verdict into a mode; a
 * failed write moves File to ReadOnly through fallBackToMemory(). Reads use the prepared
 * statements on m_db, whichever database that is, so they see the session's changes too.
 */
#include "engine/store/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"
#include "engine/store/StoreSync.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

using store::closeDb;
using store::describe;
using store::exec;
using store::openDb;
using store::PathCheck;
using store::Verdict;

constexpr std::chrono::milliseconds kLongestRetryDelay{15000};

// Shared by every store in the process. getInt() and getFloat() apply it to what they read, the 0
// of a missing key included; what is stored stays unchanged.
StoredValueLimits g_limits;

} // namespace

void setStoredValueLimits(StoredValueLimits limits) { g_limits = limits; }

// What opening the path came to.
struct PreferenceStore::Opened {
  enum class Is { Writable, CannotWrite, Refused } is = Is::Refused;
  sqlite3* db = nullptr; // Writable: the file; CannotWrite: a connection its values can be read from, or null
  std::string why;
  bool retry = false; // CannotWrite: writing later may succeed and overwrites nothing unread
};

PreferenceStore::PreferenceStore() : m_path(":memory:") {
  m_db = openDb(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  exec(m_db, store::kSchema);
  usePrepared(m_db);
}

PreferenceStore::PreferenceStore(const std::string& path) : m_path(path) {
  if (path == ":memory:") {
    m_db = openDb(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    exec(m_db, store::kSchema);
    usePrepared(m_db);
    return;
  }
  openFile();
}

PreferenceStore::~PreferenceStore() {
  while (m_batchDepth > 0) endBatch();
  // Last chance for the changes held in memory: this try ignores the retry delay. The open groups
  // were ended first because retryWrites() does nothing inside one.
  if (m_mode == Mode::ReadOnly && !m_pending.empty()) {
    if (m_retryAllowed) retryWrites();
    if (!m_pending.empty())
      logError("preference store {}: {} changes of this session were not written ({})", m_path, m_pending.size(),
               m_problem);
  }
  close();
}

// Also resets a delay that failed tries had doubled. The wait counts from the last attempt, so a
// shorter interval can make the very next change try again.
void PreferenceStore::setRetryInterval(std::chrono::milliseconds interval) {
  m_retryInterval = interval;
  m_retryDelay = interval;
}

void PreferenceStore::openFile() {
  Opened o = openStore(true);
  switch (o.is) {
  case Opened::Is::Writable:
    m_db = o.db;
    m_mode = Mode::File;
    if (!usePrepared(m_db)) {
      close();
      refuse("its statements cannot be prepared");
    }
    break;
  case Opened::Is::CannotWrite: keepInMemory(o.db, o.why, o.retry); break;
  case Opened::Is::Refused: refuse(o.why); break;
  }
  // Filled only when openStore() moved a damaged store aside. The rows go through write(), so they
  // are kept whatever mode the fresh store ended in: in the file, waiting in m_pending, or in
  // memory.
  if (m_rescued.empty()) return;
  // What the damaged store still held goes into the fresh one in one piece.
  const auto rescued = std::exchange(m_rescued, {});
  {
    Batch batch(*this);
    for (const auto& [key, value] : rescued) write(key, value);
    if (batch.commit())
      logInfo("preference store {}: copied the {} keys still readable from the damaged store", m_path, rescued.size());
  }
}

// The order matters: the path is checked before SQLite opens it, and its contents are inspected
// before makeWritable() runs, so a file found not to be the game's is refused without being
// converted. With allowMoveAside false, damage becomes a refusal, which also keeps the call from
// moveAsideAndStartAfresh() from moving files a second time.
PreferenceStore::Opened PreferenceStore::openStore(bool allowMoveAside) {
  using Is = Opened::Is;
  const PathCheck check = store::checkPath(m_path);
  switch (check.kind) {
  case PathCheck::Kind::NotRegular:
  case PathCheck::Kind::NotDatabase: return {Is::Refused, nullptr, check.why};
  case PathCheck::Kind::Unreadable: return {Is::Refused, nullptr, "it cannot be read (" + check.why + ")"};
  case PathCheck::Kind::Truncated: {
    // Too short to hold anything: a store of ours cut short, with nothing in it to read.
    if (!allowMoveAside) return {Is::Refused, nullptr, check.why};
    sqlite3* none = nullptr;
    return moveAsideAndStartAfresh(none, check.why);
  }
  case PathCheck::Kind::Database: break;
  case PathCheck::Kind::Missing: {
    std::error_code ec;
    const auto parent = std::filesystem::path(m_path).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
      std::filesystem::create_directories(parent, ec);
      if (ec) return {Is::CannotWrite, nullptr, "its folder cannot be created (" + ec.message() + ")", true};
    }
    break;
  }
  case PathCheck::Kind::Empty: break;
  }
  const bool existed = check.kind != PathCheck::Kind::Missing;
  if (existed) {
    // Reading a WAL store through SQLite creates its journal files, with the
    // store's own permissions: a read-only store would then keep read-only
    // journals after it is made writable. Read such a store as it lies.
    const std::string why = store::cannotWriteReason(m_path);
    if (!why.empty()) return readOnly(check.applicationId, why);
  }
  std::string openError;
  sqlite3* db = openDb(m_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &openError);
  if (!db) {
    if (!existed) return {Is::CannotWrite, nullptr, "it cannot be created (" + openError + ")", true};
    db = openDb(m_path, SQLITE_OPEN_READONLY);
  }
  Verdict v = db ? store::inspect(db, check.applicationId) : Verdict{Verdict::Is::CannotRead, "it cannot be opened"};
  if (v.is == Verdict::Is::CannotRead) {
    closeDb(db);
    return readOnly(check.applicationId, v.why);
  }
  if (v.is == Verdict::Is::NotOurs) {
    closeDb(db);
    return {Is::Refused, nullptr, v.why};
  }
  if (v.is == Verdict::Is::Damaged) {
    if (!allowMoveAside) {
      closeDb(db);
      return {Is::Refused, nullptr, "it is damaged (" + v.why + ")"};
    }
    return moveAsideAndStartAfresh(db, v.why);
  }
  if (check.kind == PathCheck::Kind::Database && check.applicationId != 0 &&
      check.applicationId != store::kApplicationId)
    logWarn("preference store {}: its header's application id was {:#x}, not the game's, but it holds the game's "
            "table; repairing the header",
            m_path, static_cast<std::uint32_t>(check.applicationId));
  const int rc = store::makeWritable(db, check.applicationId);
  if (rc != SQLITE_OK) return {Is::CannotWrite, db, describe(db, rc), true};
  return {Is::Writable, db, {}};
}

PreferenceStore::Opened PreferenceStore::moveAsideAndStartAfresh(sqlite3*& damaged, const std::string& damage) {
  // Rows are read while the connection is open, and it is closed before the file is moved.
  // m_rescued then waits for openFile() to write it to the fresh store.
  if (damaged) m_rescued = store::readableRows(damaged);
  closeDb(damaged);
  std::string why;
  m_movedAside = store::moveAside(m_path, why);
  if (m_movedAside.empty()) {
    m_rescued.clear();
    return {Opened::Is::Refused, nullptr,
            "it is damaged (" + damage + ") and could not be moved aside (" + why + ")"};
  }
  logError("preference store {} was damaged ({}); moved it to {} and started a fresh store with the {} keys that "
           "could still be read",
           m_path, damage, m_movedAside, m_rescued.size());
  return openStore(false);
}

// Opens the store for reading only, trying each name until one gives a verdict. Only a store found
// to be ours is returned, with its connection, for keepInMemory(); a damaged one is refused and
// not moved, as it cannot be written.
PreferenceStore::Opened PreferenceStore::readOnly(std::int32_t applicationId, const std::string& why) {
  using Is = Opened::Is;
  // With a WAL file beside it the store's latest values may be in there;
  // without one the file alone is the whole store and is read unlocked.
  std::error_code ec;
  std::vector<std::string> names;
  if (std::filesystem::exists(m_path + "-wal", ec)) names.push_back(m_path);
  // With immutable SQLite skips locks and journal files altogether, so it works where none can be
  // created, but it does not see a WAL file's contents; hence the plain name goes first when there
  // is one.
  names.push_back(store::uriOf(m_path) + "?immutable=1");
  Verdict v{Verdict::Is::CannotRead, why};
  for (const std::string& name : names) {
    sqlite3* db = openDb(name, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (!db) continue;
    v = store::inspect(db, applicationId);
    if (v.is == Verdict::Is::Ours) return {Is::CannotWrite, db, why, true};
    closeDb(db);
    if (v.is != Verdict::Is::CannotRead) break;
  }
  switch (v.is) {
  case Verdict::Is::NotOurs: return {Is::Refused, nullptr, v.why};
  case Verdict::Is::Damaged: return {Is::Refused, nullptr, "it is damaged (" + v.why + ") and cannot be written (" + why + ")"};
  default: return {Is::Refused, nullptr, "it cannot be read now (" + why + ")"};
  }
}

// The statements belong to this connection and must be made again whenever m_db changes. The first
// failure stops the rest, whose pointers keep their old value, so close() or the like must have
// nulled them beforehand.
bool PreferenceStore::usePrepared(sqlite3* db) {
  auto prep = [&](const char* sql, sqlite3_stmt** st) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) == SQLITE_OK;
  };
  // Matching on kind as well as key makes a value stored as another kind read as missing.
  return prep("SELECT value FROM prefs WHERE key = ?1 AND kind = ?2", &m_read) && prep(store::kUpsert, &m_write) &&
         prep("SELECT value FROM recordings WHERE key = ?1", &m_readBytes);
}

void PreferenceStore::close() {
  sqlite3_finalize(m_read);
  sqlite3_finalize(m_write);
  sqlite3_finalize(m_readBytes);
  m_read = m_write = m_readBytes = nullptr;
  closeDb(m_db);
}

// Takes over source and closes it. Null means there was no file to read, so an empty store in
// memory loses nothing; a source that cannot be copied ends in refuse(), without retries.
void PreferenceStore::keepInMemory(sqlite3* source, const std::string& why, bool retry) {
  sqlite3* mem = openDb(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const bool loaded = source != nullptr;
  bool copied = !loaded;
  if (loaded) {
    sqlite3_backup* b = sqlite3_backup_init(mem, "main", source, "main");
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
  exec(mem, store::kSchema);
  close();
  m_db = mem;
  usePrepared(m_db);
  m_mode = Mode::ReadOnly;
  m_problem = why;
  m_retryAllowed = retry;
  m_lastAttempt = std::chrono::steady_clock::now();
  m_retryDelay = m_retryInterval;
  m_lastRetryWhy = why;
  if (loaded)
    logWarn("preference store {} cannot be written now ({}); loaded it read-only and keeping this session's changes "
            "in memory; trying to write them at later changes and when the game is paused or closes",
            m_path, why);
  else
    logWarn("preference store {} cannot be created now ({}); keeping this session's values in memory; trying to "
            "create it at later changes and when the game is paused or closes",
            m_path, why);
}

// The non-empty m_problem marks this as a fallback: write() then reports false, whereas a store
// meant to live in memory reports true.
void PreferenceStore::refuse(const std::string& why) {
  close();
  m_db = openDb(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  exec(m_db, store::kSchema);
  usePrepared(m_db);
  m_mode = Mode::Memory;
  m_problem = why;
  m_retryAllowed = false;
  logError("preference store {} is not used: {}; the file is left as it is and the game runs on a store in memory",
           m_path, why);
}

// Returns m_read standing on the matching row, or null when there is none. The column must be read
// before the next lookup, and the caller then resets the statement, so that no read stays open on
// the file.
sqlite3_stmt* PreferenceStore::readRow(std::string_view key, Kind kind) const {
  if (!m_read) return nullptr;
  sqlite3_reset(m_read);
  sqlite3_bind_text(m_read, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(m_read, 2, static_cast<int>(kind));
  return sqlite3_step(m_read) == SQLITE_ROW ? m_read : nullptr;
}

std::int32_t PreferenceStore::getInt(std::string_view key) const {
  sqlite3_stmt* row = readRow(key, Kind::Int);
  const std::int32_t v = row ? static_cast<std::int32_t>(sqlite3_column_int64(row, 0)) : 0;
  if (m_read) sqlite3_reset(m_read);
  return g_limits.intValue ? g_limits.intValue(key, v) : v;
}

float PreferenceStore::getFloat(std::string_view key) const {
  sqlite3_stmt* row = readRow(key, Kind::Float);
  const float v = row ? static_cast<float>(sqlite3_column_double(row, 0)) : 0.0f;
  if (m_read) sqlite3_reset(m_read);
  return g_limits.floatValue ? g_limits.floatValue(key, v) : v;
}

std::string PreferenceStore::getString(std::string_view key) const {
  sqlite3_stmt* row = readRow(key, Kind::String);
  std::string v;
  if (row) {
    // The text is fetched before its length, since the first call may convert the value and change
    // its size. Using the length keeps text with zero bytes in it whole.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    v.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  }
  if (m_read) sqlite3_reset(m_read);
  return v;
}

std::vector<std::uint8_t> PreferenceStore::getBytes(std::string_view key) const {
  std::vector<std::uint8_t> v;
  if (!m_readBytes) return v;
  sqlite3_reset(m_readBytes);
  sqlite3_bind_text(m_readBytes, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(m_readBytes) == SQLITE_ROW) {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_readBytes, 0));
    if (data) v.assign(data, data + sqlite3_column_bytes(m_readBytes, 0));
  }
  sqlite3_reset(m_readBytes);
  return v;
}

void PreferenceStore::fallBackToMemory(const std::string& why) {
  // Keep what the file holds and this session's changes; write them once it can be written.
  sqlite3* file = m_db;
  // These belong to the file's connection, which keepInMemory() is about to close; m_db is nulled
  // so that close() in there does not close the same connection again.
  sqlite3_finalize(m_read);
  sqlite3_finalize(m_write);
  sqlite3_finalize(m_readBytes);
  m_read = m_write = m_readBytes = nullptr;
  m_db = nullptr;
  keepInMemory(file, why, true);
  if (!m_write) return;
  // The group refused part-way was rolled back: it waits whole.
  for (const auto& [key, value] : m_batchWrites) {
    store::writeRow(m_write, key, value);
    m_pending.insert_or_assign(key, value);
  }
}

void PreferenceStore::beginBatch() {
  // Only the outermost group opens a transaction; inner ones just count.
  if (m_batchDepth++ > 0) return;
  m_batchWrites.clear();
  m_inTransaction = false;
  if (m_mode != Mode::File) return;
  // IMMEDIATE takes the write lock now, so a file locked by another process shows before any
  // change of the group is made.
  if (exec(m_db, "BEGIN IMMEDIATE") == SQLITE_OK) {
    m_inTransaction = true;
    return;
  }
  const std::string why = describe(m_db, sqlite3_extended_errcode(m_db));
  logError("preference store: a group of changes cannot start: {}", why);
  fallBackToMemory(why);
}

bool PreferenceStore::endBatch() {
  if (m_batchDepth == 0) return false;
  // An inner group cannot know whether the commit will succeed; this answer is provisional and the
  // outermost endBatch() gives the real one.
  if (--m_batchDepth > 0) return m_mode == Mode::File || m_problem.empty();
  bool reached = m_mode == Mode::File;
  if (m_inTransaction) {
    m_inTransaction = false;
    if (exec(m_db, "COMMIT") != SQLITE_OK) {
      // Read before the ROLLBACK, which would replace the error code.
      const std::string why = describe(m_db, sqlite3_extended_errcode(m_db));
      exec(m_db, "ROLLBACK");
      logError("preference store: writing a group of {} changes failed: {}", m_batchWrites.size(), why);
      fallBackToMemory(why);
      reached = false;
    } else {
      store::committed(m_path);
    }
  } else if (m_mode == Mode::Memory) {
    reached = m_problem.empty();
  } else if (m_mode == Mode::ReadOnly && !m_batchWrites.empty() && m_retryAllowed &&
             std::chrono::steady_clock::now() >= m_lastAttempt + m_retryDelay) {
    reached = retryWrites();
  }
  m_batchWrites.clear();
  m_lastWriteError = reached ? "" : m_mode == Mode::Memory ? "the store lives in memory: " + m_problem
                                                           : "kept in memory: " + m_problem;
  return reached;
}

bool PreferenceStore::write(std::string_view key, Value value) {
  if (!m_write) {
    m_lastWriteError = "the store is not open";
    return false;
  }
  // Remembered so that fallBackToMemory() can replay the group after a rollback; only the latest
  // value of a key is kept.
  if (m_batchDepth > 0) m_batchWrites.insert_or_assign(std::string(key), value);
  if (m_mode == Mode::File) {
    if (store::writeRow(m_write, key, value)) {
      m_lastWriteError.clear();
      if (!m_inTransaction) store::committed(m_path);
      return true;
    }
    const std::string why = describe(m_db, sqlite3_extended_errcode(m_db));
    logError("preference store: writing \"{}\" failed: {}", key, why);
    // The whole group is undone, not only this row. fallBackToMemory() replays it in memory, and
    // later writes of the group join it there until endBatch() can try them together.
    if (m_inTransaction) {
      exec(m_db, "ROLLBACK");
      m_inTransaction = false;
    }
    fallBackToMemory(why);
    if (!m_write) {
      m_lastWriteError = m_problem;
      return false;
    }
  }
  // m_db is in memory from here on; writing there lets reads return the new value at once.
  store::writeRow(m_write, key, value);
  if (m_mode == Mode::Memory) {
    m_lastWriteError = m_problem.empty() ? "" : "the store lives in memory: " + m_problem;
    return m_problem.empty();
  }
  // One entry for each key: a setting changed 100 times while waiting is written once, with its
  // last value.
  m_pending.insert_or_assign(std::string(key), std::move(value));
  // A group is tried whole, when it ends.
  if (m_batchDepth == 0 && m_retryAllowed && std::chrono::steady_clock::now() >= m_lastAttempt + m_retryDelay &&
      retryWrites()) {
    m_lastWriteError.clear();
    return true;
  }
  m_lastWriteError = "kept in memory: " + m_problem;
  // False means not on disk yet; the value can still be read in this session.
  return false;
}

// Returns true when the store is on the file, also when it already was. Only the keys in m_pending
// are written, not the whole copy, so other values in the file keep whatever they hold now.
bool PreferenceStore::retryWrites() {
  if (m_mode != Mode::ReadOnly || !m_retryAllowed || m_batchDepth > 0) return m_mode == Mode::File;
  m_lastAttempt = std::chrono::steady_clock::now();
  Opened o = openStore(false);
  if (o.is == Opened::Is::Writable) {
    sqlite3_stmt* st = nullptr;
    // One transaction: either every waiting change reaches the file or none does, and m_pending is
    // cleared only after the COMMIT.
    bool ok = exec(o.db, "BEGIN IMMEDIATE") == SQLITE_OK &&
              sqlite3_prepare_v2(o.db, store::kUpsert, -1, &st, nullptr) == SQLITE_OK;
    for (auto it = m_pending.begin(); ok && it != m_pending.end(); ++it) ok = store::writeRow(st, it->first, it->second);
    sqlite3_finalize(st);
    ok = ok && exec(o.db, "COMMIT") == SQLITE_OK;
    if (ok) {
      logInfo("preference store {} can be written again; wrote the {} changes kept in memory", m_path,
              m_pending.size());
      close();
      m_db = o.db;
      usePrepared(m_db);
      m_mode = Mode::File;
      m_problem.clear();
      m_pending.clear();
      store::committed(m_path);
      return true;
    }
    o.why = describe(o.db, sqlite3_extended_errcode(o.db));
    exec(o.db, "ROLLBACK");
  }
  closeDb(o.db);
  if (o.is == Opened::Is::Refused) {
    // Something else took the path meanwhile: never write into it.
    m_retryAllowed = false;
    logError("preference store {} is no longer the game's ({}); keeping this session's changes in memory only",
             m_path, o.why);
    return false;
  }
  // With an interval of 2 s the waits run 2, 4, 8, 15, 15 s; with one of 20 s they stay at 20 s.
  m_retryDelay = std::min(std::max(m_retryInterval, kLongestRetryDelay), m_retryDelay * 2);
  // Said once per reason: the tries come often.
  if (o.why != m_lastRetryWhy)
    logWarn("preference store {} still cannot be written ({}); {} changes wait in memory", m_path, o.why,
            m_pending.size());
  m_lastRetryWhy = o.why;
  return false;
}

bool PreferenceStore::setInt(std::string_view key, std::int32_t value) { return write(key, value); }
bool PreferenceStore::setFloat(std::string_view key, float value) { return write(key, value); }
bool PreferenceStore::setString(std::string_view key, std::string_view value) {
  // Copied, because m_batchWrites and m_pending may hold the value long after the caller's buffer
  // is gone.
  return write(key, std::string(value));
}
bool PreferenceStore::setBytes(std::string_view key, std::span<const std::uint8_t> bytes) {
  return write(key, store::StoredBytes{std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
}

} // namespace engine
