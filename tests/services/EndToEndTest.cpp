// The real program, headless, with --config pointing at a local feed server.
#include "tests/app/RunProgram.h"
#include "tests/image/TestPictures.h"
#include "tests/net/TestHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing_http::Route;

// Each test gets its own directory for config, script, preferences and output, and its own server
// for the feed and poster. SetUp writes the server's address into the config before the program
// starts.
struct EndToEnd : ::testing::Test {
  testing_http::TestHttpServer server;
  fs::path dir;
  // Stays -1 until run has started the program.
  int exitCode = -1;

  void SetUp() override {
    dir = fs::temp_directory_path() / ("parking-e2e-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "config.json") << R"({"feedUrl":")" << server.url("/feed")
                                       << R"(","storeHost":"https://store.example","appId":"com.example.parking"})";
    // The feed is one row of three fields: picture address, promoted link, app name. The spaces,
    // tabs and line break around them must be gone from the values the program prints.
    server.route("/feed",
                 Route::answer(200, server.url("/poster.png") + " ,\tmarket://details?id=other ,\tOther Game\n"));
    server.route("/poster.png", Route::answer(200, testing_pictures::png(48, 32), "image/png"));
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the program on a script; returns what it printed.
  std::string run(const std::string& clock, const std::string& script) {
    // The clock argument sets the time the program believes it is, which decides whether the feed
    // gate is open. Output goes to a file that is read after runProgram returns, and the exit code
    // is kept aside for the test.
    std::ofstream(dir / "run.script") << script;
    const std::string out = (dir / "out.txt").string();
    exitCode = app_test::runProgram({"--prefs", (dir / "prefs.sqlite").string(), "--config",
                                     (dir / "config.json").string(), "--clock", clock, "--exec",
                                     (dir / "run.script").string()},
                                    out);
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// The script first waits for the network, since the fields and the texture are filled by requests.
// It then prints the four fields, taps the poster, asks for the rating page, and lists the links
// opened and events logged.
const char* kScript = "network wait 20\n"
                      "get GoogleMobileAdsDemoScript.texturelinkURL\n"
                      "get GoogleMobileAdsDemoScript.applinkURL\n"
                      "get GoogleMobileAdsDemoScript.marketingAppName\n"
                      "get GoogleMobileAdsDemoScript.marketingTexture\n"
                      "tap posterImage\n"
                      "op GoogleMobileAdsDemoScript.RateUs\n"
                      "links\n"
                      "events\n";

// The poster arrives in the real menu, opens, and a tap on it opens the promoted link and reports it.
TEST_F(EndToEnd, AnOpenGateFetchesTheFeedAndThePoster) {
  // Exactly five days after the reference time of 6 April 2021, 10:25:17, the first second at
  // which the gate is open.
  const std::string got = run("2021-04-11T10:25:17", kScript);
  // The whole output is compared, so order counts: the promoted link from the tap comes before the
  // store link from RateUs, which is built from storeHost and appId in the config.
  EXPECT_EQ(got, "network=idle\n"
                 "GoogleMobileAdsDemoScript.texturelinkURL=\"" +
                     server.url("/poster.png") +
                     "\"\n"
                     "GoogleMobileAdsDemoScript.applinkURL=\"market://details?id=other\"\n"
                     "GoogleMobileAdsDemoScript.marketingAppName=\"Other Game\"\n"
                     "GoogleMobileAdsDemoScript.marketingTexture=48x32\n"
                     "ok\n"
                     "link=market://details?id=other\n"
                     "link=https://store.example/store/apps/details?id=com.example.parking\n"
                     "{\"event\":\"screen_visit\",\"params\":{\"screen_name\":\"Home_Screen\"}}\n"
                     "{\"event\":\"Other Game\",\"params\":{\"OpenLink\":\"Clicked\"}}\n");
  EXPECT_EQ(exitCode, 0);
  // One request for the feed and one for the poster; the tap and the rating link go through the
  // link opener and add none.
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(EndToEnd, AShutGateMakesNoRequest) {
  // One second earlier only four whole days have passed, so the feed is not asked for.
  const std::string got = run("2021-04-11T10:25:16", kScript);
  EXPECT_NE(got.find("GoogleMobileAdsDemoScript.applinkURL=\"\"\n"), std::string::npos) << got;
  EXPECT_NE(got.find("marketingTexture=none\n"), std::string::npos) << got;
  EXPECT_EQ(got.find("OpenLink"), std::string::npos) << got; // the closed poster cannot be clicked
  // Only the promoted link is ruled out, because RateUs in the same script does not depend on the
  // feed.
  EXPECT_EQ(got.find("link=market:"), std::string::npos) << got;
  EXPECT_TRUE(server.requests().empty());
}

} // namespace
