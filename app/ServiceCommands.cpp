// Console commands of the outside services: waiting for the network, the
// addresses handed to the link opener, the advertising network's calls and
// the application's pause state.
#include "app/ServiceCommands.h"
#include "app/Console.h"
#include "app/ConsoleNumbers.h"
#include "engine/core/Engine.h"
#include "engine/device/LinkOpener.h"
#include "engine/net/HttpClient.h"
#include "services/GoogleMobileAdsDemoScript.h"
#include "services/LoggingAdNetwork.h"

#include <chrono>
#include <thread>

namespace app {
namespace {

bool networkBusy(engine::Engine& e) {
  auto* http = e.system<engine::HttpClient>();
  if (http && http->pendingCount() > 0) return true;
  auto* hub = GoogleMobileAdsDemoScript::Instance;
  return hub && (hub->isSequenceRunning("getAllData") || hub->isSequenceRunning("getTexture"));
}

} // namespace

void addServiceCommands(Console& console) {
  engine::Engine& e = console.engine();

  // Headless frames run far faster than a network answers: this runs frames
  // (pausing briefly between them) until every transfer is over, or gives up.
  console.add("network", "network wait [SECONDS]", [&console, &e](const Console::Args& a) {
    if (a.empty() || a[0] != "wait" || a.size() > 2) return Reply{{}, true};
    double limit = 20.0;
    if (a.size() == 2) {
      // An hour at most: the wait is on the wall clock, and inf or nan would overflow its deadline.
      const auto s = realNumber(a[1], 0.0, 3600.0);
      if (!s) return Reply::fail(s.error);
      limit = *s;
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    // At least one frame, so that start steps waiting for it can begin their transfers.
    do {
      console.runFrames(1);
      if (networkBusy(e)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (networkBusy(e) && std::chrono::steady_clock::now() < giveUp);
    return Reply::text(networkBusy(e) ? "network=busy" : "network=idle");
  });
  console.add("links", "links", [&e](const Console::Args&) {
    Reply r;
    if (auto* links = e.system<engine::LinkOpener>())
      for (const auto& l : links->opened()) r.lines.push_back("link=" + l);
    return r;
  });
  console.add("ads", "ads", [&e](const Console::Args&) {
    Reply r;
    if (auto* ads = dynamic_cast<services::LoggingAdNetwork*>(e.system<services::AdNetwork>()))
      for (const auto& c : ads->calls()) r.lines.push_back("ads=" + c);
    return r;
  });
  console.add("apppause", "apppause true|false", [&e](const Console::Args& a) {
    if (a.size() != 1 || (a[0] != "true" && a[0] != "false")) return Reply{{}, true};
    e.setApplicationPaused(a[0] == "true");
    return Reply::none();
  });
}

} // namespace app
