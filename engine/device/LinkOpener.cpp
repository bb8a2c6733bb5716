/*
 * Checks an address's scheme against a lower-cased allow list, then hands the address on: to a new
 * tab in a page build, to a spawned child process elsewhere. open() records each accepted address
 * and keeps the child's pid. reap(), run each frame and from the destructor, drops the pids of
 * finished children without waiting for the rest.
 */
#include "engine/device/LinkOpener.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A page's opener is the browser: a new tab, which cannot reach back into the game.
EM_JS(void, openInNewTab, (const char* address), { window.open(UTF8ToString(address), '_blank', 'noopener'); })
#else
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace engine {

LinkOpener::LinkOpener(std::string program, std::vector<std::string> schemes)
    : m_program(std::move(program)), m_schemes(std::move(schemes)) {
  // schemeOf() returns lower case, so the list must be lower case too for the plain comparison in
  // open() to match.
  for (auto& s : m_schemes)
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

LinkOpener::~LinkOpener() { reap(); }

std::string LinkOpener::schemeOf(std::string_view address) {
  // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
  const size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  if (!std::isalpha(static_cast<unsigned char>(address[0]))) return {};
  std::string scheme;
  // Everything before the first colon must fit: "HTTPS:x" gives "https", while "a/b:c" stops at
  // the slash and gives "".
  for (size_t i = 0; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(address[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(c));
  }
  return scheme;
}

bool LinkOpener::open(const std::string& address) {
  const std::string scheme = schemeOf(address);
  // The empty test refuses an address without a scheme even if the list holds an empty entry.
  if (std::find(m_schemes.begin(), m_schemes.end(), scheme) == m_schemes.end() || scheme.empty()) {
    logWarn("link: refused an address with scheme \"{}\"", scheme);
    return false;
  }
  // Control characters have no place in an address and would garble the log and the opener.
  if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
    logWarn("link: refused an address with control characters");
    return false;
  }
  m_opened.push_back(address);
  if (m_program.empty()) {
    logInfo("link: {} (no opener in this run)", address);
    return true;
  }
#ifdef __EMSCRIPTEN__
  openInNewTab(address.c_str());
  logInfo("link: opening {}", address);
  return true;
#else
  // argv needs writable char pointers, hence the copies, which must outlive the spawn call.
  std::string program = m_program;
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  // The browser may outlive the game: it must not hold our store, sockets or log open.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    logWarn("link: cannot start {}: {}", m_program, std::strerror(rc));
    return false;
  }
  m_children.push_back(pid);
  logInfo("link: opening {}", address);
  return true;
#endif
}

void LinkOpener::reap() {
#ifndef __EMSCRIPTEN__
  std::erase_if(m_children, [](pid_t pid) {
    int status = 0;
    // WNOHANG gives 0 while the child still runs, so its pid stays; a pid, or -1 on error, removes
    // the entry.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
#endif
}

} // namespace engine
