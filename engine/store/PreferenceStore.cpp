#include "engine/store/PreferenceStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value) WITHOUT ROWID";

bool exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    logWarn("preference store: {} failed: {}", sql, err ? err : "?");
    sqlite3_free(err);
    return false;
  }
  return true;
}

// The file holds a usable store: it is a database, passes the quick check and
// has the expected table (or no table yet).
bool healthy(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
  bool ok = sqlite3_step(st) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
  sqlite3_finalize(st);
  return ok;
}

} // namespace

PreferenceStore::PreferenceStore() {
  open(":memory:");
  m_path = ":memory:";
}

PreferenceStore::PreferenceStore(const std::string& path) : m_path(path) {
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (open(path)) return;
  close();
  // Keep the damaged file and its journal for inspection; never delete a save.
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  m_movedAside = path + ".corrupt-" + std::to_string(stamp);
  std::filesystem::rename(path, m_movedAside, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ec2;
    if (std::filesystem::exists(path + suffix, ec2))
      std::filesystem::rename(path + suffix, m_movedAside + suffix, ec2);
  }
  if (ec) {
    logError("preference store {} is damaged and could not be moved aside ({}); using a store in memory", path,
             ec.message());
    m_movedAside.clear();
    m_inMemoryFallback = true;
    open(":memory:");
    return;
  }
  logError("preference store {} was damaged; moved it to {} and started a fresh store", path, m_movedAside);
  if (!open(path)) {
    close();
    logError("preference store {} cannot be created; using a store in memory", path);
    m_inMemoryFallback = true;
    open(":memory:");
  }
}

PreferenceStore::~PreferenceStore() { close(); }

bool PreferenceStore::open(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK)
    return false;
  sqlite3_busy_timeout(m_db, 2000);
  if (!healthy(m_db)) return false;
  // WAL with a full sync per commit: a write is on disk before it returns,
  // even across a power loss on the phone.
  if (path != ":memory:" && !exec(m_db, "PRAGMA journal_mode=WAL")) return false;
  if (!exec(m_db, "PRAGMA synchronous=FULL")) return false;
  if (!exec(m_db, kSchema)) return false;
  auto prep = [&](const char* sql, sqlite3_stmt** st) {
    return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) == SQLITE_OK;
  };
  const char* upsert = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                       " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
  return prep("SELECT value FROM prefs WHERE key = ?1 AND kind = ?2", &m_read) && prep(upsert, &m_writeInt) &&
         prep(upsert, &m_writeFloat) && prep(upsert, &m_writeString);
}

void PreferenceStore::close() {
  for (sqlite3_stmt* st : {m_read, m_writeInt, m_writeFloat, m_writeString}) sqlite3_finalize(st);
  m_read = m_writeInt = m_writeFloat = m_writeString = nullptr;
  if (m_db) sqlite3_close_v2(m_db);
  m_db = nullptr;
}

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
    v.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  }
  if (m_read) sqlite3_reset(m_read);
  return v;
}

bool PreferenceStore::write(std::string_view key, Kind kind, const void* value) {
  sqlite3_stmt* st = kind == Kind::Int ? m_writeInt : kind == Kind::Float ? m_writeFloat : m_writeString;
  if (!st) {
    m_lastWriteError = "the store is not open";
    return false;
  }
  sqlite3_reset(st);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(st, 2, static_cast<int>(kind));
  if (kind == Kind::Int)
    sqlite3_bind_int(st, 3, *static_cast<const std::int32_t*>(value));
  else if (kind == Kind::Float)
    sqlite3_bind_double(st, 3, static_cast<double>(*static_cast<const float*>(value)));
  else {
    const auto* s = static_cast<const std::string_view*>(value);
    sqlite3_bind_text(st, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  }
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  m_lastWriteError = ok ? "" : sqlite3_errmsg(m_db);
  if (!ok) logError("preference store: writing \"{}\" failed: {}", key, m_lastWriteError);
  sqlite3_reset(st);
  return ok;
}

bool PreferenceStore::setInt(std::string_view key, std::int32_t value) { return write(key, Kind::Int, &value); }
bool PreferenceStore::setFloat(std::string_view key, float value) { return write(key, Kind::Float, &value); }
bool PreferenceStore::setString(std::string_view key, std::string_view value) {
  return write(key, Kind::String, &value);
}

} // namespace engine
