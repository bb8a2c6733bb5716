// The command line: insets that are not four finite pixel counts, or that
// leave no window, are refused with a reason, and the program exits with 2.
#include "app/Options.h"
#include "tests/app/RunProgram.h"

#include <gtest/gtest.h>

namespace {

// Checks the option parser directly for accepted values and error texts, then runs the real
// program to see that a refusal becomes exit code 2. This helper takes the arguments by value so
// that tests can pass braced lists; an empty result means refused, with the reason in `error`.
std::optional<app::Options> parsed(std::vector<std::string> args, std::string& error) {
  return app::parseOptions(args, error);
}

TEST(Options, SafeAreaTakesFourFinitePixelInsetsThatLeaveAWindow) {
  struct Good {
    const char* text;
    std::array<float, 4> insets;
  };
  // A plus sign and an exponent are valid spellings: 3e1 is 30 pixels.
  const Good good[] = {{"0,0,0,0", {0, 0, 0, 0}}, {"44,0,44,21", {44, 0, 44, 21}}, {"1.5,+2,3e1,0", {1.5f, 2, 30, 0}}};
  for (const auto& g : good) {
    std::string error;
    const auto o = parsed({"--safe-area", g.text}, error);
    ASSERT_TRUE(o) << g.text << ": " << error;
    ASSERT_TRUE(o->safeArea) << g.text;
    EXPECT_EQ(*o->safeArea, g.insets) << g.text;
  }
  std::string error;
  ASSERT_TRUE(parsed({}, error));
  // Without the option the insets stay unset, which differs from an explicit 0,0,0,0.
  EXPECT_FALSE(parsed({}, error)->safeArea);

  for (const char* bad : {"nan,0,0,0", "0,inf,0,0", "0,0,-inf,0", "0,0,0,1e39", "-1,0,0,0", "1,2,3", "1,2,3,4,5",
                          "1,,3,4", "a,b,c,d", "", "600,0,432,0", "0,300,0,300", "1e5,0,0,0"}) {
    // The string is reused, so a reason left by the previous value could otherwise satisfy the
    // check below.
    error.clear();
    EXPECT_FALSE(parsed({"--safe-area", bad}, error)) << bad;
    EXPECT_EQ(error.rfind("--safe-area ", 0), 0u) << bad << ": " << error;
  }
  // The room left is reckoned with the window's size, whichever comes first.
  EXPECT_TRUE(parsed({"--safe-area", "600,0,432,0", "--size", "1280x720"}, error)) << error;
  // 400 + 400 uses up all 800 pixels of width. In the accepted case above, 600 + 432 leaves 248 of
  // 1280.
  EXPECT_FALSE(parsed({"--size", "800x600", "--safe-area", "400,0,400,0"}, error));
}

TEST(Options, NonsenseValuesAreRefusedWithAReason) {
  // 4097 is refused here while 4096 passes below, which pins the upper limit to the pixel.
  const std::vector<std::vector<std::string>> bad = {
      {"--size", "16384x16384"}, {"--size", "4097x600"}, {"--size", "600x4097"}, {"--size", "63x600"},
      {"--exec", ""},            {"--scene", ""},        {"--prefs", ""},         {"--config", ""},
      {"--screenshot", ""},      {"--clock", ""}};
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(parsed(args, error)) << args[0] << " " << args[1];
    // The reason must name the option at fault.
    EXPECT_NE(error.find(args[0]), std::string::npos) << error;
  }
  std::string error;
  EXPECT_TRUE(parsed({"--size", "4096x2160"}, error)) << error;
  EXPECT_EQ(app_test::runProgram({"--exec", ""}), 2);
  EXPECT_EQ(app_test::runProgram({"--scene", ""}), 2);
}

TEST(Options, TheProgramRefusesABadSafeAreaWithExitCodeTwo) {
  EXPECT_EQ(app_test::runProgram({"--safe-area", "nan,0,0,0", "--frames", "1"}), 2);
  // The same short run with good insets exits with 0, so the 2 above comes from the insets.
  EXPECT_EQ(app_test::runProgram({"--safe-area", "10,0,10,0", "--frames", "1"}), 0);
}

} // namespace
