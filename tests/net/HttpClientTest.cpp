#include "engine/net/HttpClient.h"
#include "engine/net/CurlLibrary.h"
#include "engine/core/Engine.h"
#include "tests/image/TestPictures.h"
#include "tests/net/TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using testing_http::Route;

struct Net : ::testing::Test {
  testing_http::TestHttpServer server;
  engine::Engine engine;
  engine::HttpClient* http = nullptr;

  void useClient(engine::HttpSettings settings = {}, engine::ImageLimits limits = {}) {
    http = &engine.addSystem(std::make_unique<engine::HttpClient>(settings, limits));
  }
  static engine::HttpSettings quick() {
    engine::HttpSettings s;
    s.totalTimeoutMs = 3000;
    s.maxBodyBytes = 64 * 1024;
    return s;
  }
  void SetUp() override { useClient(quick()); }
  // Runs frames until the transfer is done (or 20 s of real time pass); returns the frames run.
  long long runUntilDone(const engine::HttpTransfer& t) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    long long frames = 0;
    while (!t.done() && std::chrono::steady_clock::now() < giveUp) {
      engine.step(1.0 / 60.0);
      ++frames;
    }
    return frames;
  }
};

TEST_F(Net, GetsATextBody) {
  server.route("/feed", Route::answer(200, "a, b ,c\n"));
  auto t = http->getText(server.url("/feed"));
  EXPECT_FALSE(t.done()); // never filled before a frame begins
  runUntilDone(t);
  ASSERT_TRUE(t.done());
  EXPECT_TRUE(t.response().ok()) << t.response().error;
  EXPECT_EQ(t.response().status, 200);
  EXPECT_EQ(t.response().body, "a, b ,c\n");
  EXPECT_EQ(http->pendingCount(), 0u);
}

TEST_F(Net, FailuresEndWithAnErrorTextAndNoBody) {
  const std::string big(64 * 1024 + 1, 'x');
  server.route("/500", Route::answer(500, "oops"));
  server.route("/big", Route::answer(200, big));
  server.route("/big-unsized", Route::unsized(big));
  server.route("/loop", Route::redirect("/loop"));
  server.route("/to-file", Route::redirect("file:///etc/passwd"));
  struct Case {
    std::string url;
    const char* errorHas;
  };
  const Case cases[] = {
      {server.url("/missing"), "HTTP status 404"},
      {server.url("/500"), "HTTP status 500"},
      {server.url("/big"), "over 65536 bytes"},
      {server.url("/big-unsized"), "over 65536 bytes"},
      {server.url("/loop"), "redirects"},
      {server.url("/to-file"), "Unsupported protocol"},
      {"file:///etc/passwd", "Unsupported protocol"},
      {"ftp://127.0.0.1/x", "Unsupported protocol"},
      {"http://127.0.0.1:1/closed", "connect"},
      {"", "empty address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto t = http->getText(c.url);
    runUntilDone(t);
    ASSERT_TRUE(t.done());
    EXPECT_NE(t.response().error.find(c.errorHas), std::string::npos) << t.response().error;
    EXPECT_TRUE(t.response().body.empty());
  }
  // The loop is cut after the allowed redirects: the first request and three more.
  int loops = 0;
  for (const auto& r : server.requests()) loops += r.path == "/loop";
  EXPECT_EQ(loops, 4);
}

TEST_F(Net, AServerThatNeverAnswersEndsAtTheTimeoutWhileFramesRun) {
  engine::HttpSettings s = quick();
  s.totalTimeoutMs = 400;
  useClient(s);
  server.route("/hang", Route::hanging());
  auto t = http->getText(server.url("/hang"));
  const long long frames = runUntilDone(t);
  ASSERT_TRUE(t.done());
  EXPECT_NE(t.response().error.find("Timeout"), std::string::npos) << t.response().error;
  // Frames kept coming while the request hung: far more than the one frame a blocking call would allow.
  EXPECT_GT(frames, 20);
}

TEST_F(Net, LettingGoOfATransferCancelsIt) {
  server.route("/hang", Route::hanging());
  {
    auto t = http->getText(server.url("/hang"));
    EXPECT_EQ(http->pendingCount(), 1u);
  }
  EXPECT_EQ(http->pendingCount(), 0u);
  engine.step(1.0 / 60.0);
}

TEST_F(Net, PicturesArriveDecodedAndBadOnesAreRefused) {
  const std::string png = testing_pictures::png(40, 30);
  server.route("/poster.png", Route::answer(200, png, "image/png"));
  server.route("/poster.jpg", Route::answer(200, testing_pictures::jpeg(20, 10), "image/jpeg"));
  server.route("/cut.png", Route::answer(200, png.substr(0, png.size() / 2), "image/png"));
  server.route("/text", Route::answer(200, "hello"));
  struct Case {
    const char* path;
    int width;
    const char* errorHas;
  };
  const Case cases[] = {{"/poster.png", 40, ""},
                        {"/poster.jpg", 20, ""},
                        {"/cut.png", 0, "truncated PNG"},
                        {"/text", 0, "not a PNG or JPEG"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto t = http->getImage(server.url(c.path));
    runUntilDone(t);
    ASSERT_TRUE(t.done());
    if (c.width) {
      ASSERT_TRUE(t.response().image) << t.response().error;
      EXPECT_EQ(t.response().image->width, c.width);
    } else {
      EXPECT_FALSE(t.response().image);
      EXPECT_NE(t.response().error.find(c.errorHas), std::string::npos) << t.response().error;
    }
  }
}

TEST_F(Net, PostsABody) {
  server.route("/collect", Route::answer(204, ""));
  auto t = http->post(server.url("/collect"), R"([{"event":"Win"}])", "application/json");
  runUntilDone(t);
  EXPECT_TRUE(t.response().ok()) << t.response().error;
  const auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].method, "POST");
  EXPECT_EQ(reqs[0].body, R"([{"event":"Win"}])");
}

