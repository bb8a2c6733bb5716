#pragma once
// The persistent key-value store: 32-bit ints, 32-bit floats and strings by
// key text, and byte strings (recordings) in a table of their own. Every write is committed to disk before it returns (one SQLite
// table, WAL journal), so a value written survives the process being killed.
//
// Writes that belong together (a win's records) are made inside a Batch and
// reach the file in one transaction: all of them or none.
//
// A store file that cannot be written now (full disk, read-only file or
// folder, permission denied) is loaded read-only: the session's changes are
// kept in memory and written once the file takes them again, tried at each
// later change (with a short back-off) and whenever retryWrites() is called
// (the app being paused or sent to the background). A file holding our table
// is ours even when its header's application id was damaged: it is read and
// its header repaired. Only a file the store can tell is its own damaged store
// is moved aside, and every key that can still be read from it is copied into
// the fresh store; anything else at the path (another program's database, a
// folder, a device) is left as it is and the game runs on a store in memory.
#include "engine/store/StoreSql.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <span>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Bounds on stored numbers read back, given by the program that knows what
/// its keys mean: every getInt / getFloat of every store passes its value
/// through them, so a tampered or bit-flipped value reads as one in range.
struct StoredValueLimits {
  std::int32_t (*intValue)(std::string_view key, std::int32_t value) = nullptr;
  float (*floatValue)(std::string_view key, float value) = nullptr;
};
/// Sets the limits for every store of the process (none by default).
void setStoredValueLimits(StoredValueLimits limits);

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
  /// Bytes by key in the file's table of recordings (a best run's poses), apart from the
  /// key-value table but in the same file, so a Batch writes both in one transaction.
  /// A key never written reads as no bytes. Keep their keys apart from the other keys.
  std::vector<std::uint8_t> getBytes(std::string_view key) const;
  bool setBytes(std::string_view key, std::span<const std::uint8_t> bytes);
  /// Why the last write did not reach the file ("" after a good one).
  const std::string& lastWriteError() const { return m_lastWriteError; }

  /// While alive, the store's writes are one group: they reach the file
  /// together when the last open batch ends, or none of them does (the group
  /// then waits in memory like any unwritten change). Batches nest.
  class Batch {
  public:
    explicit Batch(PreferenceStore& store) : m_store(store) { m_store.beginBatch(); }
    ~Batch() {
      if (!m_ended) m_store.endBatch();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    /// Ends the batch now; true when its writes reached the file (an inner
    /// batch: when they are still on their way there).
    bool commit() {
      m_ended = true;
      return m_store.endBatch();
    }

  private:
    PreferenceStore& m_store;
    bool m_ended = false;
  };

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
  /// after the back-off, which starts at this interval (250 ms unless set)
  /// and doubles after each failed try up to 15 s (or the interval, if longer);
  /// and when the store closes.
  void setRetryInterval(std::chrono::milliseconds interval);
  /// Tries now to write the kept changes (the app calls it when it is paused
  /// or sent to the background); true when the store writes to its file again.
  bool retryWrites();

private:
  enum class Kind : int { Int = 1, Float = 2, String = 3 };
  using Value = store::StoredValue;
  struct Opened;

  void openFile();
  Opened openStore(bool allowMoveAside);
  Opened moveAsideAndStartAfresh(sqlite3*& damaged, const std::string& why);
  void beginBatch();
  bool endBatch();
  void fallBackToMemory(const std::string& why);
  Opened readOnly(std::int32_t applicationId, const std::string& why);
  bool usePrepared(sqlite3* db);
  void close();
  void keepInMemory(sqlite3* source, const std::string& why, bool retry);
  void refuse(const std::string& why);
  bool write(std::string_view key, Value value);
  sqlite3_stmt* readRow(std::string_view key, Kind kind) const;

  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_read = nullptr;
  sqlite3_stmt* m_write = nullptr;
  sqlite3_stmt* m_readBytes = nullptr;
  std::string m_path;
  Mode m_mode = Mode::Memory;
  std::string m_problem;
  std::string m_movedAside;
  std::string m_lastWriteError;
  // ReadOnly mode: the latest value of each key changed this session.
  store::StoredValues m_pending;
  // Keys read from a damaged store moved aside, for the fresh store.
  store::StoredValues m_rescued;
  bool m_retryAllowed = false;
  std::chrono::milliseconds m_retryInterval{250};
  std::chrono::milliseconds m_retryDelay{250};
  std::chrono::steady_clock::time_point m_lastAttempt{};
  std::string m_lastRetryWhy;
  // The open batch: how deep, whether it runs in a transaction of the file,
  // and its writes so far (to keep them whole if the file refuses one).
  int m_batchDepth = 0;
  bool m_inTransaction = false;
  store::StoredValues m_batchWrites;
};

} // namespace engine
