#pragma once
// The real program, as a script runner calls it: headless, its output
// dropped or written to a file; returns its exit code (-1 when it did not exit).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace app_test {

/// Runs the program with "--headless" and these arguments (a "--prefs" among them, or ":memory:"),
/// its standard output going to `output`.
inline int runProgram(const std::vector<std::string>& extra, const std::string& output = "/dev/null") {
  std::vector<std::string> args = {PARKING_PROGRAM, "--headless"};
  bool prefs = false;
  for (const auto& a : extra) prefs = prefs || a == "--prefs";
  if (!prefs) args.insert(args.end(), {"--prefs", ":memory:"});
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace app_test
