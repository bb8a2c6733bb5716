/*
 * Opens a shared library at run time, copies the addresses of the libcurl functions into a table
 * and runs its global initialisation, so callers go through that table instead of linked symbols.
 * The outcome, good or bad, is remembered per library name under one mutex: a second request for a
 * name returns the first table or the first error without trying again. The separate query asks
 * the loader alone and leaves that memory untouched.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct Loaded {
  std::unique_ptr<CurlApi> api; // null when the library failed
  std::string error;
};

// Reads an entry point into a typed function pointer (a copy, not a cast:
// object and function pointers do not convert in portable C++).
template <class F>
bool entry(void* lib, const char* name, F& out, std::string& missing) {
  void* sym = dlsym(lib, name);
  if (!sym) {
    missing = name;
    return false;
  }
  static_assert(sizeof(F) == sizeof(sym));
  std::memcpy(&out, &sym, sizeof out);
  return true;
}

Loaded load(const std::string& library) {
  Loaded r;
  void* lib = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    r.error = "cannot load the network library " + library + (why ? std::string(": ") + why : std::string());
    return r;
  }
  auto api = std::make_unique<CurlApi>();
  decltype(&::curl_global_init) globalInit = nullptr;
  std::string missing;
  // The chain stops at the first entry point not found, so missing holds that one name.
  const bool complete =
      entry(lib, "curl_global_init", globalInit, missing) && entry(lib, "curl_easy_init", api->easyInit, missing) &&
      entry(lib, "curl_easy_setopt", api->easySetopt, missing) &&
      entry(lib, "curl_easy_getinfo", api->easyGetinfo, missing) &&
      entry(lib, "curl_easy_cleanup", api->easyCleanup, missing) &&
      entry(lib, "curl_easy_strerror", api->easyStrerror, missing) &&
      entry(lib, "curl_slist_append", api->slistAppend, missing) &&
      entry(lib, "curl_slist_free_all", api->slistFreeAll, missing) &&
      entry(lib, "curl_multi_init", api->multiInit, missing) &&
      entry(lib, "curl_multi_add_handle", api->multiAddHandle, missing) &&
      entry(lib, "curl_multi_remove_handle", api->multiRemoveHandle, missing) &&
      entry(lib, "curl_multi_perform", api->multiPerform, missing) &&
      entry(lib, "curl_multi_info_read", api->multiInfoRead, missing) &&
      entry(lib, "curl_multi_poll", api->multiPoll, missing) &&
      entry(lib, "curl_multi_wakeup", api->multiWakeup, missing) &&
      entry(lib, "curl_multi_cleanup", api->multiCleanup, missing);
  // Closing the library would leave the table's pointers dangling, so a failure returns no table
  // at all.
  const auto fail = [&](const std::string& why) {
    dlclose(lib);
    return Loaded{nullptr, "the network library " + library + " " + why};
  };
  // Too old a libcurl (curl_multi_poll and curl_multi_wakeup came in 7.66-7.68).
  if (!complete) return fail("has no " + missing);
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return fail("did not initialise");
  // Kept open for the rest of the run: transfers may be made at any time.
  r.api = std::move(api);
  return r;
}

std::mutex& loadMutex() {
  static std::mutex m;
  return m;
}

} // namespace

// The lock is held through the load, so of two threads asking at once the second waits and shares
// the first one's initialisation. Entries are never removed, so the returned pointer stays good
// while other names are added.
const CurlApi* openCurl(const std::string& library, std::string& error) {
  static std::map<std::string, Loaded> loaded;
  std::lock_guard lock(loadMutex());
  auto it = loaded.find(library);
  if (it == loaded.end()) it = loaded.emplace(library, load(library)).first;
  error = it->second.error;
  return it->second.api.get();
}

// RTLD_NOLOAD finds a library already mapped without loading one; a hit still takes a reference,
// which the dlclose gives back.
bool curlLoaded(const std::string& library) {
  void* lib = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!lib) return false;
  dlclose(lib);
  return true;
}

} // namespace engine
