#include "app/Console.h"

#include "engine/core/Engine.h"
#include "engine/core/TextEscape.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <istream>
#include <ostream>

namespace app {

Console::Console(engine::Engine& engine, std::function<void()> runFrame)
    : m_engine(engine), m_runFrame(std::move(runFrame)) {}

// A name added twice keeps only the later handler; to build on the earlier one, fetch it with
// handler() first.
void Console::add(const std::string& name, std::string usage, Handler handler) {
  m_commands[name] = Command{std::move(usage), std::move(handler)};
}

Console::Handler Console::handler(const std::string& name) const {
  const auto it = m_commands.find(name);
  return it == m_commands.end() ? Handler{} : it->second.handler;
}

bool Console::execute(const std::string& line, std::ostream& out) {
  std::string splitError;
  const auto words = splitCommandLine(line, &splitError);
  Reply reply;
  if (!splitError.empty()) {
    reply = Reply::fail(splitError);
  } else if (words.empty()) {
    // Blank and comment-only lines succeed silently.
    return true;
  } else if (auto it = m_commands.find(words[0]); it == m_commands.end()) {
    reply = Reply::fail("unknown command " + words[0]);
  } else {
    const Args args(words.begin() + 1, words.end());
    reply = it->second.handler(args);
    // Handlers signal wrong arguments with an error and no lines; the usage text is filled in
    // here.
    if (reply.error && reply.lines.empty()) reply = Reply::fail("usage: " + it->second.usage);
  }
  // One answer, one line: stored texts and feed fields come from outside.
  for (const auto& l : reply.lines) out << engine::escapeForLine(l) << '\n';
  out.flush();
  return !reply.error;
}

int Console::runScriptFile(const std::string& file, std::ostream& out, std::ostream& err) {
  if (file == "-") return runScript(std::cin, out);
  // A folder opens as a stream on Linux and reads as empty: refuse it plainly.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    err << "parking: cannot run " << file << ": it is a folder\n";
    return 1;
  }
  std::ifstream script(file);
  if (!script) {
    err << "parking: cannot read " << file << "\n";
    return 1;
  }
  return runScript(script, out);
}

namespace {

// One line of at most `longest` bytes; false at the end of the input or on a
// longer line (tooLong set), which is never held whole in memory.
bool readLine(std::istream& in, std::string& line, std::size_t longest, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* buf = in.rdbuf();
  for (;;) {
    const int c = buf ? buf->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return !line.empty();
    }
    if (c == '\n') return true;
    if (line.size() == longest) {
      tooLong = true;
      return false;
    }
    line += static_cast<char>(c);
  }
}

} // namespace

int Console::runScript(std::istream& in, std::ostream& out) {
  int code = 0;
  std::string line;
  bool tooLong = false;
  long long number = 0;
  while (!m_engine.quitRequested() && readLine(in, line, kLongestLine, tooLong)) {
    ++number;
    if (!execute(line, out)) code = 1;
  }
  if (tooLong) {
    out << "error: line " << number + 1 << " is longer than " << kLongestLine << " bytes; the script stops there\n";
    out.flush();
    return 1;
  }
  return code;
}

void Console::runFrames(long long n) {
  for (long long i = 0; i < n && !m_engine.quitRequested(); ++i) m_runFrame();
}

// Part of a frame rounds up: 0.51 s is 30.6 frames, so 31 run. The small subtraction stops a
// quotient a hair above 30 from becoming 31.
void Console::runSeconds(double seconds) {
  // Count whole frames so the run is exact at 60 frames a second.
  const auto n = static_cast<long long>(std::ceil(seconds / kFrame - 1e-6));
  runFrames(n);
}

} // namespace app
