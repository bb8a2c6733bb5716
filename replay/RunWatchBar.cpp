// The watch's pieces on the course's interface: WATCH on the win and loss
// panels, and the bar along the bottom while watching (back, play and pause,
// the scrubber, the speed and the view).
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "playarea/CourseWidgets.h"
#include "playarea/PlayArea.h"
#include "replay/RunWatch.h"

#include <mutex>

namespace replay {
namespace {

using engine::Sprite;
namespace colour = menu::colour;
using menu::addImage;
using menu::childLabel;
using menu::rectObject;

void bindWatch(engine::GameObject& o, RunWatch& w, const char* op) {
  auto* b = o.getComponent<engine::Button>();
  if (!b) b = &o.addComponent<engine::Button>();
  b->bind(w, "RunWatch", op);
}

// A rounded caption button of the bar; returns its caption.
engine::Label& barButton(engine::Engine& e, const std::string& name, engine::GameObject& bar, float x, float width,
                         const char* caption, glm::vec4 face, RunWatch& w, const char* op) {
  engine::GameObject& o = rectObject(e, name, &bar, {0.0f, 0.5f}, {width, 60.0f}, {x + width / 2, 0.0f});
  addImage(o, Sprite::icon("button"), face, true);
  bindWatch(o, w, op);
  auto& l = childLabel(e, name + "Caption", o, caption, 20.0f, colour::kWhite);
  l.outline = true;
  return l;
}

void watchButton(engine::Engine& e, const char* rowName, const char* name, const course::Targets& t, RunWatch& w,
                 float spacing) {
  engine::GameObject* row = e.findIncludingInactive(rowName);
  if (!row) return;
  engine::GameObject& b = course::rowButton(e, name, *row, "camera", "WATCH", t, "BTPlay");
  bindWatch(b, w, "Watch");
  course::arrangeRow(*row, spacing);
}

} // namespace

RunWatch& addRunWatch(engine::Engine& e, PlayArea& playArea, const course::Targets& t) {
  static std::once_flag once;
  std::call_once(once, RunWatch::registerBindings);
  auto& w = playArea.gameObject().addComponent<RunWatch>();
  w.PA = &playArea;

  // Five buttons on the win panel's row: spaced so that captions as long as CHALLENGES keep
  // apart, the row left of NEXT on the wide win card.
  watchButton(e, "GameWinButtonRow", "WinWatchButton", t, w, 100.0f);
  if (engine::GameObject* row = e.findIncludingInactive("GameWinButtonRow"))
    if (auto* r = row->getComponent<engine::RectTransform>()) r->setAnchoredPosition({-104.0f, 64.0f});
  watchButton(e, "GameLossButtonRow", "LossWatchButton", t, w, 100.0f);
  if (engine::GameObject* row = e.findIncludingInactive("GameLossButtonRow"))
    if (auto* r = row->getComponent<engine::RectTransform>()) r->setAnchoredPosition({-110.0f, 62.0f});

  engine::Panel* panel = nullptr;
  engine::GameObject& safe = course::safeLayer(e, "WatchBar", course::layer::kResults + 1, panel);
  w.bar = &panel->gameObject();
  engine::GameObject& card = rectObject(e, "WatchBarCard", &safe, {0.5f, 0.0f}, {860.0f, 86.0f}, {0.0f, 58.0f});
  addImage(card, Sprite::icon("panel"), colour::kCard, true);
  barButton(e, "WatchBackButton", card, 16.0f, 110.0f, "BACK", colour::kRed, w, "Back");
  w.playCaption = &barButton(e, "WatchPlayButton", card, 136.0f, 110.0f, "PAUSE", colour::kBlue, w, "PlayPause");
  w.scrub = &course::trackSlider(e, card, {"WatchScrub", {0.0f, 0.5f}, {268.0f + 330.0f / 2, 0.0f}, 330.0f, 0.0f, 1.0f, 0.0f, false});
  w.scrub->addListener([&w](float v) { w.onScrub(v); });
  w.speedCaption = &barButton(e, "WatchSpeedButton", card, 620.0f, 90.0f, "1x", colour::kBlue, w, "ToggleSpeed");
  w.viewCaption = &barButton(e, "WatchViewButton", card, 720.0f, 124.0f, "CHASE", colour::kGreen, w, "NextView");
  w.bar->setActive(false);
  return w;
}

} // namespace replay
