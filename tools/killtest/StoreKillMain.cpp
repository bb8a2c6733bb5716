// Kills a writer of wins with SIGKILL, over and over, and checks the store
// after each kill: every win the writer was told had reached the file must
// be there whole, no win may be there in part, and the store must open as
// it is (integrity ok, nothing moved aside).
//
//   store_kill RUNS FOLDER
//
// Half the kills come at a random moment of the run, half within 40 ms of a
// win being acknowledged. Prints one line of totals.
#include "engine/store/PreferenceStore.h"
#include "state/PrefKeys.h"
#include "state/WinRecord.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kMode = 1;
constexpr int kSubMode = 5;

// A win number n is recorded on level (n % 10) + 1 with score 1000 + n, so
// a level's score tells which win wrote it last.
struct Win {
  int level, score, stars;
  float time;
};
Win winNumber(int n) { return {n % 10 + 1, 1000 + n, 1 + n % 3, 20.0f + static_cast<float>(n % 7)}; }

[[noreturn]] void writer(const std::string& path, int firstWin, int ackFd) {
  engine::PreferenceStore s(path);
  s.setInt(state::kMode, kMode);
  s.setInt(state::kSubMode, kSubMode);
  for (int n = firstWin;; ++n) {
    const Win w = winNumber(n);
    s.setInt(state::kLevel, w.level);
    // The scores only rise, so every win writes its score and its open count.
    if (state::recordWonLevel(s, kSubMode, w.stars, w.score, w.time)) {
      if (::write(ackFd, &n, sizeof n) != sizeof n) ::_exit(3);
    }
  }
}

std::string integrity(const std::string& path) {
  sqlite3* db = nullptr;
  std::string r = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return r;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: store_kill RUNS FOLDER\n");
    return 2;
  }
  const int runs = std::stoi(argv[1]);
  const fs::path dir = argv[2];
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.sqlite").string();
  std::mt19937 random(20270104);
  int acknowledged = 0, lost = 0, torn = 0, damaged = 0, nextWin = 0;
  for (int run = 0; run < runs; ++run) {
    int fds[2];
    if (::pipe(fds) != 0) return 1;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      writer(path, nextWin, fds[1]);
    }
    ::close(fds[1]);
    const bool nearAWin = run % 2 == 1;
    int last = -1;
    if (nearAWin) {
      // Wait for a win, then kill within 40 ms of it.
      if (::read(fds[0], &last, sizeof last) == sizeof last) ++acknowledged;
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int n; ::read(fds[0], &n, sizeof n) == sizeof n;) {
      last = n;
      ++acknowledged;
    }
    ::close(fds[0]);

    // A damaged store is kept, as the kill left it, for a look afterwards. A
    // writer killed before it made the file (the first run, on a busy machine)
    // left no store at all, which is not damage.
    const std::string check = fs::exists(path) ? integrity(path) : "ok";
    const fs::path kept = dir / ("damaged-" + std::to_string(run));
    if (check != "ok") {
      ++damaged;
      fs::create_directories(kept);
      for (const char* end : {"", "-wal", "-shm"})
        if (fs::exists(path + end)) fs::copy_file(path + end, kept / (std::string("prefs.sqlite") + end));
    }
    engine::PreferenceStore s(path);
    if (check == "ok" && (s.mode() != engine::PreferenceStore::Mode::File || !s.movedAsidePath().empty())) ++damaged;
    if (check != "ok" || s.mode() != engine::PreferenceStore::Mode::File || !s.movedAsidePath().empty())
      std::fprintf(stderr, "run %d: integrity \"%s\", store %s%s%s%s\n", run, check.c_str(),
                   s.mode() == engine::PreferenceStore::Mode::File ? "writes its file" : "does not write its file",
                   s.problem().empty() ? "" : (" (" + s.problem() + ")").c_str(),
                   s.movedAsidePath().empty() ? "" : ", moved aside to ", s.movedAsidePath().c_str());
    // The last acknowledged win must be there whole; whatever win wrote a
    // level's score last must have written its stars and time with it.
    if (last >= 0) {
      const Win w = winNumber(last);
      if (s.getInt(state::bestScoreKey(kMode, kSubMode, w.level)) < w.score) ++lost;
    }
    for (int level = 1; level <= 10; ++level) {
      const int score = s.getInt(state::bestScoreKey(kMode, kSubMode, level));
      if (score == 0) continue;
      const Win w = winNumber(score - 1000);
      const bool whole = s.getInt(state::starKey(kMode, kSubMode, level)) >= w.stars &&
                         s.getFloat(state::bestTimeKey(kMode, kSubMode, level)) > 0.0f &&
                         s.getInt(state::unlockLevelKey(kMode, kSubMode)) >= std::min(10, level + 1);
      if (!whole) ++torn;
    }
    // The next run goes on after the last win the store holds.
    int highest = nextWin;
    for (int level = 1; level <= 10; ++level)
      highest = std::max(highest, s.getInt(state::bestScoreKey(kMode, kSubMode, level)) - 1000 + 1);
    nextWin = std::max(highest, last + 1);
  }
  std::printf("runs %d, acknowledged wins %d, lost %d, torn %d, damaged %d\n", runs, acknowledged, lost, torn, damaged);
  return lost + torn + damaged == 0 ? 0 : 1;
}
