/*
 * Checks when the batch sink posts analytics events to a real local server, and in what JSON form.
 * Events logged on the service reach the sink, which holds them until the batch is full, its time
 * has passed or flush is called. Time is the simulated time given to engine.step, while the HTTP
 * exchange runs in real time, so each test ends with settle before it reads the server's requests.
 */
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "services/AnalyticsService.h"
#include "services/HttpBatchSink.h"
#include "tests/net/TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using testing_http::Route;

// The server is declared before the engine, so the engine and its client are destroyed first. The
// two pointers refer to systems the engine owns.
struct AnalyticsSink : ::testing::Test {
  testing_http::TestHttpServer server;
  engine::Engine engine;
  engine::HttpClient* http = &engine.addSystem(std::make_unique<engine::HttpClient>());
  services::AnalyticsService* analytics = &engine.addSystem(std::make_unique<services::AnalyticsService>());

  void addSink(int batch, double seconds) {
    analytics->addSink(std::make_unique<services::HttpBatchSink>(*http, server.url("/collect"), batch, seconds));
  }
  // The first step lets the sink hand over what is due. After that, each turn sleeps a real
  // millisecond so the answer can arrive, and gives up after 2000 turns.
  void settle() {
    engine.step(1.0 / 60.0);
    for (int i = 0; i < 2000 && http->pendingCount() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      engine.step(1.0 / 60.0);
    }
  }
};

TEST_F(AnalyticsSink, PostsFullBatchesAsJsonArrays) {
  server.route("/collect", Route::answer(204, ""));
  // With 1000 simulated seconds to wait, only the batch size of 2 can trigger the post here.
  addSink(2, 1000.0);
  analytics->logScreen("Home_Screen");
  analytics->logEvent("Win", {{"", "Level_4"}});
  analytics->logEvent("Crashed", {{"", "Level_4"}});
  settle();
  const auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u); // the third event waits for its batch
  EXPECT_EQ(
      reqs[0].body,
      R"([{"event":"screen_visit","params":{"screen_name":"Home_Screen"}},{"event":"Win","params":{"":"Level_4"}}])");
}

TEST_F(AnalyticsSink, APartialBatchGoesAfterItsTimeAndFailuresAreNotRetried) {
  server.route("/collect", Route::answer(500, ""));
  addSink(100, 0.5);
  analytics->logEvent("level7", {{"Clicked", "LevelSelected"}});
  // Sixty steps of 1/60 s pass the 0.5 s limit, though one event is far from filling a batch of
  // 100.
  for (int i = 0; i < 60; ++i) engine.step(1.0 / 60.0); // one second of frames
  settle();
  // Two more seconds leave room for a second post; the single request below shows the 500 was not
  // followed by one.
  for (int i = 0; i < 120; ++i) engine.step(1.0 / 60.0);
  settle();
  const auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].body, R"([{"event":"level7","params":{"Clicked":"LevelSelected"}}])");
  // The service's own record keeps the event although the post failed.
  EXPECT_EQ(analytics->sent().size(), 1u);
}

TEST_F(AnalyticsSink, FlushSendsWhatIsHeldAndNothingWhenEmpty) {
  server.route("/collect", Route::answer(204, ""));
  addSink(100, 1000.0);
  // Nothing is held yet, so this flush must add no request to the one counted below.
  analytics->flush();
  analytics->logScreen("Home_Screen");
  analytics->flush();
  settle();
  const auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].body, R"([{"event":"screen_visit","params":{"screen_name":"Home_Screen"}}])");
}

} // namespace
