/*
 * Builds a fresh engine with the hub's systems and scenes, and drives it frame by frame against a
 * local server. A test adjusts settings, routes and the withMenu flag first, then calls launch,
 * then runUntilIdle, and finally looks at the hub, the poster or the server's requests. Settings
 * are handed to the systems inside launch, so a later change does not reach an engine already
 * built that way. To launch again, a test resets the engine first.
 */
#pragma once
// A run of the service hub against a local server: the systems the game
// adds, a first scene with "GogleAds" and, when wanted, the menu's poster.
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/device/Clock.h"
#include "engine/device/LinkOpener.h"
#include "engine/net/HttpClient.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "menu/ChooseMode.h"
#include "services/AnalyticsService.h"
#include "services/GoogleMobileAdsDemoScript.h"
#include "services/LoggingAdNetwork.h"
#include "services/ServiceConfig.h"
#include "tests/net/TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

struct HubFixture : ::testing::Test {
  static constexpr const char* kAdvertisingId = "6f1e2d3c-0000-4000-8000-123456789abc";
  testing_http::TestHttpServer server;
  services::ServiceSettings settings;
  std::unique_ptr<engine::Engine> engine;
  bool withMenu = true;
  std::string prefsFile; // the store a launch opens; empty: one in memory
  // These pointers refer to objects the engine owns. They dangle once the engine is reset, until
  // the next launch sets them; poster and bg are set only when the Menu scene is built with
  // withMenu on.
  engine::Image* poster = nullptr;
  engine::Animation* bg = nullptr;
  services::LoggingAdNetwork* ads = nullptr;
  services::AnalyticsService* analytics = nullptr;
  engine::LinkOpener* links = nullptr;

  void SetUp() override {
    settings.appKey = "0badc0de";
    settings.storeHost = "https://store.example";
    settings.appId = "com.example.parking";
    settings.developerName = "Example Makers";
    settings.feedUrl = server.url("/feed");
    // Well below the 20 seconds runUntilIdle allows, so a stalled request ends by itself first.
    settings.http.totalTimeoutMs = 3000;
    // Exactly five days after the feed's reference time, so the gate is open unless a test sets
    // another clock.
    engine::Clock::setFixed(engine::LocalDateTime{2021, 4, 11, 10, 25, 17});
  }
  void TearDown() override {
    // The engine goes first, so its teardown still runs under the fixed clock.
    engine.reset();
    engine::Clock::setFixed(std::nullopt);
  }

  // Valid only while a hub exists, so after launch; Instance is dereferenced without a check.
  GoogleMobileAdsDemoScript& hub() { return *GoogleMobileAdsDemoScript::Instance; }

  // Builds the engine and opens the first scene; the start steps run with the first frame.
  void launch() {
    engine = std::make_unique<engine::Engine>();
    if (!prefsFile.empty()) engine->setPrefs(std::make_unique<engine::PreferenceStore>(prefsFile));
    engine->addSystem(std::make_unique<engine::HttpClient>(settings.http, settings.image));
    // The empty program path makes the opener record links without starting anything.
    links = &engine->addSystem(
        std::make_unique<engine::LinkOpener>("", std::vector<std::string>{"http", "https", "market"}));
    // Registered under the AdNetwork interface, so code asking for that type finds it; the cast
    // gives tests the logging class back.
    ads = &static_cast<services::LoggingAdNetwork&>(
        engine->addSystem<services::AdNetwork>(std::make_unique<services::LoggingAdNetwork>(kAdvertisingId)));
    analytics = &engine->addSystem(std::make_unique<services::AnalyticsService>());
    engine->addSystem(std::make_unique<services::ServiceConfig>(settings));
    engine->registerScene("Menu", [this](engine::Engine& e) {
      e.createObject("GogleAds").addComponent<GoogleMobileAdsDemoScript>();
      if (!withMenu) return;
      auto& menu = e.createObject("ChooseMode").addComponent<ChooseMode>();
      poster = &e.createObject("posterImage").addComponent<engine::Image>();
      bg = &e.createObject("bg").addComponent<engine::Animation>();
      menu.posterImage = poster;
      menu.bg = bg;
    });
    engine->registerScene("Course", [](engine::Engine& e) { e.createObject("Car"); });
    engine->loadSceneNow("Menu");
  }

  // Pending requests alone are not enough: a sequence may still have work to do after an answer
  // has come in, such as asking for the poster once the feed is read. The hub may be absent, hence
  // the null check.
  bool busy() {
    auto* hubNow = GoogleMobileAdsDemoScript::Instance;
    return engine->system<engine::HttpClient>()->pendingCount() > 0 ||
           (hubNow && (hubNow->isSequenceRunning("getAllData") || hubNow->isSequenceRunning("getTexture")));
  }
  // Runs frames until the feed and poster are over (20 s of real time at most); returns the frames run.
  long long runUntilIdle() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    long long frames = 0;
    // The body runs before the first test of busy, because the request is only sent by the start
    // steps in the first frame. Checked up front, the loop would end at once.
    do {
      engine->step(1.0 / 60.0);
      ++frames;
      if (busy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (busy() && std::chrono::steady_clock::now() < giveUp);
    return frames;
  }
  int requestsFor(const std::string& path) {
    int n = 0;
    for (const auto& r : server.requests()) n += r.path == path;
    return n;
  }
};
