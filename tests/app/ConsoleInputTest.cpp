// Console input a script or a hostile user may type: numbers that are not
// finite or do not fit, open quotes, and a script path that is not a file.
#include "app/Console.h"
#include "app/GameSetup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/store/PreferenceStore.h"
#include "tests/app/RunProgram.h"
#include "tests/store/StoreFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Feeds lines to a console in the same process and checks the answer text, the returned flag and
// the state left behind, so a refused line must also leave frames, operations and preferences
// untouched. The script tests start the real program instead and judge it by exit code and output.
// The callbacks given to the registry capture nothing, so they reach the current test through this
// type's static members: `live` is the component the registered class finds, and `calls` collects
// the arguments of operations that ran.
struct Probe : engine::Behaviour {
  static inline Probe* live = nullptr;
  static inline std::vector<int> calls;
};

struct ConsoleInput : ::testing::Test {
  engine::Engine e;
  int frames = 0;
  // Counts the frames the console itself asks for. The callback steps `e`, so `e` and `frames` are
  // declared before the console and outlive it.
  app::Console console{e, [this] {
                         ++frames;
                         e.step(app::Console::kFrame);
                       }};

  void SetUp() override {
    auto& reg = engine::Registry::instance();
    reg.addClass("ConsoleProbe", [](engine::Engine&) -> engine::Behaviour* { return Probe::live; });
    reg.addOperation("ConsoleProbe", "Pick", [](engine::Behaviour&, int v) { Probe::calls.push_back(v); }, true);
    // The value holds a line break, an escape byte and the UTF-8 bytes of U+202E (right-to-left
    // override), each of which could garble a terminal or split an answer.
    reg.addMember("ConsoleProbe", "Text", [](engine::Engine&) -> std::optional<std::string> {
      return std::string("line one\nline two \x1b[2J\xe2\x80\xae");
    });
    // Building the scene sets `live`, so the scene must be loaded before a line names
    // ConsoleProbe.
    e.registerScene("t", [](engine::Engine& eng) { Probe::live = &eng.createObject("P").addComponent<Probe>(); });
    e.loadSceneNow("t");
    // `calls` is static and would otherwise carry arguments over from an earlier test.
    Probe::calls.clear();
    app::addCoreCommands(console);
  }
  // The engine that owns the probe goes away with the fixture, and the registered lookup must not
  // hand out a dangling pointer after that.
  void TearDown() override { Probe::live = nullptr; }

  // Returns what the console printed; pass `ok` when the test also needs to know whether the line
  // was accepted.
  std::string run(const std::string& line, bool* ok = nullptr) {
    std::ostringstream out;
    const bool r = console.execute(line, out);
    if (ok) *ok = r;
    return out.str();
  }
};

TEST_F(ConsoleInput, NumbersThatAreNotFiniteOrDoNotFitAreErrorsAndRunNothing) {
  // Whole numbers are refused in any other spelling, even when the value is whole (1e3, 2.0).
  // 4294967298 is 2^32 + 2, which would pass as 2 if cut to 32 bits; 2147483648 is one more than
  // an int holds; 1e39 is finite as a double but too large for a float.
  for (const char* line : {"seconds nan", "seconds inf", "seconds -inf", "seconds 1e19", "seconds 1e300",
                           "seconds -1", "frames -1", "frames 1e3", "frames 99999999999999999999", "frames 2.5",
                           "op ConsoleProbe.Pick 4294967298", "op ConsoleProbe.Pick 2.0", "op ConsoleProbe.Pick nan",
                           "pref set int Level 2147483648", "pref set int Level 1e3", "pref set float Best nan",
                           "pref set float Best inf", "pref set float Best 1e39"}) {
    bool ok = true;
    const std::string answer = run(line, &ok);
    EXPECT_FALSE(ok) << line;
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test.
    EXPECT_EQ(answer.rfind("error: ", 0), 0u) << line << " answered " << answer;
  }
  // Checked after the whole loop: one line that ran in spite of its error would leave its trace
  // here.
  EXPECT_EQ(frames, 0);
  EXPECT_TRUE(Probe::calls.empty());
  EXPECT_EQ(e.prefs().getInt("Level"), 0);
  EXPECT_EQ(e.prefs().getFloat("Best"), 0.0f);
}

TEST_F(ConsoleInput, GoodNumbersStillRun) {
  run("seconds 0.5");
  // Half a second at 60 frames a second is 30 frames; the count is never reset, so three more make
  // 33.
  EXPECT_EQ(frames, 30);
  run("frames 3");
  EXPECT_EQ(frames, 33);
  // The lowest int is still accepted, so the range check must not refuse it by negating or by
  // measuring its size without the sign.
  EXPECT_EQ(run("op ConsoleProbe.Pick -2147483648"), "ok\n");
  EXPECT_EQ(Probe::calls, std::vector<int>{INT32_MIN});
  // A float preference takes an exponent, unlike an int one: 1.5e3 is stored as 1500.
  run("pref set float Best 1.5e3");
  EXPECT_EQ(e.prefs().getFloat("Best"), 1500.0f);
}

TEST_F(ConsoleInput, AnOpenQuoteIsAnErrorAndWritesNothing) {
  bool ok = true;
  EXPECT_EQ(run("pref set string Name \"unterminated", &ok), "error: unterminated quote\n");
  EXPECT_FALSE(ok);
  EXPECT_EQ(e.prefs().getString("Name"), "");
  // The quotes keep the space inside one value, and the text from # on is not part of the command.
  run("pref set string Name \"two words\" # a comment");
  EXPECT_EQ(e.prefs().getString("Name"), "two words");
  EXPECT_EQ(run("pref string Name"), "Name=\"two words\"\n");
}

