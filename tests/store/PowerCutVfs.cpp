/*
 * Layers a SQLite VFS over the "unix" one and plays out a process death at a chosen sync. Files
 * opened as main database, WAL or main journal get an in-memory image shared by the handles of one
 * name; reads and writes work on that image, while a list of pending operations waits to be
 * replayed on the real file. A sync or a close replays the list, and the chosen sync instead lets
 * a part of it through and exits. Other files, locks and shared memory go straight to the real
 * VFS. State is global to the process, so install must run before a database is opened through the
 * layer.
 */
#include "tests/store/PowerCutVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace power_cut {
namespace {

// One write or truncation not yet synced.
struct Op {
  sqlite3_int64 offset = 0;
  std::string bytes; // empty: a truncation to offset
  bool truncate = false;
};

// What the program sees of a file (the page cache) and what is not yet on the disk.
struct Image {
  std::string data;
  std::vector<Op> unsynced;
  // Open Files that point here; the image is dropped when this returns to 0.
  int handles = 0;
};

// SQLite hands back the sqlite3_file pointer it allocated, so base must stay the first member for
// the casts to File to hold.
struct File {
  sqlite3_file base;
  // Points just behind this struct, into the same allocation; see xOpen and szOsFile in install.
  sqlite3_file* real;
  Image* image; // null: passed straight through (temporary files)
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;
// Owns the images by file name. g_names is the way back from an image to its name, so an entry
// must leave both maps together.
std::map<std::string, std::unique_ptr<Image>> g_images;
std::map<Image*, std::string> g_names;
Cut g_how = Cut::None;
// 0 matches no sync, because xSync increments its counter before comparing.
int g_atSync = 0;
int g_syncs = 0;
std::mt19937 g_random;

int applyToDisk(sqlite3_file* real, const Op& op) {
  if (op.truncate) return real->pMethods->xTruncate(real, op.offset);
  return real->pMethods->xWrite(real, op.bytes.data(), static_cast<int>(op.bytes.size()), op.offset);
}

// The moment the process dies: what reaches the disk of every file, then the end.
[[noreturn]] void cutNow(File* any) {
  // Pending writes of every file are at stake, not just those of the one being synced. The _exit
  // at the end skips destructors, so no later xClose can flush what was meant to be lost.
  for (auto& [image, name] : g_names) {
    // A handle of the real file to write through: any open one of this name.
    (void)name;
    std::vector<Op>& ops = image->unsynced;
    if (g_how == Cut::Drop || ops.empty()) continue;
    std::vector<Op> reach;
    if (g_how == Cut::Kill) {
      reach = ops;
    } else {
      // Each operation has an even chance, and the survivors keep their order, so later writes
      // still land over earlier ones.
      for (const Op& op : ops)
        if (g_random() % 2 == 0) reach.push_back(op);
      // At least one operation gets through, which sets these cuts apart from Drop.
      if (reach.empty()) reach.push_back(ops[g_random() % ops.size()]);
      Op& hurt = reach[g_random() % reach.size()];
      // A truncation, or a write of 512 bytes or less, goes through whole even when picked.
      if (!hurt.truncate && hurt.bytes.size() > 512) {
        const size_t sectors = hurt.bytes.size() / 512;
        const size_t at = 512 * (g_random() % sectors);
        // A 4096-byte write has 8 sectors, so at is one of 0, 512 ... 3584. Picking 1536 keeps the
        // first 1536 bytes; picking 0 keeps 512, so that something is still written.
        if (g_how == Cut::Tear) hurt.bytes.resize(at == 0 ? 512 : at);
        else
          for (size_t i = at; i < at + 512 && i < hurt.bytes.size(); ++i) hurt.bytes[i] = static_cast<char>(g_random());
      }
    }
    // Reach the disk through a fresh descriptor of the file.
    sqlite3_file* real = static_cast<sqlite3_file*>(sqlite3_malloc(g_real->szOsFile));
    std::memset(real, 0, static_cast<size_t>(g_real->szOsFile));
    int flags = 0;
    // Without SQLITE_OPEN_CREATE, a file deleted in the meantime is not brought back by its
    // pending writes.
    if (g_real->xOpen(g_real, g_names[image].c_str(), real, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MAIN_DB, &flags) ==
        SQLITE_OK) {
      for (const Op& op : reach) applyToDisk(real, op);
      real->pMethods->xClose(real);
    }
    sqlite3_free(real);
  }
  (void)any;
  ::_exit(kCutExit);
}

int xClose(sqlite3_file* f) {
  File* p = reinterpret_cast<File*>(f);
  if (p->image) {
    // Closing is no sync: what was not synced stays in the page cache, and so
    // reaches the disk as a kill would leave it.
    for (const Op& op : p->image->unsynced) applyToDisk(p->real, op);
    p->image->unsynced.clear();
    if (--p->image->handles == 0) {
      // Copied, because erasing the g_names entry destroys the string that g_images is then
      // searched with.
      const std::string name = g_names[p->image];
      g_names.erase(p->image);
      g_images.erase(name);
    }
  }
  return p->real->pMethods->xClose(p->real);
}

int xRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  File* p = reinterpret_cast<File*>(f);
  if (!p->image) return p->real->pMethods->xRead(p->real, out, n, at);
  const std::string& d = p->image->data;
  // SQLite expects the missing tail of a short read to be zeros. Reading 4096 bytes at 0 from a
  // 100-byte image gives 100 bytes, 3996 zeros and SQLITE_IOERR_SHORT_READ.
  std::memset(out, 0, static_cast<size_t>(n));
  if (at >= static_cast<sqlite3_int64>(d.size())) return SQLITE_IOERR_SHORT_READ;
  const size_t have = std::min(static_cast<size_t>(n), d.size() - static_cast<size_t>(at));
  std::memcpy(out, d.data() + at, have);
  return have < static_cast<size_t>(n) ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

int xWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  File* p = reinterpret_cast<File*>(f);
  if (!p->image) return p->real->pMethods->xWrite(p->real, in, n, at);
  std::string& d = p->image->data;
  // A write past the end fills the gap with zeros: 4096 bytes at 8192 in a 4096-byte image make it
  // 12288 long.
  if (d.size() < static_cast<size_t>(at + n)) d.resize(static_cast<size_t>(at + n));
  std::memcpy(d.data() + at, in, static_cast<size_t>(n));
  p->image->unsynced.push_back({at, std::string(static_cast<const char*>(in), static_cast<size_t>(n)), false});
  return SQLITE_OK;
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  File* p = reinterpret_cast<File*>(f);
  if (!p->image) return p->real->pMethods->xTruncate(p->real, size);
  if (static_cast<sqlite3_int64>(p->image->data.size()) > size) p->image->data.resize(static_cast<size_t>(size));
  p->image->unsynced.push_back({size, {}, true});
  return SQLITE_OK;
}

int xSync(sqlite3_file* f, int flags) {
  File* p = reinterpret_cast<File*>(f);
  if (!p->image) return p->real->pMethods->xSync(p->real, flags);
  // The cut comes before this sync's own writes are applied, so they are among those at risk.
  // Files passed straight through are not counted.
  if (++g_syncs == g_atSync && g_how != Cut::None) cutNow(p);
  // On an error the list stays whole, and the next sync replays it from the start; repeating the
  // operations in order ends in the same content.
  for (const Op& op : p->image->unsynced)
    if (const int rc = applyToDisk(p->real, op); rc != SQLITE_OK) return rc;
  p->image->unsynced.clear();
  // The real disk is the page cache: a child that dies keeps it, so no fsync is needed.
  return SQLITE_OK;
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  File* p = reinterpret_cast<File*>(f);
  // The real file lags behind until a sync, so the size must come from the image.
  if (!p->image) return p->real->pMethods->xFileSize(p->real, size);
  *size = static_cast<sqlite3_int64>(p->image->data.size());
  return SQLITE_OK;
}

// The lambda captures nothing and so converts to a plain C function pointer, its argument types
// deduced from the slot it is assigned to.
#define PASS(name, ...)                                                                                                \
  [](sqlite3_file* f, auto... a) {                                                                                    \
    sqlite3_file* r = reinterpret_cast<File*>(f)->real;                                                               \
    return r->pMethods->name(r, a...);                                                                                 \
  }

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File* p = reinterpret_cast<File*>(f);
  p->real = reinterpret_cast<sqlite3_file*>(p + 1);
  p->image = nullptr;
  const int rc = g_real->xOpen(g_real, name, p->real, flags, outFlags);
  if (rc != SQLITE_OK) {
    // Null methods tell SQLite not to call xClose on a file that failed to open.
    p->base.pMethods = nullptr;
    return rc;
  }
  p->base.pMethods = &g_methods;
  const bool durable = name && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
  if (!durable) return SQLITE_OK;
  auto& image = g_images[name];
  // Only the first open of a name loads the real file; later ones share the image and see writes
  // not yet synced.
  if (!image) {
    image = std::make_unique<Image>();
    sqlite3_int64 size = 0;
    p->real->pMethods->xFileSize(p->real, &size);
    image->data.resize(static_cast<size_t>(size));
    if (size > 0) p->real->pMethods->xRead(p->real, image->data.data(), static_cast<int>(size), 0);
    g_names[image.get()] = name;
  }
  ++image->handles;
  p->image = image.get();
  return SQLITE_OK;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  // A file deleted is gone at once, page cache and all.
  if (auto it = g_images.find(name); it != g_images.end()) {
    // Emptied but not erased, since open handles may still point to the image.
    it->second->data.clear();
    it->second->unsynced.clear();
  }
  return g_real->xDelete(g_real, name, syncDir);
}

} // namespace

