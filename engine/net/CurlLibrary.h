#pragma once
// libcurl, opened on the first transfer instead of at start-up. The library
// and its TLS, name-lookup and compression stack are about thirty shared
// libraries, and a run that never reaches the network (no feed configured,
// no collector) should neither map them nor pay their start-up.
#include <curl/curl.h>

#include <string>

namespace engine {

/// The few libcurl entry points the HTTP client calls.
struct CurlApi {
  decltype(&::curl_easy_init) easyInit = nullptr;
  decltype(&::curl_easy_setopt) easySetopt = nullptr;
  decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&::curl_easy_strerror) easyStrerror = nullptr;
  decltype(&::curl_slist_append) slistAppend = nullptr;
  decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
  decltype(&::curl_multi_init) multiInit = nullptr;
  decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
  decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
  decltype(&::curl_multi_perform) multiPerform = nullptr;
  decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
  decltype(&::curl_multi_poll) multiPoll = nullptr;
  decltype(&::curl_multi_wakeup) multiWakeup = nullptr;
  decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
};

/// The library of that file name (a name the dynamic loader resolves, or a
/// path), opened and initialised once per name and then kept for the rest of
/// the run. Safe from any thread. nullptr, with the reason in `error`, when it
/// cannot be opened, lacks an entry point or does not initialise.
const CurlApi* openCurl(const std::string& library, std::string& error);

/// True once a library of that name was opened in this process (by us or anyone).
bool curlLoaded(const std::string& library);

} // namespace engine
