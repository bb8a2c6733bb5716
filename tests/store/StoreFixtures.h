#pragma once
// Small fixtures for the store's failure modes: a folder of its own per test,
// running as a user whom permissions bind (root ignores them), another
// program's database, and a size-limited folder that fills up.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace store_test {

namespace fs = std::filesystem;

/// While alive, file permissions apply to this process: as root it switches
/// the effective user to "nobody"; otherwise it changes nothing.
class Unprivileged {
public:
  Unprivileged() { drop(); }
  ~Unprivileged() { restore(); }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;
  void drop() {
    if (::geteuid() != 0) return;
    m_dropped = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
  }
  void restore() {
    if (!m_dropped) return;
    m_dropped = !(::seteuid(0) == 0 && ::setegid(0) == 0);
  }

private:
  bool m_dropped = false;
};

/// The bytes of a file ("" when it cannot be read).
inline std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Runs SQL on a database file with SQLite itself, as another program would.
inline void sql(const fs::path& file, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

/// Names in dir that start with prefix.
inline std::vector<std::string> namesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(prefix, 0) == 0) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

/// A folder of its own for each test (tests run in parallel), open to every user.
struct StoreDir : ::testing::Test {
  fs::path dir;
  std::string path;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("parking-store-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::all);
    path = (dir / "prefs.sqlite").string();
  }
  void TearDown() override {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(dir, ec)) fs::permissions(e.path(), fs::perms::all, ec);
    fs::permissions(dir, fs::perms::all, ec);
    fs::remove_all(dir, ec);
  }
};

// A folder of limited size that a filler file can make full (needs the right
// to mount, as CI's root has).
class SmallDisk {
public:
  explicit SmallDisk(const fs::path& where) : m_where(where) {
    fs::create_directories(where);
    m_mounted = ::mount("parking-test", where.c_str(), "tmpfs", 0, "size=512k") == 0;
  }
  ~SmallDisk() {
    if (m_mounted) ::umount(m_where.c_str());
  }
  bool mounted() const { return m_mounted; }
  void fill() {
    std::ofstream f(m_where / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (f.write(block.data(), static_cast<std::streamsize>(block.size())) && f.flush()) {
    }
  }
  void makeRoom() { fs::remove(m_where / "filler"); }

private:
  fs::path m_where;
  bool m_mounted = false;
};

} // namespace store_test
