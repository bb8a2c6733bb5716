#include "engine/store/StoreSync.h"

#include <emscripten.h>

// The page's script copies the files to IndexedDB in one transaction, so a
// tab closed at any moment leaves either the copy before or the one after.
EM_JS(void, syncStoreInPage, (const char* path), {
  if (Module.parkingSyncStore) Module.parkingSyncStore(UTF8ToString(path));
})

namespace engine::store {

void committed(const std::string& path) { syncStoreInPage(path.c_str()); }

} // namespace engine::store
