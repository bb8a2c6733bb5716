#pragma once
// A file system layer for SQLite that keeps every write in memory (as the
// page cache would) until the file is synced, and at a chosen sync stands for
// the moment the process dies: killed (the page cache reaches the disk), or
// the power cut (the writes not yet synced are lost, torn or half garbage).
// Used in a forked child, which ends there with exit code kCutExit.
namespace power_cut {

enum class Cut {
  None,    // count the syncs only
  Kill,    // every write made so far reaches the file: kill -9 keeps the page cache
  Drop,    // no write since the file's last sync reaches it
  Tear,    // a random part of them does, one of those cut off at a sector
  Garbage, // a random part of them does, one sector of one of them scrambled
};

constexpr int kCutExit = 86;

/// Makes this layer SQLite's default file system; syncs are counted from 0,
/// and at sync number atSync (1 = the first) the process ends as `how` says.
void install(Cut how, int atSync, unsigned seed);
/// Syncs seen since install.
int syncs();

} // namespace power_cut
