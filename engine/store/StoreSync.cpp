#include "engine/store/StoreSync.h"

namespace engine::store {

// SQLite's own sync put the commit on disk.
void committed(const std::string&) {}

} // namespace engine::store
