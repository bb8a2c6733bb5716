#pragma once
// The persistent key-value store: 32-bit ints, 32-bit floats and strings by
// key text. Every write is committed to disk before it returns (one SQLite
// table, WAL journal), so a value written survives the process being killed.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
public:
  /// An in-memory store (tests, or when no file can be opened).
  PreferenceStore();
  /// Opens or creates the store file. A file that is corrupt or not a store
  /// is moved aside (kept beside it) and a fresh store is started.
  explicit PreferenceStore(const std::string& path);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// A key never written, or written with another type, reads as 0, 0.0 or "".
  std::int32_t getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  std::string getString(std::string_view key) const;
  /// Each write returns whether it reached the store; lastWriteError() says why not.
  bool setInt(std::string_view key, std::int32_t value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);
  /// Why the last failed write failed ("" after a good one).
  const std::string& lastWriteError() const { return m_lastWriteError; }

  const std::string& path() const { return m_path; }
  /// Where a damaged file was moved, or empty.
  const std::string& movedAsidePath() const { return m_movedAside; }
  /// The file could not be opened at all and the store lives in memory.
  bool inMemoryFallback() const { return m_inMemoryFallback; }

private:
  enum class Kind : int { Int = 1, Float = 2, String = 3 };
  bool open(const std::string& path);
  void close();
  bool write(std::string_view key, Kind kind, const void* value);
  sqlite3_stmt* readRow(std::string_view key, Kind kind) const;

  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_read = nullptr;
  sqlite3_stmt* m_writeInt = nullptr;
  sqlite3_stmt* m_writeFloat = nullptr;
  sqlite3_stmt* m_writeString = nullptr;
  std::string m_path;
  std::string m_movedAside;
  std::string m_lastWriteError;
  bool m_inMemoryFallback = false;
};

} // namespace engine
