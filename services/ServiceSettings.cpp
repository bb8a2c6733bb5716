/*
 * Reads the service settings from JSON files and turns them into store links. load() applies the
 * shipped file to the defaults and then the override file on top; apply() takes in only the keys
 * that are present, and a refused value leaves the earlier one in force, so one mistake does not
 * cost the rest of the file. Reader checks types and ranges, while the checks at the end of
 * apply() cover the form of the key, the scheme and the addresses. percentEncode() serves the
 * links and masked() the log.
 */
#include "services/ServiceSettings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <type_traits>

namespace services {
namespace {

using Json = nlohmann::json;

bool isHex8(const std::string& s) {
  if (s.size() != 8) return false;
  for (unsigned char c : s)
    if (!std::isxdigit(c)) return false;
  return true;
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read one byte past the limit, so an endless or huge file (a device, a
  // 200 MB mistake) is refused without being read whole.
  std::string text(ServiceSettings::kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer ends the read early, and gcount() tells how many bytes came.
  // After this cut, a text longer than kMaxFileBytes can only mean a file over the limit, which is
  // what load() tests.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// Reads single keys of one parsed file into settings. A missing key is passed over silently and a
// wrong one is logged; in both cases out stays untouched. It holds references, so the parsed root
// must outlive it.
struct Reader {
  const Json& root;
  std::string_view origin;

  void text(const char* key, std::string& out) const {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_string())
      return engine::logWarn("config {}: \"{}\" must be a text; kept the previous value", origin, key);
    out = it->get<std::string>();
  }
  template <typename T> void number(const char* key, T& out, T lo, T hi) const {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_number())
      return engine::logWarn("config {}: \"{}\" must be a number; kept the previous value", origin, key);
    const double v = it->get<double>();
    // Checked as a double before the cast, because converting a value that T cannot hold is
    // undefined. The negated form also turns away NaN, for which both comparisons are false.
    if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi)))
      return engine::logWarn("config {}: \"{}\" must lie in {}..{}; kept the previous value", origin, key, lo, hi);
    // 3.7 redirects is a mistake to report, not a value to cut down to 3.
    if (std::is_integral_v<T> && v != std::floor(v))
      return engine::logWarn("config {}: \"{}\" must be a whole number; kept the previous value", origin, key);
    out = static_cast<T>(v);
  }
  void flag(const char* key, bool& out) const {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_boolean())
      return engine::logWarn("config {}: \"{}\" must be true or false; kept the previous value", origin, key);
    out = it->get<bool>();
  }
};

// A store app's own scheme ("market", "itms-apps"): a well-formed scheme that
// no local file, script or inline data hides behind.
bool isStoreScheme(const std::string& s) {
  if (s.empty() || s.size() > 32 || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  std::string lower;
  for (unsigned char c : s) {
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    lower += static_cast<char>(std::tolower(c));
  }
  static const char* const kNever[] = {"file",        "javascript", "vbscript", "data",   "blob",
                                       "about",       "filesystem", "jar",      "view-source", "resource",
                                       "chrome",      "content",    "intent",   "smb",    "nfs",
                                       "ftp",         "sftp",       "ssh",      "telnet", "shell",
                                       "ms-settings"};
  // Compares the lower-case copy, so "File" is refused like "file". Only whole names match: a
  // longer scheme that merely begins with a listed one passes.
  for (const char* never : kNever)
    if (lower == never) return false;
  return true;
}

bool isWebAddress(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }

} // namespace

std::string percentEncode(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  // Works byte by byte: a space (0x20) becomes %20, and the two UTF-8 bytes of "é" become %C3%A9.
  // The unsigned type keeps bytes above 127 from turning negative, which isalnum() and the index
  // into hex both need.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string masked(std::string_view secret) {
  // A quarter at most, so a short key keeps most of itself hidden and a tiny one all of it.
  std::string out(secret.substr(0, std::min<size_t>(4, secret.size() / 4)));
  // Dashes stay, so the shape of an identifier can still be recognised. A key of 8 characters
  // shows 8 / 4 = 2 of them and six stars; one of 3 shows none.
  for (size_t i = out.size(); i < secret.size(); ++i) out += secret[i] == '-' ? '-' : '*';
  return out;
}

std::string ServiceSettings::appLink() const { return storeHost + "/store/apps/details?id=" + percentEncode(appId); }

