#include "engine/store/StoreSync.h"

#include <emscripten.h>

namespace engine::store {

// The page's script copies the files to IndexedDB in one transaction, so a
// tab closed at any moment leaves either the copy before or the one after.
void committed(const std::string&) {
  EM_ASM({
    if (Module.parkingSyncStore) Module.parkingSyncStore();
  });
}

} // namespace engine::store
