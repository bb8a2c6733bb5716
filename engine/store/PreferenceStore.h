#pragma once
// The persistent key-value store: 32-bit ints, 32-bit floats and strings by
// key text. Every write is committed to disk before it returns (one SQLite
// table, WAL journal), so a value written survives the process being killed.
//
// A store file that cannot be written now (full disk, read-only file or
// folder, permission denied) is loaded read-only: the session's changes are
// kept in memory and written once the file takes them again. Only a file the
// store can tell is its own damaged store is moved aside; anything else at
// the path (another program's database, a folder, a device) is left as it is
// and the game runs on a store in memory.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
public:
  enum class Mode {
    File,     // every write reaches the file
    ReadOnly, // the file's values are loaded; changes wait in memory until it can be written
    Memory,   // no file: an in-memory store, or the path was refused
  };

  /// An in-memory store (tests).
  PreferenceStore();
  /// Opens or creates the store file (":memory:" for none).
  explicit PreferenceStore(const std::string& path);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// A key never written, or written with another type, reads as 0, 0.0 or "".
  std::int32_t getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  std::string getString(std::string_view key) const;
  /// Each write returns whether it reached the file (always true for an
  /// in-memory store); lastWriteError() says why not. The value is kept
  /// for this session either way.
  bool setInt(std::string_view key, std::int32_t value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);
  /// Why the last write did not reach the file ("" after a good one).
  const std::string& lastWriteError() const { return m_lastWriteError; }

  const std::string& path() const { return m_path; }
  Mode mode() const { return m_mode; }
  /// Why the store is not writing to its file ("" when it is, or is meant to be in memory).
  const std::string& problem() const { return m_problem; }
  /// Where a damaged file was moved, or empty.
  const std::string& movedAsidePath() const { return m_movedAside; }
  /// The path was refused or could not be read, and the store lives in memory.
  bool inMemoryFallback() const { return m_mode == Mode::Memory && !m_problem.empty(); }
  /// Changes of this session not yet in the file (ReadOnly mode).
  std::size_t unsavedChanges() const { return m_pending.size(); }

  /// In ReadOnly mode the kept changes are written again at the first write
  /// after this interval (30 s unless set), and when the store closes.
  void setRetryInterval(std::chrono::milliseconds interval) { m_retryInterval = interval; }
  /// Tries now to write the kept changes; true when the store writes to its file again.
  bool retryWrites();

private:
  enum class Kind : int { Int = 1, Float = 2, String = 3 };
  using Value = std::variant<std::int32_t, float, std::string>;
  struct Opened;

  void openFile();
  Opened openStore(bool allowMoveAside);
  Opened readOnly(std::int32_t applicationId, const std::string& why);
  bool usePrepared(sqlite3* db);
  void close();
  void keepInMemory(sqlite3* source, const std::string& why, bool retry);
  void refuse(const std::string& why);
  bool write(std::string_view key, Value value);
  bool writeRow(sqlite3_stmt* st, std::string_view key, const Value& value);
  sqlite3_stmt* readRow(std::string_view key, Kind kind) const;

  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_read = nullptr;
  sqlite3_stmt* m_write = nullptr;
  std::string m_path;
  Mode m_mode = Mode::Memory;
  std::string m_problem;
  std::string m_movedAside;
  std::string m_lastWriteError;
  // ReadOnly mode: the latest value of each key changed this session.
  std::map<std::string, Value, std::less<>> m_pending;
  bool m_retryAllowed = false;
  std::chrono::milliseconds m_retryInterval{30000};
  std::chrono::steady_clock::time_point m_lastAttempt{};
};

} // namespace engine
