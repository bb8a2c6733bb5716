#include "engine/store/StoreFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::store {
namespace {

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Renames from -> to unless `to` exists; false with errno set otherwise.
bool renameNoReplace(const std::string& from, const std::string& to) {
  // A hard link fails when the name is taken, so nothing is ever overwritten.
  if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 || errno == ENOENT;
  if (errno == EEXIST) return false;
  // File systems without hard links: check, then rename (a narrow race, but no worse than before).
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

PathCheck checkPath(const std::string& path) {
  PathCheck r;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // A file where a folder should be: the folder cannot be made yet, which
    // is worth trying again later, as for any missing folder.
    if (errno == ENOENT || errno == ENOTDIR) return r;
    r.kind = PathCheck::Kind::Unreadable;
    r.why = std::strerror(errno);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.kind = PathCheck::Kind::NotRegular;
    r.why = "it is " + kindOf(st.st_mode);
    return r;
  }
  if (st.st_size == 0) {
    r.kind = PathCheck::Kind::Empty;
    return r;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    r.kind = PathCheck::Kind::Unreadable;
    r.why = std::strerror(errno);
    return r;
  }
  unsigned char header[100] = {};
  const ssize_t n = ::pread(fd, header, sizeof header, 0);
  ::close(fd);
  static constexpr char kMagic[] = "SQLite format 3"; // and its terminating zero
  const bool magic = n >= static_cast<ssize_t>(sizeof kMagic) && std::memcmp(header, kMagic, sizeof kMagic) == 0;
  if (magic && n < 100) {
    r.kind = PathCheck::Kind::Truncated;
    r.why = "it is cut short (" + std::to_string(n) + " bytes)";
    return r;
  }
  if (!magic) {
    r.kind = PathCheck::Kind::NotDatabase;
    r.why = "it is not an SQLite database";
    return r;
  }
  r.kind = PathCheck::Kind::Database;
  // Big-endian at offset 68.
  r.applicationId = static_cast<std::int32_t>((std::uint32_t{header[68]} << 24) | (std::uint32_t{header[69]} << 16) |
                                              (std::uint32_t{header[70]} << 8) | std::uint32_t{header[71]});
  return r;
}

std::string moveAside(const std::string& path, std::string& why) {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string base = path + ".corrupt-" + std::to_string(stamp);
  for (int n = 1; n <= 1000; ++n) {
    std::string to = n == 1 ? base : base + "-" + std::to_string(n);
    // The journal files move with the store, so their names must be free too.
    struct stat st {};
    if (::lstat((to + "-wal").c_str(), &st) == 0 || ::lstat((to + "-shm").c_str(), &st) == 0) continue;
    if (!renameNoReplace(path, to)) {
      if (errno == EEXIST) continue;
      why = std::strerror(errno);
      return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) renameNoReplace(path + suffix, to + suffix);
    return to;
  }
  why = "every moved-aside name is taken";
  return {};
}

} // namespace engine::store
