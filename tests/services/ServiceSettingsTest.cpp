/*
 * Feeds JSON texts and files into ServiceSettings and checks which values win. apply() merges one
 * text into the object key by key, so a later text overrides an earlier one and a refused value
 * leaves the earlier one standing. load() builds settings from the shipped file and an override
 * file. The last test covers masked(), which hides most of a secret.
 */
#include "services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using services::ServiceSettings;

TEST(ServiceSettings, AnOverrideReplacesOnlyTheKeysItHolds) {
  ServiceSettings s;
  s.apply(R"({"appKey":"0123abcd","storeHost":"https://store.example/","appId":"com.a.b","developerName":"A & B",
              "feedUrl":"http://127.0.0.1/f","httpTotalTimeoutMs":2500})",
          "shipped");
  s.apply(R"({"feedUrl":"http://127.0.0.1/other","httpMaxRedirects":1})", "override");
  EXPECT_EQ(s.appKey, "0123abcd");
  EXPECT_EQ(s.feedUrl, "http://127.0.0.1/other");
  EXPECT_EQ(s.http.totalTimeoutMs, 2500);
  EXPECT_EQ(s.http.maxRedirects, 1);
  // The host above ends in a slash, yet the link has just one there. In the developer link &
  // becomes %26, since a bare one would start a new query parameter.
  EXPECT_EQ(s.appLink(), "https://store.example/store/apps/details?id=com.a.b");
  EXPECT_EQ(s.developerLink(), "https://store.example/store/apps/developer?id=A%20%26%20B");
}

TEST(ServiceSettings, BadValuesKeepThePreviousOnes) {
  ServiceSettings s;
  s.apply(R"({"appKey":"0123abcd","storeHost":"https://store.example","httpMaxBodyBytes":1000})", "shipped");
  // As appKey, seven digits, a letter outside hex and a bare number all fail; 1e12 is whole but
  // too large; [1,2] is valid JSON but no object. One text needs the x delimiter because its )"
  // would end a plain raw string.
  for (const char* bad : {R"({"appKey":"0123abc"})", R"({"appKey":"0123abcg"})", R"({"appKey":12345678})",
                          R"x({"storeHost":"javascript:alert(1)"})x", R"({"httpMaxBodyBytes":-5})",
                          R"({"httpMaxBodyBytes":"big"})", R"({"httpTotalTimeoutMs":1e12})", "not json", "[1,2]"}) {
    SCOPED_TRACE(bad);
    ServiceSettings t = s;
    t.apply(bad, "override");
    EXPECT_EQ(t.appKey, "0123abcd");
    EXPECT_EQ(t.storeHost, "https://store.example");
    EXPECT_EQ(t.http.maxBodyBytes, 1000u);
    EXPECT_EQ(t.http.totalTimeoutMs, s.http.totalTimeoutMs);
  }
}

TEST(ServiceSettings, WholeNumbersMustBeWhole) {
  ServiceSettings s;
  s.apply(R"({"httpMaxRedirects":3,"analyticsBatchSize":20,"analyticsFlushSeconds":30})", "shipped");
  // Each key is judged alone. Truncation would give 2 for the batch size and rounding 4 for the
  // redirects; instead 20 and 3 stay, while feedMaxBytes from the same text is taken.
  s.apply(R"({"httpMaxRedirects":3.7,"analyticsBatchSize":2.5,"imageMaxSide":100.01,"feedMaxBytes":1e3})",
          "override");
  EXPECT_EQ(s.http.maxRedirects, 3);
  EXPECT_EQ(s.analyticsBatchSize, 20);
  EXPECT_EQ(s.feedMaxBytes, 1000u); // 1e3 is a whole number written another way
  s.apply(R"({"analyticsFlushSeconds":0.5,"httpMaxRedirects":2.0})", "override");
  EXPECT_EQ(s.analyticsFlushSeconds, 0.5); // seconds may have fractions
  EXPECT_EQ(s.http.maxRedirects, 2);
}

TEST(ServiceSettings, TheStoreSchemeIsNeverALocalOrScriptScheme) {
  for (const char* bad : {"file", "FILE", "javascript", "JavaScript", "data", "vbscript", "blob", "about", "intent",
                          "content", "", "1abc", "mar ket", "market:", "a/b", "view-source"}) {
    ServiceSettings s;
    s.apply(R"({"storeScheme":"market"})", "shipped");
    s.apply(std::string(R"({"storeScheme":")") + bad + "\"}", "override");
    EXPECT_EQ(s.storeScheme, *bad ? "market" : "") << bad;
  }
  ServiceSettings s;
  // A hyphen is allowed, so view-source above is refused for its name and not for its spelling.
  s.apply(R"({"storeScheme":"itms-apps"})", "override");
  EXPECT_EQ(s.storeScheme, "itms-apps");
}

TEST(ServiceSettings, ASettingsFileTooBigIsRefusedUnread) {
  const auto dir = std::filesystem::temp_directory_path() / ("parking-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream big(dir / "big.json");
    // The padding alone reaches the limit, and the text is valid JSON, so size is the only ground
    // for refusal. Leaving the block flushes the file before load() reads it.
    big << R"({"appId":"com.big.one","pad":")" << std::string(ServiceSettings::kMaxFileBytes, 'x') << "\"}";
  }
  std::ofstream(dir / "small.json") << R"({"appId":"com.small.one"})";
  EXPECT_NE(ServiceSettings::load(ServiceSettings::shippedPath(), (dir / "big.json").string()).appId, "com.big.one");
  EXPECT_EQ(ServiceSettings::load(ServiceSettings::shippedPath(), (dir / "small.json").string()).appId,
            "com.small.one");
  // An endless file is not read whole either.
  EXPECT_NE(ServiceSettings::load(ServiceSettings::shippedPath(), "/dev/zero").appId, "");
  std::filesystem::remove_all(dir);
}

TEST(ServiceSettings, TheShippedFileHoldsEveryStoreSetting) {
  const auto s = ServiceSettings::load(ServiceSettings::shippedPath(), "/nonexistent/override.json");
  EXPECT_EQ(s.appKey.size(), 8u);
  EXPECT_EQ(s.storeHost.rfind("https://", 0), 0u);
  EXPECT_FALSE(s.appId.empty());
  EXPECT_FALSE(s.developerName.empty());
  EXPECT_EQ(s.analyticsCollectorUrl, ""); // analytics stay local unless configured
}

TEST(ServiceSettings, MaskingShowsAQuarterAtMostAndNothingOfATinySecret) {
  // A quarter of the length is shown, rounded down and capped at four, and hyphens stay. So 8
  // characters show 2, 2 show none, 18 show 4, and 36 show 4 although a quarter would be 9.
  const std::pair<const char*, const char*> cases[] = {
      {"0badc0de", "0b******"},
      {"ab", "**"},
      {"", ""},
      {"6f1e2d3c-0000-4000", "6f1e****-****-****"},
      {"6f1e2d3c-0000-4000-8000-123456789abc", "6f1e****-****-****-****-************"},
  };
  for (const auto& [secret, shown] : cases) EXPECT_EQ(services::masked(secret), shown) << secret;
}

} // namespace
