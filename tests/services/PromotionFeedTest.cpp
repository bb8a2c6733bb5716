/*
 * Follows the promotion feed from its raw text to the poster in the menu. The first test checks
 * the splitting on its own; the others launch the hub from HubFixture, let it fetch the feed and
 * then the poster, and look at the stored fields, the picture shown and the requests the server
 * saw. Several tests launch more than once against the same server, so they count requests as a
 * difference and reset the engine between runs.
 */
#include "services/PromotionFeed.h"
#include "engine/render/Texture.h"
#include "tests/image/TestPictures.h"
#include "tests/services/HubFixture.h"

namespace {

using testing_http::Route;

TEST(PromotionFeed, CutsAtCommasAndTrimsEachField) {
  struct Case {
    const char* name;
    std::string text;
    // A field the row does not reach is nullopt, while one that is there but blank is an empty
    // string: "t , l" has no name, ",," has three empty ones.
    std::optional<std::string> texture, link, appName;
    size_t fields;
  };
  const Case cases[] = {
      {"spaces and a line break", " http://h/p.png , market://details?id=a ,  Other Game \r\n", "http://h/p.png",
       "market://details?id=a", "Other Game", 3},
      {"tab-separated row, cells ending with commas", "http://h/p.png,\tmarket://details?id=a,\tOther Game\n",
       "http://h/p.png", "market://details?id=a", "Other Game", 3},
      {"comma in the app name", "t,l,Cars, Trucks and Buses", "t", "l", "Cars", 4},
      {"two fields", "t , l", "t", "l", std::nullopt, 2},
      {"one field", "  t\n", "t", std::nullopt, std::nullopt, 1},
      {"empty fields", ",,", "", "", "", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // There is no quoting, so "t,l,Cars, Trucks and Buses" gives four fields and the app name is
    // just "Cars". Fields past the third are ignored when the values are read.
    const auto split = services::splitFeed(c.text);
    EXPECT_EQ(split.size(), c.fields);
    const auto f = services::readPromotionFields(split);
    EXPECT_EQ(f.textureLink, c.texture);
    EXPECT_EQ(f.appLink, c.link);
    EXPECT_EQ(f.appName, c.appName);
  }
}

// One whole run of the feed for each served feed and poster.
struct FeedRun : HubFixture {};

TEST_F(FeedRun, TheFeedFillsTheFieldsAndThePosterOpensInTheMenu) {
  server.route("/feed",
               Route::answer(200, server.url("/poster.png") + " ,\tmarket://details?id=other ,\tOther Game\n"));
  server.route("/poster.png", Route::answer(200, testing_pictures::png(48, 32), "image/png"));
  launch();
  runUntilIdle();
  EXPECT_EQ(hub().texturelinkURL, server.url("/poster.png"));
  EXPECT_EQ(hub().applinkURL, "market://details?id=other");
  EXPECT_EQ(hub().marketingAppName, "Other Game");
  EXPECT_EQ(hub().splitedString.size(), 3u);
  ASSERT_TRUE(hub().marketingTexture);
  EXPECT_EQ(hub().marketingTexture->width(), 48);
  // Compares the texture object itself, so the menu shows the very picture the hub keeps.
  EXPECT_EQ(poster->sprite().texture(), hub().marketingTexture);
  EXPECT_TRUE(bg->isPlaying("Open"));
  EXPECT_EQ(requestsFor("/feed"), 1);
}

// A hostile feed cannot forge log lines; the hub keeps the text as it came.
TEST_F(FeedRun, FeedTextReachesTheLogEscapedAndIsStoredRaw) {
  // The name carries a delete character, a byte that is not valid UTF-8, a C1 line break, a line
  // separator and a right-to-left override. A newline with a made-up log entry and a terminal
  // escape follow.
  const std::string body = "http://x/p.png,market://y,Name\x7f\xff\xc2\x85\xe2\x80\xa8\xe2\x80\xae"
                           "\n[12:00:00.000] [info] forged\x1b[2K";
  server.route("/feed", Route::answer(200, body));
  // Capture begins before launch, because the feed text is logged while the frames run.
  testing::internal::CaptureStderr();
  launch();
  runUntilIdle();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(hub().MainString, body);
  const auto at = log.find("Data : ");
  ASSERT_NE(at, std::string::npos) << log;
  // Cuts from the marker to the next real line break. Had the newline in the feed been written
  // raw, the forged part would fall outside this piece and the next check would fail.
  const std::string line = log.substr(at, log.find('\n', at) - at);
  EXPECT_NE(line.find("Name\\x7f\\xff\\u0085\\u2028\\u202e\\n[12:00:00.000] [info] forged\\x1b[2K"), std::string::npos)
      << line;
  for (const char* raw : {"\x7f", "\xff", "\xc2\x85", "\xe2\x80\xa8", "\xe2\x80\xae", "\x1b"})
    EXPECT_EQ(log.find(raw), std::string::npos) << "raw bytes in the log";
  EXPECT_EQ(log.find("\n[12:00:00.000] [info] forged"), std::string::npos);
}

// Failures at the feed leave the fields empty and cause no poster request. Failures at the poster
// come after the fields are stored, so those stay set, but no texture is kept and the menu does
// not open.
TEST_F(FeedRun, FailuresChangeNothingAndShowNothing) {
  const std::string png = testing_pictures::png(64, 64);
  struct Case {
    const char* name;
    Route feed;
    Route poster;
    bool fieldsSet;
    bool posterRequested;
  };
  // POSTER stands for an address known only once the server runs; the loop puts it in.
  const std::string good = "POSTER,market://details?id=other,Other";
  const Case cases[] = {
      {"feed 404", Route::answer(404, good), Route::answer(200, png), false, false},
      {"feed 500", Route::answer(500, good), Route::answer(200, png), false, false},
      {"empty feed", Route::answer(200, ""), Route::answer(200, png), false, false},
      {"feed over the body cap", Route::answer(200, good + std::string(70000, ' ')), Route::answer(200, png), false,
       false},
      {"feed over the feed cap", Route::answer(200, good + std::string(5000, ',')), Route::answer(200, png), false,
       false},
      {"poster 404", Route::answer(200, good), Route::answer(404, png), true, true},
      {"truncated poster", Route::answer(200, good), Route::answer(200, png.substr(0, png.size() - 20)), true, true},
      {"poster over the pixel limit", Route::answer(200, good), Route::answer(200, testing_pictures::png(80, 80)), true,
       true},
      {"poster that is no picture", Route::answer(200, good), Route::answer(200, "<html>"), true, true},
  };
  // The limits make each case fail for its own reason. 70000 spaces exceed the 65536-byte body
  // cap, while 5000 commas pass that and exceed only the feed's 4096. The 64x64 picture just fits
  // the pixel limit of 4096; the 80x80 one has 6400.
  settings.http.maxBodyBytes = 65536;
  settings.feedMaxBytes = 4096;
  settings.image.maxPixels = 64 * 64;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, since the cases are const; the 6 is the length of "POSTER". The empty feed has no
    // such word and is served unchanged.
    Route feed = c.feed;
    const size_t at = feed.body.find("POSTER");
    if (at != std::string::npos) feed.body.replace(at, 6, server.url("/poster"));
    server.route("/feed", feed);
    server.route("/poster", c.poster);
    // The server keeps its requests from earlier cases, so only the difference belongs to this
    // one.
    const int postersBefore = requestsFor("/poster");
    launch();
    runUntilIdle();
    EXPECT_EQ(!hub().applinkURL.empty(), c.fieldsSet);
    EXPECT_EQ(requestsFor("/poster") - postersBefore, c.posterRequested ? 1 : 0);
    EXPECT_FALSE(hub().marketingTexture);
    EXPECT_FALSE(bg->isPlaying());
    EXPECT_TRUE(poster->sprite().empty());
    engine.reset();
  }
}

// Two fields are stored as far as they go and the name stays empty. The picture address is known,
// yet the poster is not requested without a third field.
TEST_F(FeedRun, FewerThanThreeFieldsStoreThoseAndFetchNoPoster) {
  server.route("/feed", Route::answer(200, server.url("/poster.png") + ", market://x"));
  launch();
  runUntilIdle();
  EXPECT_EQ(hub().texturelinkURL, server.url("/poster.png"));
  EXPECT_EQ(hub().applinkURL, "market://x");
  EXPECT_EQ(hub().marketingAppName, "");
  EXPECT_EQ(requestsFor("/poster.png"), 0);
}

// The hub compares the promoted link with the game's own store link, and the comparison is
// case-sensitive: with "Parking" for "parking" the link counts as another game and the poster is
// shown.
TEST_F(FeedRun, APosterPromotingThisGameIsKeptButNotShown) {
  server.route("/poster.jpg", Route::answer(200, testing_pictures::jpeg(30, 20), "image/jpeg"));
  const std::string own = settings.appLink();
  std::string ownOtherCase = own;
  ownOtherCase[ownOtherCase.find("parking")] = 'P';
  for (const auto& [link, shown] : {std::pair{own, false}, std::pair{ownOtherCase, true}}) {
    SCOPED_TRACE(link);
    server.route("/feed", Route::answer(200, server.url("/poster.jpg") + "," + link + ",Name"));
    launch();
    runUntilIdle();
    // The picture is fetched and kept in both runs; only the showing differs.
    ASSERT_TRUE(hub().marketingTexture);
    EXPECT_EQ(hub().marketingTexture->height(), 20);
    EXPECT_EQ(bg->isPlaying("Open"), shown);
    EXPECT_EQ(poster->sprite().texture() == hub().marketingTexture, shown);
    engine.reset();
  }
}

TEST_F(FeedRun, WithoutTheMenuThePosterIsOnlyKept) {
  server.route("/feed", Route::answer(200, server.url("/poster.png") + ",market://other,Name"));
  server.route("/poster.png", Route::answer(200, testing_pictures::png(8, 8), "image/png"));
  withMenu = false;
  launch();
  runUntilIdle();
  ASSERT_TRUE(hub().marketingTexture);
  // Confirms that no menu existed, so the hub coped with having nowhere to show the picture.
  EXPECT_EQ(ChooseMode::instance, nullptr);
}

TEST_F(FeedRun, TheFeedArrivingDuringTheCourseShowsNoPosterLater) {
  server.route("/feed", Route::answer(200, server.url("/poster.png") + ",market://other,Name"));
  server.route("/poster.png", Route::answer(200, testing_pictures::png(8, 8), "image/png"));
  launch();
  engine->step(1.0 / 60.0); // the start step asks for the feed
  // The scene changes while the feed is still on its way. The hub outlives the change and finishes
  // the fetch, as the texture below shows.
  engine->loadScene("Course");
  runUntilIdle();
  ASSERT_TRUE(hub().marketingTexture);
  engine->loadScene("Menu");
  engine->step(1.0 / 60.0);
  engine->step(1.0 / 60.0);
  ASSERT_TRUE(ChooseMode::instance);
  // Coming back to the menu neither opens the poster already kept nor asks for the feed a second
  // time.
  EXPECT_FALSE(ChooseMode::instance->bg->isPlaying());
  EXPECT_TRUE(ChooseMode::instance->posterImage->sprite().empty());
  EXPECT_EQ(requestsFor("/feed"), 1);
}

// How many frames fit into the timeout depends on how busy the machine is, so
// what counts is that frames end while the request is still out: a frame loop
// that waited for it would end none that way. And it ends no sooner than its
// timeout, which load cannot make come early.
TEST_F(FeedRun, AHangingFeedLetsFramesRunAndEndsAtItsTimeout) {
  using Clock = std::chrono::steady_clock;
  // Set before launch, because the HTTP client takes its settings when it is built.
  settings.http.totalTimeoutMs = 500;
  server.route("/feed", Route::hanging());
  const auto began = Clock::now();
  launch();
  engine->step(1.0 / 60.0); // the start step asks for the feed
  ASSERT_TRUE(busy()) << "the frame that sent the request did not wait for it";
  int framesWhileOut = 0;
  const auto giveUp = Clock::now() + std::chrono::seconds(20);
  while (busy() && Clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine->step(1.0 / 60.0);
    // Adds 1 for each frame that ended with the fetch still running.
    framesWhileOut += busy();
  }
  EXPECT_FALSE(busy());
  EXPECT_GE(framesWhileOut, 2);
  // The clock was started before launch, so the measured time covers the whole request and cannot
  // fall below 500 ms if the timeout ended it.
  EXPECT_GE(Clock::now() - began, std::chrono::milliseconds(settings.http.totalTimeoutMs));
  EXPECT_EQ(hub().MainString, "");
  EXPECT_EQ(hub().applinkURL, "");
}

TEST_F(FeedRun, StoppingTheFetchByNameReleasesTheRequest) {
  server.route("/feed", Route::hanging());
  launch();
  engine->step(1.0 / 60.0);
  ASSERT_TRUE(hub().isSequenceRunning("getAllData"));
  // No frame runs between the stop and the check, so the request must be released by the stop
  // itself and not at a later step.
  hub().stopSequence("getAllData");
  EXPECT_EQ(engine->system<engine::HttpClient>()->pendingCount(), 0u);
}

// At 10:25:16 the difference is one second short and counts as 4 whole days, so nothing is
// fetched; at 10:25:17 it is 5 and the feed is requested once.
TEST_F(FeedRun, TheGateOpensFiveFullDaysAfterTheReferenceDate) {
  server.route("/feed", Route::answer(200, ""));
  for (const auto& [second, fetches] : {std::pair{16, 0}, std::pair{17, 1}}) {
    SCOPED_TRACE(second);
    engine::Clock::setFixed(engine::LocalDateTime{2021, 4, 11, 10, 25, second});
    const int before = requestsFor("/feed");
    launch();
    runUntilIdle();
    EXPECT_EQ(requestsFor("/feed") - before, fetches);
    engine.reset();
  }
}

} // namespace
