#include "playarea/DrivingAids.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "playarea/ChaseOrbit.h"
#include "playarea/CheckpointCounter.h"
#include "playarea/CourseCard.h"
#include "playarea/PlayArea.h"
#include "playarea/CourseWidgets.h"
#include "playarea/FirstPlayHints.h"
#include "playarea/ParkingSensorDisplay.h"
#include "playarea/PauseMap.h"
#include "playarea/RearCamera.h"
#include "playarea/TopViewHeading.h"

namespace course {
namespace {

using engine::Sprite;
using menu::addImage;
using menu::childLabel;
using menu::rectObject;

constexpr glm::vec4 kGlass{0.05f, 0.08f, 0.14f, 0.62f};
// The sensors' arcs must read over a white car or a sunlit deck behind them, in every colour vision: the red
// of the nearest band, dark to a protanope, needs a ground darker than the see-through glass (colour_check).
constexpr glm::vec4 kSensorGlass{0.05f, 0.08f, 0.14f, 0.95f};
constexpr float kEdge = 30.0f;

// Under the mission number and the DEMO badge, right of the scheme button:
// clear of the driving controls of every scheme (the steering wheel's top is
// 320 units down), the views and the road ahead in the middle.
void parkingSensors(engine::Engine& e, engine::GameObject& layer) {
  engine::GameObject& widget =
      rectObject(e, "ParkingSensors", &layer, {0.0f, 1.0f}, {152.0f, 140.0f}, {kEdge + 84.0f + 76.0f, -kEdge - 164.0f});
  addImage(widget, Sprite::icon("button"), kSensorGlass);
  engine::GameObject& picture = rectObject(e, "ParkingSensorsPicture", &widget, {0.0f, 0.5f}, {70.0f, 132.0f},
                                           {40.0f, 0.0f});
  // The display sits on the layer, which stays awake while the widget is hidden.
  auto& display = layer.addComponent<ParkingSensorDisplay>();
  display.widget = &widget;
  display.picture = &addImage(picture, Sprite::icon("sensors_00"));
  auto& text = childLabel(e, "ParkingSensorsDistance", widget, "", 17.0f, menu::colour::kWhite, {1.0f, 0.5f},
                          {66.0f, 26.0f}, {-38.0f, 0.0f});
  text.outline = true;
  display.distanceText = &text;
  display.beepSound = &layer.addComponent<engine::AudioSource>("sensor_beep");
  display.toneSound = &layer.addComponent<engine::AudioSource>("sensor_tone");
  widget.setActive(false); // until the sensors' first reading
}

// A glass frame round the picture and the guide lines; a tap anywhere on it enlarges or shrinks it.
void rearCamera(engine::Engine& e, engine::GameObject& layer) {
  engine::GameObject& frame = rectObject(e, "RearCamera", &layer, {1.0f, 1.0f}, RearCamera::kSmallSize);
  RearCamera::placeFrame(frame, false);
  addImage(frame, Sprite::icon("button"), kGlass, true);
  auto& rear = layer.addComponent<RearCamera>();
  rear.frame = &frame;
  frame.addComponent<engine::Button>().bind(rear, "RearCamera", "Enlarge");
  engine::GameObject& picture = menu::stretchedObject(e, "RearCameraPicture", &frame, 5.0f);
  rear.picture = &addImage(picture, Sprite{});
  engine::GameObject& lines = menu::stretchedObject(e, "RearCameraLines", &frame, 5.0f);
  rear.lines = &addImage(lines, Sprite{});
}

// Under the view buttons' right end, over the gear lever: shown in the top view only.
void topViewHeading(engine::Engine& e, engine::GameObject& layer) {
  engine::GameObject& button = rectObject(e, "TopViewNorthUp", &layer, {1.0f, 1.0f}, {60.0f, 48.0f}, {-40.0f - 30.0f, -114.0f - 24.0f});
  addImage(button, Sprite::icon("button"), menu::colour::kWhite, true);
  auto& heading = layer.addComponent<TopViewHeading>();
  heading.button = &button;
  button.addComponent<engine::Button>().bind(heading, "TopViewHeading", "Toggle");
  heading.caption = &childLabel(e, "TopViewNorthUpCaption", button, "CAR UP", 13.0f, menu::colour::kInk);
  button.setActive(false);
}

// Beside the mission number, on the same glass.
void checkpointCounter(engine::Engine& e, engine::GameObject& layer) {
  engine::GameObject& pill =
      rectObject(e, "CheckpointCounter", &layer, {0.0f, 1.0f}, {88.0f, 40.0f}, {kEdge + 84.0f + 150.0f + 54.0f, -kEdge - 32.0f});
  addImage(pill, Sprite::icon("button"), kGlass);
  engine::GameObject& star = rectObject(e, "CheckpointCounterStar", &pill, {0.0f, 0.5f}, {26.0f, 26.0f}, {20.0f, 0.0f});
  addImage(star, Sprite::icon("star"));
  auto& text = childLabel(e, "CheckpointCounterText", pill, "0/0", 22.0f, menu::colour::kWhite, {0.0f, 0.5f},
                          {52.0f, 32.0f}, {60.0f, 0.0f});
  pill.addComponent<CheckpointCounter>().text = &text;
}

void courseCard(engine::Engine& e) {
  engine::Panel* panel = nullptr;
  engine::GameObject& layer = safeLayer(e, "CourseCardLayer", layer::kRewindBar + 1, panel);
  engine::GameObject& card = rectObject(e, "CourseCard", &layer, {0.5f, 0.5f}, {500.0f, 236.0f}, {0.0f, 40.0f});
  addImage(card, Sprite::icon("panel"), menu::colour::kCard);
  auto& c = layer.addComponent<CourseCard>();
  c.card = &card;
  c.titleText = &childLabel(e, "CourseCardTitle", card, "", 28.0f, menu::colour::kInk, {0.5f, 1.0f}, {460.0f, 40.0f},
                            {0.0f, -38.0f});
  struct Row {
    const char* name;
    const char* icon;
    float y;
    engine::Label** member;
  };
  const Row rows[] = {{"CourseCardTarget", "flag", -86.0f, &c.targetText},
                      {"CourseCardMarkers", "star", -122.0f, &c.markersText},
                      {"CourseCardPark", "parking", -158.0f, &c.parkText}};
  for (const Row& r : rows) {
    const std::string name = r.name;
    engine::GameObject& sign = rectObject(e, name + "Sign", &card, {0.0f, 1.0f}, {28.0f, 28.0f}, {44.0f, r.y});
    addImage(sign, Sprite::icon(r.icon));
    auto& l = childLabel(e, name, card, "", 19.0f, menu::colour::kInk, {0.0f, 1.0f}, {400.0f, 30.0f}, {268.0f, r.y});
    l.alignment = engine::Label::Align::Left;
    l.bold = false;
    *r.member = &l;
  }
  auto& go = childLabel(e, "CourseCardGo", card, "Touch or drive to start the clock", 16.0f, menu::colour::kMutedInk,
                        {0.5f, 0.0f}, {460.0f, 26.0f}, {0.0f, 28.0f});
  go.bold = true;
}

// Left of the pause card, over its dim: the card is 580 wide in the middle of the 1032 reference.
void pauseMap(engine::Engine& e) {
  engine::Panel* panel = nullptr;
  engine::GameObject& layer = safeLayer(e, "PauseMapLayer", layer::kPause + 1, panel);
  engine::GameObject& frame = rectObject(e, "PauseMap", &layer, {0.0f, 0.5f}, {208.0f, 344.0f}, {110.0f, 0.0f});
  addImage(frame, Sprite::icon("button"), kGlass);
  engine::GameObject& picture = rectObject(e, "PauseMapPicture", &frame, {0.5f, 0.0f}, {195.0f, 300.0f}, {0.0f, 156.0f});
  auto& map = layer.addComponent<PauseMap>();
  map.frame = &frame;
  map.picture = &addImage(picture, Sprite{});
  map.picture->preserveAspect = true;
  map.caption = &childLabel(e, "PauseMapCaption", frame, "", 16.0f, menu::colour::kWhite, {0.5f, 1.0f},
                            {196.0f, 26.0f}, {0.0f, -20.0f});
  frame.setActive(false);
}

// Under the clock and stars, over the far end of the road: the one place a short line is read at a glance.
void firstPlayHints(engine::Engine& e, engine::GameObject& layer) {
  engine::GameObject& bubble = rectObject(e, "HintBubble", &layer, {0.5f, 1.0f}, {470.0f, 46.0f}, {0.0f, -kEdge - 148.0f});
  addImage(bubble, Sprite::icon("button"), menu::colour::kCard);
  engine::GameObject& sign = rectObject(e, "HintBubbleSign", &bubble, {0.0f, 0.5f}, {34.0f, 34.0f}, {26.0f, 0.0f});
  addImage(sign, Sprite::icon("show_me"));
  auto& hints = layer.addComponent<FirstPlayHints>();
  hints.bubble = &bubble;
  hints.text = &childLabel(e, "HintBubbleText", bubble, "", 18.0f, menu::colour::kInk, {0.5f, 0.5f}, {410.0f, 34.0f},
                           {18.0f, 0.0f});
  bubble.setActive(false);
}

} // namespace

void buildDrivingAids(engine::Engine& e, PlayArea& playArea, bool realCourse) {
  engine::Panel* panel = nullptr;
  engine::GameObject& layer = safeLayer(e, "DrivingAids", layer::kPlay + 2, panel);
  parkingSensors(e, layer);
  checkpointCounter(e, layer);
  rearCamera(e, layer);
  topViewHeading(e, layer);
  layer.addComponent<ChaseOrbit>();
  // The test courses have no title or card of their own.
  if (realCourse) {
    courseCard(e);
    pauseMap(e);
    if (playArea.attempt().course() == 0) firstPlayHints(e, layer);
  }
}

} // namespace course