TEST_F(Net, WithoutItsNetworkLibraryEveryTransferFailsAndNothingWaits) {
  engine::HttpSettings s = quick();
  s.library = "libparking-no-such-curl.so.4";
  useClient(s);
  server.route("/feed", Route::answer(200, "a,b,c"));
  for (int round = 0; round < 2; ++round) { // the second round meets the library already refused
    SCOPED_TRACE(round);
    engine::HttpTransfer transfers[] = {http->getText(server.url("/feed")), http->getImage(server.url("/p.png")),
                                        http->post(server.url("/collect"), "[]", "application/json")};
    for (auto& t : transfers) {
      runUntilDone(t);
      ASSERT_TRUE(t.done());
      EXPECT_FALSE(t.response().ok());
      EXPECT_NE(t.response().error.find("cannot load the network library libparking-no-such-curl.so.4"),
                std::string::npos)
          << t.response().error;
    }
  }
  EXPECT_EQ(http->pendingCount(), 0u);
  EXPECT_TRUE(server.requests().empty());
}

// In a fresh process (the test binary started again for this test alone), so
// no earlier test has opened libcurl already.
TEST(HttpLibrary, OpensOnTheFirstTransferNotBefore) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        engine::Engine engine;
        auto& http = engine.addSystem(std::make_unique<engine::HttpClient>());
        auto unset = http.getText(""); // a feed or collector left unconfigured
        while (!unset.done()) engine.step(1.0 / 60.0);
        if (unset.response().error != "empty address") std::_Exit(2);
        if (engine::curlLoaded("libcurl.so.4")) std::_Exit(3);
        auto closed = http.getText("http://127.0.0.1:1/");
        while (!closed.done()) http.deliverWaiting(1.0);
        if (closed.response().ok()) std::_Exit(4);
        std::_Exit(engine::curlLoaded("libcurl.so.4") ? 0 : 5);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(HttpAddressForLog, CutsWhereCredentialsAndTokensTravel) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://collect.example/v1/events", "https://collect.example/v1/events"},
      {"https://collect.example/v1/events?api_key=s3cret&x=1", "https://collect.example/v1/events?***"},
      {"https://user:pass@collect.example:8443/in", "https://***@collect.example:8443/in"},
      {"https://collect.example/a@b/in", "https://collect.example/a@b/in"},
      {"https://collect.example/in#token=abc", "https://collect.example/in#***"},
      {"http://u@h?k=v", "http://***@h?***"},
      {"", ""},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(engine::HttpClient::addressForLog(url), shown) << url;
}

} // namespace
