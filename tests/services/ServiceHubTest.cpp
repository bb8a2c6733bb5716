/*
 * Launches the game with the fixture's ad, analytics, link and web-server objects and checks what
 * the start-up hub asked of them. A test changes settings or prefsFile before launch(), steps
 * frames so that scene objects run, then reads the recorded calls. Saved preferences serve as a
 * second witness, since a value changed by hand shows whether a start-up write ran again. Tests
 * that count feed requests call runUntilIdle() first.
 */
#include "engine/store/PreferenceStore.h"
#include "services/AdNotificationLog.h"
#include "tests/services/HubFixture.h"

#include <filesystem>
#include <unistd.h>

namespace {

struct ServiceHub : HubFixture {};

TEST_F(ServiceHub, StartSetsUpTheNetworkInOrderWithoutLeakingTheIdentifier) {
  settings.feedUrl = "";
  launch();
  engine->step(1.0 / 60.0);
  // Comparing the whole list pins the order and also fails on a repeated or extra call. Both
  // identifiers may appear only masked: four characters of the user id, two of the eight-character
  // key.
  const std::vector<std::string> expected = {"setClientSideCallbacks(true)",
                                             "advertisingId",
                                             "validateIntegration",
                                             "setUserId(6f1e****-****-****-****-************)",
                                             "setBannerHandlers",
                                             "setInterstitialHandlers",
                                             "setRewardedHandlers",
                                             "init(0b******)"};
  EXPECT_EQ(ads->calls(), expected);
  EXPECT_TRUE(ads->initialised());
  // Every notification of the three groups has a handler.
  const auto& b = ads->banner();
  EXPECT_TRUE(b.loaded && b.loadFailed && b.clicked && b.screenPresented && b.screenDismissed && b.leftApplication);
  const auto& i = ads->interstitial();
  EXPECT_TRUE(i.ready && i.loadFailed && i.showSucceeded && i.showFailed && i.clicked && i.opened && i.closed);
  const auto& r = ads->rewarded();
  EXPECT_TRUE(r.opened && r.closed && r.availabilityChanged && r.started && r.ended && r.rewarded && r.showFailed &&
              r.clicked);
  r.rewarded("coins", 5); // handlers only log
}

TEST_F(ServiceHub, ASecondCopyDestroysItselfAndRepeatsNothing) {
  launch();
  engine->step(1.0 / 60.0);
  GoogleMobileAdsDemoScript* first = GoogleMobileAdsDemoScript::Instance;
  // Start-up writes a fixed date to this key, as the two-launch test below shows, so this word
  // surviving proves that the second copy skipped that write.
  engine->prefs().setString("DateTime", "changed");
  engine->loadScene("Course");
  engine->step(1.0 / 60.0);
  engine->loadScene("Menu");
  engine->step(1.0 / 60.0);
  engine->step(1.0 / 60.0);
  EXPECT_EQ(GoogleMobileAdsDemoScript::Instance, first);
  EXPECT_EQ(engine->prefs().getString("DateTime"), "changed");
  ASSERT_EQ(analytics->sent().size(), 1u);
  EXPECT_EQ(analytics->sent()[0].toJson(), R"({"event":"screen_visit","params":{"screen_name":"Home_Screen"}})");
  int inits = 0;
  // rfind with position 0 is a prefix test whose bool adds 0 or 1: init(0b******) counts,
  // setInterstitialHandlers does not.
  for (const auto& c : ads->calls()) inits += c.rfind("init", 0) == 0;
  EXPECT_EQ(inits, 1);
  runUntilIdle();
  EXPECT_EQ(requestsFor("/feed"), 1);
}

// Two launches on one store: the start values are written once, the reference date every time.
TEST_F(ServiceHub, TheFirstLaunchWritesTheStartValuesOnceAndEveryLaunchTheDate) {
  // The process id keeps parallel runs apart. A leftover file must go, because its saved values
  // would make the first launch here look like a later one.
  const auto file = std::filesystem::temp_directory_path() / ("parking-hub-" + std::to_string(::getpid()) + ".sqlite");
  std::filesystem::remove(file);
  prefsFile = file.string();
  server.route("/feed", testing_http::Route::answer(200, ""));

  launch();
  EXPECT_EQ(engine->prefs().getInt("FirstTimeInstall"), 123456);
  EXPECT_EQ(engine->prefs().getString("DateTime"), "04/06/2021 10:25:17");
  const int startValue = engine->prefs().getInt("2SubMode3UnlockLevel");
  EXPECT_NE(startValue, 0);
  // Progress made in this run, and a date that would keep the promotion shut if it were read as it stands.
  engine->prefs().setInt("2SubMode3UnlockLevel", startValue + 1);
  engine->prefs().setString("DateTime", "01/01/2030 00:00:00");
  engine.reset();

  launch();
  // The start value is 10, so 11 must come back; a repeated first-run write would put it at 10
  // again.
  EXPECT_EQ(engine->prefs().getInt("2SubMode3UnlockLevel"), startValue + 1);
  EXPECT_EQ(engine->prefs().getString("DateTime"), "04/06/2021 10:25:17");
  runUntilIdle();
  EXPECT_EQ(requestsFor("/feed"), 1); // the first launch ran no frame; this one read the fresh date
  engine.reset();
  std::filesystem::remove(file);
}

// launch() alone already sends the Home_Screen visit, hence the first entry. The last argument, 1
// or 0, appears nowhere in the JSON, and an empty parameter name is kept as an empty key.
TEST_F(ServiceHub, EventsCarryOneParameterAndNoValue) {
  launch();
  hub().LogEvent("Win", "", "Level_4", 1);
  hub().LogEvent("level7", "Clicked", "LevelSelected", 0);
  hub().LogScreen("PlayArea");
  std::vector<std::string> json;
  for (const auto& e : analytics->sent()) json.push_back(e.toJson());
  EXPECT_EQ(json, (std::vector<std::string>{R"({"event":"screen_visit","params":{"screen_name":"Home_Screen"}})",
                                            R"({"event":"Win","params":{"":"Level_4"}})",
                                            R"({"event":"level7","params":{"Clicked":"LevelSelected"}})",
                                            R"({"event":"screen_visit","params":{"screen_name":"PlayArea"}})"}));
}

TEST_F(ServiceHub, StoreLinksAndPauseReachTheirServices) {
  launch();
  engine->step(1.0 / 60.0);
  hub().RateUs();
  hub().MoreGames();
  EXPECT_EQ(links->opened(),
            (std::vector<std::string>{"https://store.example/store/apps/details?id=com.example.parking",
                                      "https://store.example/store/apps/developer?id=Example%20Makers"}));
  engine->setApplicationPaused(true);
  engine->setApplicationPaused(false);
  const auto& calls = ads->calls();
  // Guards the size() - 2 below, which would wrap round to a huge index on a shorter list.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "onApplicationPause(true)");
  EXPECT_EQ(calls.back(), "onApplicationPause(false)");
}

} // namespace
