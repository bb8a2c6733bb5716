#pragma once
// The build's service settings: the advertising network's key, the store's
// address and this game's ids, the promotion feed's address, the HTTP limits
// and where analytics go. Read from assets/config/game.json; a --config file
// replaces the keys it holds. Bad values give one log line and the default.
#include "engine/image/ImageDecoder.h"
#include "engine/net/HttpSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace services {

struct ServiceSettings {
  /// A settings file is a few hundred bytes; a bigger one is refused unread.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  std::string appKey;               // "appKey": the advertising network's key, 8 hexadecimal characters
  std::string storeHost;            // "storeHost": scheme and host of the store's web address
  std::string storeScheme;          // "storeScheme": the store app's own address scheme (links may use it);
                                    // never a local or script scheme
  std::string appId;                // "appId": this game's application id in the store
  std::string developerName;        // "developerName": the makers' name on the store
  std::string feedUrl;              // "feedUrl": the promotion feed's address
  std::size_t feedMaxBytes = 65536; // "feedMaxBytes": the feed is a short text; a longer answer is refused
  engine::HttpSettings http; // "httpConnectTimeoutMs", "httpTotalTimeoutMs", "httpMaxBodyBytes", "httpMaxRedirects"
  engine::ImageLimits image; // "imageMaxPixels", "imageMaxSide"
  bool analyticsFile = true; // "analyticsFile": append events to analytics.jsonl
  std::string analyticsCollectorUrl;     // "analyticsCollectorUrl": POST batches there; empty: off
  int analyticsBatchSize = 20;           // "analyticsBatchSize": events per batch
  double analyticsFlushSeconds = 30.0;   // "analyticsFlushSeconds": a partial batch goes after this long
  std::optional<std::string> linkOpener; // "linkOpener": program that opens addresses; "" only records

  /// This game's store page: storeHost + "/store/apps/details?id=" + appId.
  std::string appLink() const;
  /// The makers' developer page: storeHost + "/store/apps/developer?id=" + developerName.
  std::string developerLink() const;

  /// Applies the keys of one JSON text over these values; `origin` names it in log lines.
  void apply(std::string_view jsonText, std::string_view origin);
  /// The shipped settings file, then the override file (when given) over it.
  static ServiceSettings load(const std::string& shippedPath, const std::string& overridePath);
  /// Where the shipped settings file lives.
  static std::string shippedPath();
};

/// Percent-encodes everything but the unreserved characters of an address.
std::string percentEncode(std::string_view text);
/// A personal or secret value as it may appear in the log: its first quarter
/// (four characters at most), the rest as '*' (dashes kept).
std::string masked(std::string_view secret);

} // namespace services
