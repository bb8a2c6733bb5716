// The remote promotion feed of the service hub: the feed text, its three
// fields, the poster download and the hand-over to the menu.
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextEscape.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "menu/ChooseMode.h"
#include "services/GoogleMobileAdsDemoScript.h"
#include "services/PromotionFeed.h"

namespace {

// The feed is short; a server that sends more must not flood the log, and
// its line breaks or direction marks must not forge log lines.
std::string forLog(const std::string& text) {
  constexpr size_t kShown = 512;
  std::string out = engine::escapeForLine(std::string_view(text).substr(0, kShown));
  if (text.size() > kShown) out += fmt::format("... ({} bytes)", text.size());
  return out;
}

} // namespace

engine::Sequence GoogleMobileAdsDemoScript::getAllData() {
  auto* http = engine().system<engine::HttpClient>();
  if (!http) {
    engine::logWarn("Error : no network in this run");
    engine::logWarn("Not Connected");
    co_return;
  }
  engine::HttpTransfer request = http->getText(base_urlget, m_feedMaxBytes);
  co_await engine::WaitUntil{[&request] { return request.done(); }};
  const engine::HttpResponse& response = request.response();
  if (!response.ok()) {
    engine::logWarn("Error : {}", response.error);
    engine::logWarn("Not Connected");
    co_return;
  }
  engine::logInfo("Data : {}", forLog(response.body));
  MainString = response.body;
  if (MainString.empty()) co_return;

  splitedString = services::splitFeed(MainString);
  const services::PromotionFields fields = services::readPromotionFields(splitedString);
  if (fields.textureLink) texturelinkURL = *fields.textureLink;
  if (fields.appLink) applinkURL = *fields.appLink;
  if (fields.appName) marketingAppName = *fields.appName;
  if (!fields.complete()) {
    engine::logWarn("feed: {} of 3 fields; no poster", splitedString.size());
    co_return;
  }
  startSequence("getTexture", getTexture());
}

engine::Sequence GoogleMobileAdsDemoScript::getTexture() {
  auto* http = engine().system<engine::HttpClient>();
  if (!http) {
    engine::logWarn("error:no network in this run");
    co_return;
  }
  engine::HttpTransfer download = http->getImage(texturelinkURL);
  co_await engine::WaitUntil{[&download] { return download.done(); }};
  const engine::HttpResponse& response = download.response();
  // A body that is no acceptable picture counts as a failed download: nothing is stored or shown.
  if (!response.ok() || !response.image) {
    engine::logWarn("error:{}", response.ok() ? "no picture" : response.error);
    co_return;
  }
  const engine::ImageData& picture = *response.image;
  marketingTexture = std::make_shared<engine::Texture>(picture.width, picture.height, picture.rgba);
  engine::logInfo("feed: poster {} x {} received", picture.width, picture.height);
  if (ChooseMode::instance && applink != applinkURL) showPoster();
  // Leaving the sequence releases the download.
}

void GoogleMobileAdsDemoScript::showPoster() {
  ChooseMode& menu = *ChooseMode::instance;
  if (menu.posterImage) menu.posterImage->setSprite(engine::Sprite::fromTexture(marketingTexture));
  if (menu.bg) menu.bg->play("Open");
}
