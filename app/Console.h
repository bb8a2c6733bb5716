#pragma once
// The console: one command a line, each answering at most one line (the
// `events` listing answers one line per event). Scripts drive the game with it.
#include "app/CommandLine.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct Reply {
  std::vector<std::string> lines; // what to print; empty: no answer
  bool error = false;
  static Reply none() { return {}; }
  static Reply text(std::string line) { return {{std::move(line)}, false}; }
  static Reply fail(const std::string& why) { return {{"error: " + why}, true}; }
};

class Console {
public:
  using Args = std::vector<std::string>;
  using Handler = std::function<Reply(const Args&)>;

  /// runFrame runs one frame of the game (headless: 1/60 s).
  Console(engine::Engine& engine, std::function<void()> runFrame);

  /// Adds a command; usage is shown for wrong arguments.
  void add(const std::string& name, std::string usage, Handler handler);
  /// The handler of a command, or an empty one (a command that widens another keeps it to pass on to).
  Handler handler(const std::string& name) const;
  /// Runs one line; prints its answer. Returns false if it answered with an error.
  bool execute(const std::string& line, std::ostream& out);
  /// Runs every line; returns 0, or 1 if any command answered with an error.
  /// A line longer than kLongestLine stops the script with an error (a
  /// script read from a device such as /dev/zero never ends a line).
  int runScript(std::istream& in, std::ostream& out);
  /// Runs the script in file ("-": standard input); 1 also when it cannot be
  /// read (missing, a folder, no permission), with the reason on err.
  int runScriptFile(const std::string& file, std::ostream& out, std::ostream& err);

  engine::Engine& engine() { return m_engine; }
  void runFrames(long long n);
  void runSeconds(double seconds);
  /// Frame length the console counts with (the fixed headless frame).
  static constexpr double kFrame = 1.0 / 60.0;
  /// The longest command line, in bytes.
  static constexpr std::size_t kLongestLine = 64 * 1024;

private:
  struct Command {
    std::string usage;
    Handler handler;
  };
  engine::Engine& m_engine;
  std::function<void()> m_runFrame;
  std::map<std::string, Command> m_commands;
};

/// The commands every build has: frames, seconds, scene, load, op, pref, text, active, get, events, timescale.
void addCoreCommands(Console& console);

} // namespace app
