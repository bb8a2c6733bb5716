#pragma once
// Where the file system is only a working copy (a page: the files live in
// memory and last in the browser's IndexedDB), each commit of a store file
// is copied on to the lasting storage. Elsewhere a commit is already on disk
// and this does nothing.
#include <string>

namespace engine::store {

/// Called after every commit to the store file at path.
void committed(const std::string& path);

} // namespace engine::store
