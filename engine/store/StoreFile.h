#pragma once
// What sits at the store's path, looked at before SQLite touches it, and the
// one way a damaged store is moved aside. The store never renames, truncates
// or converts a file it cannot tell is its own.
#include <cstdint>
#include <string>

namespace engine::store {

/// The application id our store files carry in their SQLite header.
constexpr std::int32_t kApplicationId = 0x50524b31; // "PRK1"

struct PathCheck {
  enum class Kind {
    Missing,      // nothing there yet (also when a file stands where a folder of the path should be)
    Empty,        // a regular file of 0 bytes: a store not yet written
    Database,     // a regular file with an SQLite header
    Truncated,    // a regular file under 100 bytes that starts as an SQLite database: a store cut short
    NotDatabase,  // a regular file that is not an SQLite database
    NotRegular,   // a folder, a device, a FIFO, a socket
    Unreadable,   // cannot look at it (permission denied on it or its folder)
  };
  Kind kind = Kind::Missing;
  std::int32_t applicationId = 0; // from the header, for Database
  std::string why;                // for NotDatabase, NotRegular, Unreadable
};

/// Looks at path without opening it for writing (a FIFO is never opened).
PathCheck checkPath(const std::string& path);

/// Moves a damaged store and its journal files aside to
/// "<path>.corrupt-<seconds>" (with "-2", "-3" ... when that name is taken);
/// never overwrites a file. Returns the new name, or "" with why set.
std::string moveAside(const std::string& path, std::string& why);

} // namespace engine::store