std::string ServiceSettings::developerLink() const {
  return storeHost + "/store/apps/developer?id=" + percentEncode(developerName);
}

void ServiceSettings::apply(std::string_view jsonText, std::string_view origin) {
  // With false as the third argument, a syntax error gives a discarded value instead of an
  // exception.
  Json root = Json::parse(jsonText, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::logWarn("config {}: not a JSON object; its settings are ignored", origin);
    return;
  }
  const Reader r{root, origin};
  // The form checks further down run after the new texts are already in place; this copy is what
  // they fall back to.
  const ServiceSettings before = *this;
  r.text("appKey", appKey);
  r.text("storeHost", storeHost);
  r.text("storeScheme", storeScheme);
  r.text("appId", appId);
  r.text("developerName", developerName);
  r.text("feedUrl", feedUrl);
  r.number("feedMaxBytes", feedMaxBytes, std::size_t{1}, std::size_t{64} * 1024 * 1024);
  r.number("httpConnectTimeoutMs", http.connectTimeoutMs, 100L, 120000L);
  r.number("httpTotalTimeoutMs", http.totalTimeoutMs, 100L, 600000L);
  r.number("httpMaxBodyBytes", http.maxBodyBytes, std::size_t{1}, std::size_t{64} * 1024 * 1024);
  r.number("httpMaxRedirects", http.maxRedirects, 0L, 10L);
  r.number("imageMaxPixels", image.maxPixels, 1LL, 8192LL * 8192);
  r.number("imageMaxSide", image.maxSide, 1, 16384);
  r.flag("analyticsFile", analyticsFile);
  r.text("analyticsCollectorUrl", analyticsCollectorUrl);
  r.number("analyticsBatchSize", analyticsBatchSize, 1, 1000);
  r.number("analyticsFlushSeconds", analyticsFlushSeconds, 0.1, 86400.0);
  if (root.contains("linkOpener")) {
    std::string program;
    r.text("linkOpener", program);
    // text() does not report whether it took the value, so the type is tested again here. An empty
    // text still sets linkOpener, while an absent key leaves it as it was.
    if (root["linkOpener"].is_string()) linkOpener = program;
  }

  // The key is never logged, not even when it is wrong.
  if (!appKey.empty() && !isHex8(appKey)) {
    engine::logWarn("config {}: \"appKey\" is not 8 hexadecimal characters; kept the previous value", origin);
    appKey = before.appKey;
  }
  if (!storeScheme.empty() && !isStoreScheme(storeScheme)) {
    engine::logWarn("config {}: \"storeScheme\" must be a store app's scheme, never a local or script one; "
                    "kept the previous value",
                    origin);
    storeScheme = before.storeScheme;
  }
  while (!storeHost.empty() && storeHost.back() == '/') storeHost.pop_back();
  if (!storeHost.empty() && !isWebAddress(storeHost)) {
    engine::logWarn("config {}: \"storeHost\" must start with https:// or http://; kept the previous value", origin);
    storeHost = before.storeHost;
  }
  if (!analyticsCollectorUrl.empty() && !isWebAddress(analyticsCollectorUrl)) {
    engine::logWarn("config {}: \"analyticsCollectorUrl\" must start with https:// or http://; analytics stay local",
                    origin);
    analyticsCollectorUrl = before.analyticsCollectorUrl;
  }
}

ServiceSettings ServiceSettings::load(const std::string& shippedPath, const std::string& overridePath) {
  ServiceSettings s;
  auto tooBig = [](const std::string& text) { return text.size() > kMaxFileBytes; };
  if (auto text = readFile(shippedPath); text && !tooBig(*text))
    s.apply(*text, shippedPath);
  else
    engine::logWarn("config: cannot read {} {}; services run without settings", shippedPath,
                    text ? fmt::format("(more than {} bytes)", kMaxFileBytes) : "");
  // Applied second, so its keys win and those it leaves out keep their shipped values. An empty
  // path means that no override was asked for, and nothing is logged.
  if (!overridePath.empty()) {
    if (auto text = readFile(overridePath); text && !tooBig(*text))
      s.apply(*text, overridePath);
    else
      engine::logWarn("config: cannot read {} {}; only the shipped settings apply", overridePath,
                      text ? fmt::format("(more than {} bytes)", kMaxFileBytes) : "");
  }
  return s;
}

std::string ServiceSettings::shippedPath() { return std::string(PARKING_ASSET_DIR) + "/config/game.json"; }

} // namespace services