void install(Cut how, int atSync, unsigned seed) {
  g_real = sqlite3_vfs_find("unix");
  g_how = how;
  g_atSync = atSync;
  g_syncs = 0;
  g_random.seed(seed);
  g_methods = {};
  g_methods.iVersion = 2; // no memory-mapped reads: every read comes through xRead
  g_methods.xClose = xClose;
  g_methods.xRead = xRead;
  g_methods.xWrite = xWrite;
  g_methods.xTruncate = xTruncate;
  g_methods.xSync = xSync;
  g_methods.xFileSize = xFileSize;
  g_methods.xLock = PASS(xLock);
  g_methods.xUnlock = PASS(xUnlock);
  g_methods.xCheckReservedLock = PASS(xCheckReservedLock);
  g_methods.xFileControl = PASS(xFileControl);
  g_methods.xSectorSize = [](sqlite3_file* f) {
    sqlite3_file* r = reinterpret_cast<File*>(f)->real;
    return r->pMethods->xSectorSize(r);
  };
  g_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
    sqlite3_file* r = reinterpret_cast<File*>(f)->real;
    return r->pMethods->xDeviceCharacteristics(r);
  };
  g_methods.xShmMap = PASS(xShmMap);
  g_methods.xShmLock = PASS(xShmLock);
  g_methods.xShmBarrier = [](sqlite3_file* f) {
    sqlite3_file* r = reinterpret_cast<File*>(f)->real;
    r->pMethods->xShmBarrier(r);
  };
  g_methods.xShmUnmap = PASS(xShmUnmap);
  g_vfs = *g_real;
  g_vfs.zName = "power-cut";
  // SQLite allocates this many bytes per file: room for File and, behind it, the real VFS's own
  // struct.
  g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
  g_vfs.xOpen = xOpen;
  g_vfs.xDelete = xDelete;
  g_vfs.pNext = nullptr;
  sqlite3_vfs_register(&g_vfs, 1);
}

// After a run with Cut::None this is the number of syncs, and so the range 1 to N from which
// atSync can pick a cut.
int syncs() { return g_syncs; }

} // namespace power_cut