using PrefSet = store_test::StoreDir;

// The file is created first, by a store that closes at the end of its block, so what fails later
// is the write and not the first opening. Permission bits do not hold back root, hence the drop in
// privileges, which comes after the folder is changed and lasts to the end of the test.
TEST_F(PrefSet, AWriteThatDoesNotReachTheFileAnswersAnError) {
  { engine::PreferenceStore(path).setInt("Level", 2); }
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                           fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec);
  store_test::Unprivileged asNobody;
  engine::Engine e;
  e.setPrefs(std::make_unique<engine::PreferenceStore>(path));
  app::Console console{e, [&e] { e.step(app::Console::kFrame); }};
  app::addCoreCommands(console);
  std::ostringstream out;
  EXPECT_FALSE(console.execute("pref set int Level 3", out));
  EXPECT_EQ(out.str().rfind("error: writing Level failed: kept in memory: ", 0), 0u) << out.str();
  out.str("");
  console.execute("pref int Level", out);
  EXPECT_EQ(out.str(), "Level=3\n"); // the session goes on with it
}

TEST_F(ConsoleInput, AnswersStayOneLineWhateverTheValueHolds) {
  EXPECT_EQ(run("get ConsoleProbe.Text"), "ConsoleProbe.Text=line one\\nline two \\x1b[2J\\u202e\n");
  // The compiler turns \t into a real tab, so the console receives the tab itself; only the
  // printed answer spells it as a backslash and a t.
  run("pref set string Name \"tab\there\"");
  EXPECT_EQ(e.prefs().getString("Name"), "tab\there"); // stored as it came
  EXPECT_EQ(run("pref string Name"), "Name=\"tab\\there\"\n");
}

using app_test::runProgram;

// The process id in the folder's name keeps runs at the same time apart. The good script shows
// that exit code 1 comes from the path and not from --exec itself.
TEST(ScriptFile, AFolderOrAMissingFileIsAnErrorWithExitCodeOne) {
  const fs::path dir = fs::temp_directory_path() / ("parking-exec-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  EXPECT_EQ(runProgram({"--exec", dir.string()}), 1);
  EXPECT_EQ(runProgram({"--exec", (dir / "missing.script").string()}), 1);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // program starts.
  std::ofstream(dir / "good.script") << "scene\n";
  EXPECT_EQ(runProgram({"--exec", (dir / "good.script").string()}), 0);
  fs::remove_all(dir);
}

// A script whose line never ends (a device, a runaway generator) stops with
// an error instead of growing without bound.
TEST(ScriptFile, ALineLongerThanTheLimitStopsTheScriptWithAnError) {
  const fs::path dir = fs::temp_directory_path() / ("parking-long-line-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "long.script") << "scene\n" << std::string(app::Console::kLongestLine + 1, 'x') << "\nscene\n";
  const struct {
    std::string script;
    const char* answer;
  } cases[] = {{"/dev/zero", "error: line 1 is longer than 65536 bytes"},
               {(dir / "long.script").string(), "scene=ChooseMode\nerror: line 2 is longer than 65536 bytes"}};
  for (const auto& c : cases) {
    const std::string out = (dir / "out.txt").string();
    // runProgram drops standard error, so the message has to arrive on standard output to be found
    // in this file.
    EXPECT_EQ(runProgram({"--exec", c.script}, out), 1) << c.script;
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.rfind(c.answer, 0), 0u) << c.script << " answered " << text.substr(0, 200);
  }
  fs::remove_all(dir);
}

// Words a command does not take, and operation arguments outside what the
// operation means, are errors: nothing runs and nothing is stored.
TEST(ConsoleWords, ExtraWordsAndArgumentsOutOfRangeAreErrors) {
  // Uses the game's real menu scene, since the ranges under test belong to its own operations.
  engine::Engine e;
  app::registerGame(e);
  e.loadSceneNow("ChooseMode");
  e.step(app::Console::kFrame);
  app::Console console{e, [&e] { e.step(app::Console::kFrame); }};
  app::addCoreCommands(console);
  for (const char* line : {"scene ChooseMode", "timescale 5", "op ChooseMode.ChangeController 7",
                           "op ChooseMode.ChangeController -1", "op ChooseMode.ModeSelect 4",
                           "op ChooseMode.SubModeClick 0", "op ChooseMode.SelectLevel 11"}) {
    std::ostringstream out;
    EXPECT_FALSE(console.execute(line, out)) << line << " answered " << out.str();
    EXPECT_EQ(out.str().rfind("error: ", 0), 0u) << line << " answered " << out.str();
  }
  EXPECT_EQ(e.prefs().getInt("Controller"), 0);
  EXPECT_EQ(e.prefs().getInt("Mode"), 0);
  EXPECT_EQ(e.time().timeScale(), 1.0f);
  // An argument in range goes through the same operation and is stored, so the refusals of 7 and
  // -1 above were about the value.
  std::ostringstream out;
  EXPECT_TRUE(console.execute("op ChooseMode.ChangeController 2", out)) << out.str();
  EXPECT_EQ(e.prefs().getInt("Controller"), 2);
}

} // namespace
