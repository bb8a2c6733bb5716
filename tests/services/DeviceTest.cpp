/*
 * Tests the device layer: date parsing, day counting and the fixed reading of Clock, then the
 * opening of links in an outside program. The link tests put a small shell script in the opener's
 * place; it writes down what it received, and the test waits for that file to appear. Clock's
 * fixed reading is shared by the process, so a test that sets it has to clear it again.
 */
#include "engine/device/Clock.h"
#include "engine/device/LinkOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using engine::Clock;
using engine::LocalDateTime;

// The stored form is month first: 04/06/2021 is 6 April. Every field needs its full width and a
// real calendar value, so 02/29 passes in 2020, a leap year, and fails in 2021. Spaces at either
// end, a sign, other separators and missing seconds are refused too.
TEST(Clock, ParsesTheStoredDateExactly) {
  const auto t = Clock::parseExact("04/06/2021 10:25:17");
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, (LocalDateTime{2021, 4, 6, 10, 25, 17}));
  EXPECT_EQ(Clock::parseExact("02/29/2020 23:59:59"), (LocalDateTime{2020, 2, 29, 23, 59, 59}));
  for (const char* bad :
       {"4/06/2021 10:25:17", "04/6/2021 10:25:17", "04/06/21 10:25:17", "13/06/2021 10:25:17", "00/06/2021 10:25:17",
        "02/30/2021 10:25:17", "02/29/2021 10:25:17", "04/06/2021 24:00:00", "04/06/2021 10:60:00",
        "04/06/2021 10:25:60", " 04/06/2021 10:25:17", "04/06/2021 10:25:17 ", "04-06-2021 10:25:17",
        "04/06/2021T10:25:17", "+4/06/2021 10:25:17", "04/06/2021 10:25", "", "06.04.2021 10:25:17"}) {
    EXPECT_FALSE(Clock::parseExact(bad)) << bad;
  }
  EXPECT_EQ(Clock::parseIso("2021-04-11T10:25:16"), (LocalDateTime{2021, 4, 11, 10, 25, 16}));
  EXPECT_FALSE(Clock::parseIso("2021-04-11 10:25:16"));
  EXPECT_FALSE(Clock::parseIso("2021-4-11T10:25:16"));
}

// The difference is taken in seconds and cut to days. From 6 April 10:25:17 to 11 April 10:25:16
// is one second short of five days, giving 4. Backwards, 1 April 12:00 lies 4 days and some 22
// hours earlier, giving -4 and not -5. The 1096 is three years of 365 days plus 29 February 2024.
TEST(Clock, WholeDaysAreTruncatedTowardZero) {
  const LocalDateTime ref{2021, 4, 6, 10, 25, 17};
  struct Case {
    LocalDateTime now;
    long long days;
  };
  const Case cases[] = {
      {{2021, 4, 11, 10, 25, 16}, 4}, {{2021, 4, 11, 10, 25, 17}, 5},  {{2021, 4, 6, 10, 25, 17}, 0},
      {{2021, 4, 1, 12, 0, 0}, -4},   {{2021, 3, 1, 10, 25, 17}, -36}, {{2024, 4, 6, 10, 25, 17}, 1096},
  };
  for (const auto& c : cases) EXPECT_EQ(Clock::wholeDaysBetween(ref, c.now), c.days) << c.now.toIso();
}

// The device's local time now, read apart from Clock.
LocalDateTime deviceNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // std::tm counts years from 1900 and months from 0, hence the two offsets.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

