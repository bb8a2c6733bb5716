// Costs of the outside services on the main thread and the poster path.
#include "engine/core/Engine.h"
#include "engine/image/ImageDecoder.h"
#include "engine/net/HttpClient.h"
#include "services/PromotionFeed.h"
#include "tests/image/TestPictures.h"
#include "tests/net/TestHttpServer.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FeedParse(benchmark::State& state) {
  const std::string feed = "https://example.com/posters/summer.png ,\tmarket://details?id=com.example.other ,\t"
                           "Other Game\r\n";
  for (auto _ : state) {
    auto fields = services::readPromotionFields(services::splitFeed(feed));
    benchmark::DoNotOptimize(fields);
  }
}
BENCHMARK(BM_FeedParse);

void BM_DecodePoster(benchmark::State& state) {
  const int side = static_cast<int>(state.range(1));
  const std::string data = state.range(0) == 0 ? testing_pictures::png(side, side) : testing_pictures::jpeg(side, side);
  for (auto _ : state) {
    auto r = engine::decodeImage(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    benchmark::DoNotOptimize(r);
  }
  state.SetLabel(state.range(0) == 0 ? "png" : "jpeg");
}
BENCHMARK(BM_DecodePoster)
    ->Args({0, 512})
    ->Args({1, 512})
    ->Args({0, 1024})
    ->Args({1, 1024})
    ->Unit(benchmark::kMillisecond);

// What a frame pays for the network when nothing is in flight.
void BM_HttpIdleFrame(benchmark::State& state) {
  engine::Engine e;
  auto& http = e.addSystem(std::make_unique<engine::HttpClient>());
  for (auto _ : state) http.beginFrame(e);
}
BENCHMARK(BM_HttpIdleFrame);

// A whole GET against a local server, through the worker and back to the frame.
void BM_HttpLocalGet(benchmark::State& state) {
  testing_http::TestHttpServer server;
  server.route("/feed", testing_http::Route::answer(200, "a,b,c"));
  engine::Engine e;
  auto& http = e.addSystem(std::make_unique<engine::HttpClient>());
  for (auto _ : state) {
    auto t = http.getText(server.url("/feed"));
    while (!t.done()) http.deliverWaiting(1.0);
  }
}
BENCHMARK(BM_HttpLocalGet)->Unit(benchmark::kMicrosecond);

} // namespace
