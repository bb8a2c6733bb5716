// Preference store latency: one committed write, one read.
#include "engine/store/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// SQLite may keep a write-ahead log and shared-memory file beside the database, so both go too and
// no earlier run's rows come back. Removing an absent file is not an error.
std::string freshPath(const char* name) {
  auto p = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove(p);
  std::filesystem::remove(p.string() + "-wal");
  std::filesystem::remove(p.string() + "-shm");
  return p.string();
}

void BM_StoreWriteInt(benchmark::State& state) {
  engine::PreferenceStore store(freshPath("parking-bench-write.sqlite"));
  int i = 0;
  // The value changes on each pass, so no write repeats the number already stored.
  for (auto _ : state) store.setInt("111STAR", ++i);
}
BENCHMARK(BM_StoreWriteInt)->Unit(benchmark::kMicrosecond);

void BM_StoreReadInt(benchmark::State& state) {
  engine::PreferenceStore store(freshPath("parking-bench-read.sqlite"));
  // Fills 15 keys, among them the one read below (m = 2, s = 3), so the timed lookup finds a row.
  for (int m = 1; m <= 3; ++m)
    for (int s = 1; s <= 5; ++s) store.setInt(std::to_string(m) + "SubMode" + std::to_string(s) + "UnlockLevel", 10);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("2SubMode3UnlockLevel"));
}
BENCHMARK(BM_StoreReadInt)->Unit(benchmark::kMicrosecond);

} // namespace