TEST(Clock, AFixedReadingStandsUntilCleared) {
  const LocalDateTime fixed{2021, 4, 11, 10, 25, 17};
  Clock::setFixed(fixed);
  EXPECT_EQ(Clock::now(), fixed);
  Clock::setFixed(std::nullopt);
  // Back on the device clock: between two readings of it taken around.
  const LocalDateTime before = deviceNow();
  // Taken between two device readings, so the check holds even if a second ticks over in the
  // middle.
  const LocalDateTime now = Clock::now();
  const LocalDateTime after = deviceNow();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

// A stand-in opener that writes how many arguments it got and the first one.
struct LinkOpenerTest : ::testing::Test {
  std::filesystem::path dir;
  std::filesystem::path opener;
  std::filesystem::path out;
  void SetUp() override {
    // The process id and test name keep runs at the same time out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("parking-link-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    opener = dir / "fake-opener";
    out = dir / "args.txt";
    // The script writes to a temporary file and renames it at the end, so the output file is
    // complete as soon as it exists. waitForArgs relies on that, since it polls for existence
    // alone.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" > \"$0.tmp\"\nprintf '%s' \"$1\" >> \"$0.tmp\"\n"
                             "mv \"$0.tmp\" \""
                          << out.string() << "\"\n";
    // The stream creates a plain file; without the execute bit it could not be started.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Waits up to about ten seconds (1000 turns of 10 ms). If the file never appears the result is
  // an empty string, which fails the caller's comparison.
  std::string waitForArgs() {
    for (int i = 0; i < 1000 && !std::filesystem::exists(out); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(LinkOpenerTest, PassesShellMetacharactersThroughAsOneArgument) {
  engine::LinkOpener links(opener.string(), {"http", "https", "market"});
  // If a shell ever read this address, the $(touch ...) part would create the file "pwned", and
  // the space, quotes or semicolon would split or change the argument. An argument count of 1 and
  // an identical text rule that out.
  const std::string address =
      "https://example.com/a b?x=1&y=$(touch " + (dir / "pwned").string() + ");`id`|cat>x;'\"*\\";
  ASSERT_TRUE(links.open(address));
  EXPECT_EQ(waitForArgs(), "1\n" + address);
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST_F(LinkOpenerTest, RefusesOtherSchemesWithoutStartingTheOpener) {
  engine::LinkOpener links(opener.string(), {"http", "https", "market"});
  // Besides schemes off the list, this covers an empty scheme, one beginning with a dash, and an
  // allowed scheme followed by a line break.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "JavaScript:alert(1)", "intent://x#Intent;end",
                          "data:text/html,hi", "", "no scheme at all", ":x", "-https://x", "https://x\n-rf"}) {
    EXPECT_FALSE(links.open(bad)) << bad;
  }
  EXPECT_TRUE(links.opened().empty());
  // The same opener then takes an allowed link, so the refusals above were not due to a broken
  // script.
  EXPECT_TRUE(links.open("market://details?id=com.example"));
  EXPECT_EQ(waitForArgs(), "1\nmarket://details?id=com.example");
  // The scheme comes back in lower case, so the list needs lower-case entries only.
  EXPECT_EQ(engine::LinkOpener::schemeOf("HTTPS://Example.com"), "https");
}

TEST_F(LinkOpenerTest, TheOpenerInheritsNoDescriptorOfTheGame) {
  // No close-on-exec, as a careless library might leave one; high, clear of the shell's own (dash reads its script on
  // 10).
  const int low = ::open("/dev/null", O_RDONLY);
  // Descriptors 0 to 2 are the standard streams; a lower number would mean one of them was closed.
  ASSERT_GE(low, 3);
  // F_DUPFD returns the lowest free descriptor from 100 up and leaves close-on-exec off on the
  // copy, which is the state under test.
  const int fd = ::fcntl(low, F_DUPFD, 100);
  ::close(low);
  ASSERT_GE(fd, 100);
  // Truncating keeps the file's mode, so the script stays executable. It looks up the descriptor
  // number in its own /proc entry and reports whether it is open.
  std::ofstream(opener, std::ios::trunc) << "#!/bin/sh\nif [ -e /proc/$$/fd/" << fd
                                         << " ]; then r=leaked; else r=closed; fi\nprintf '%s' \"$r\" > \"$0.tmp\"\n"
                                         << "mv \"$0.tmp\" \"" << out.string() << "\"\n";
  engine::LinkOpener links(opener.string(), {"https"});
  ASSERT_TRUE(links.open("https://example.com"));
  EXPECT_EQ(waitForArgs(), "closed");
  ::close(fd);
}

// With an empty program path, open starts nothing but still succeeds and records the address,
// which lets other tests read the links back.
TEST(LinkOpener, WithoutAnOpenerOnlyRecords) {
  engine::LinkOpener links("", {"https"});
  EXPECT_TRUE(links.open("https://example.com"));
  EXPECT_EQ(links.opened(), std::vector<std::string>{"https://example.com"});
}

TEST(LinkOpener, AMissingOpenerIsAFailureNotACrash) {
  engine::LinkOpener links("/nonexistent/opener-program", {"https"});
  EXPECT_FALSE(links.open("https://example.com"));
}

} // namespace
