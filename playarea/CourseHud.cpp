// The in-play panel along the top and upper right of the screen (time,
// stars, mission, pause, control scheme, camera views, drive/reverse), and
// the parking bar under it and the parking notices low in the middle. The
// bottom corners stay free for the driving controls.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "playarea/CameraViewMarker.h"
#include "playarea/CourseInterface.h"

#include <string>

namespace course {
namespace {

using engine::Sprite;
namespace colour = menu::colour;
using menu::addImage;
using menu::childLabel;
using menu::rectObject;

// Glass behind the readouts: dark enough for white text over any part of the course.
constexpr glm::vec4 kGlass{0.05f, 0.08f, 0.14f, 0.62f};
constexpr float kEdge = 30.0f; // distance from the safe area's edges

// The notices sit in the gap between the steering arrows and the brake on
// the reference screen (354 to 632), which wider screens only widen.
// The bar sits above them.
constexpr glm::vec2 kNoticeSize{262.0f, 74.0f};
constexpr glm::vec2 kBarSize{262.0f, 54.0f};
constexpr float kNoticeShift = -23.0f;
constexpr float kNoticeBottom = 36.0f;

constexpr std::array<const char*, 5> kViewIcons{"view_incar", "view_top", "view_rear", "view_side", "view_chase"};

void timeAndStars(engine::Engine& e, engine::GameObject& hud, CourseInterface& ui) {
  engine::GameObject& clock = rectObject(e, "TimeCard", &hud, {0.5f, 1.0f}, {224.0f, 56.0f}, {0.0f, -kEdge - 28.0f});
  addImage(clock, Sprite::icon("button"), kGlass);
  engine::GameObject& sign = rectObject(e, "TimeCardSign", &clock, {0.0f, 0.5f}, {32.0f, 32.0f}, {30.0f, 0.0f});
  addImage(sign, Sprite::icon("stopwatch"), {0.62f, 0.80f, 1.0f, 1.0f});
  ui.TimeText = &childLabel(e, "TimeText", clock, "00:00.00", 30.0f, colour::kWhite, {0.5f, 0.5f}, {160.0f, 44.0f},
                            {18.0f, 0.0f});

  engine::GameObject& row = rectObject(e, "StarsRow", &clock, {0.5f, 0.0f}, {146.0f, 44.0f}, {0.0f, -26.0f});
  addImage(row, Sprite::icon("button"), kGlass);
  ui.StarTex = {Sprite::icon("star_lost"), Sprite::icon("star")};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& star = rectObject(e, "PlayAreaStars" + std::to_string(i), &row, {0.5f, 0.5f}, {36.0f, 36.0f},
                                          {static_cast<float>(i - 1) * 44.0f, 0.0f});
    ui.PlayAreaStars[static_cast<size_t>(i)] = &addImage(star, ui.StarTex[1]);
  }
}

void cameraViews(engine::Engine& e, engine::GameObject& hud, const Targets& t, CourseInterface& ui) {
  constexpr float kButton = 56.0f, kStep = 64.0f;
  const float width = kStep * 5.0f + 12.0f;
  engine::GameObject& strip = rectObject(e, "CameraViews", &hud, {1.0f, 1.0f}, {width, 76.0f},
                                         {-kEdge - width * 0.5f, -kEdge - 38.0f});
  addImage(strip, Sprite::icon("button"), kGlass);
  ui.cameraAngles.assign(kCameraAngles.begin(), kCameraAngles.end());
  for (size_t i = 0; i < kCameraAngles.size(); ++i) {
    const std::string name = "CameraImg" + std::to_string(i);
    engine::GameObject& b = rectObject(e, name, &strip, {0.5f, 0.5f}, {kButton, kButton},
                                       {(static_cast<float>(i) - 2.0f) * kStep, 4.0f});
    ui.CameraImg.push_back(&addImage(b, Sprite::icon("button"), colour::kWhite, true));
    // One press marks the button and switches the view, both through the car camera's table.
    auto& button = b.addComponent<engine::Button>();
    button.bind(t.carCamera, Targets::kCarCamera, "ChangeCameraColor", static_cast<int>(i));
    button.addBinding(t.carCamera, Targets::kCarCamera, "ChangeCameraAngle", kCameraAngles[i]);
    engine::GameObject& glyph = rectObject(e, name + "Icon", &b, {0.5f, 0.5f}, {48.0f, 48.0f});
    addImage(glyph, Sprite::icon(kViewIcons[i]));
  }
  engine::GameObject& bar = rectObject(e, "CameraSelected", &strip, {0.5f, 0.5f}, {34.0f, 5.0f});
  addImage(bar, Sprite{}, colour::kWhite);
  auto& marker = strip.addComponent<CameraViewMarker>();
  marker.buttons = ui.CameraImg;
  marker.marker = &engine::ensureRect(bar);
}

// The drive/reverse lever: D above R, the knob beside the chosen letter. The
// knob is GearButton, whose pivot is the switch's state, so moving the pivot
// is what slides it between the two letters.
void gearSwitch(engine::Engine& e, engine::GameObject& hud, const Targets& t, CourseInterface& ui) {
  constexpr glm::vec2 kTrack{112.0f, 184.0f};
  constexpr glm::vec2 kKnob{56.0f, 120.0f};
  engine::GameObject& track =
      rectObject(e, "GearSwitch", &hud, {1.0f, 0.0f}, kTrack, {-kEdge - kTrack.x * 0.5f - 2.0f, 340.0f});
  addImage(track, Sprite::icon("button"), kGlass, true);
  bindPlayArea(track, t, "GearClick");
  engine::GameObject& slot = rectObject(e, "GearSlot", &track, {0.5f, 0.5f}, {20.0f, 150.0f}, {24.0f, 0.0f});
  addImage(slot, Sprite::icon("button"), {0.0f, 0.0f, 0.0f, 0.45f});
  // Drive puts the knob's centre 23 units above the track's centre, reverse 23 below.
  const float travel = kKnob.y * (0.26f + 0.125f) * 0.5f;
  auto& d = childLabel(e, "GearDriveLetter", track, "D", 30.0f, colour::kWhite, {0.5f, 0.5f}, {40.0f, 40.0f},
                       {-28.0f, travel});
  d.outline = true;
  auto& r = childLabel(e, "GearReverseLetter", track, "R", 30.0f, colour::kWhite, {0.5f, 0.5f}, {40.0f, 40.0f},
                       {-28.0f, -travel});
  r.outline = true;

  engine::GameObject& knob = e.createObject("GearButton", &track.transform());
  auto& rect = engine::ensureRect(knob);
  rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.setSizeDelta(kKnob);
  rect.setPivot({0.49f, -0.125f}); // drive
  // With pivot y p the knob's centre sits (0.5 - p) x height above the anchored point.
  rect.setAnchoredPosition({24.0f - 0.01f * kKnob.x, travel - 0.625f * kKnob.y});
  ui.GearButton = &addImage(knob, Sprite::icon("gear_knob"), colour::kWhite, true);
  bindPlayArea(knob, t, "GearClick");
}

} // namespace

void buildPlayPanel(engine::Engine& e, const Targets& t, CourseInterface& ui) {
  engine::GameObject& hud = safeLayer(e, "PlayAreaAlert", layer::kPlay, ui.PlayAreaAlert);

  roundButton(e, "PauseButton", hud, {0.0f, 1.0f}, 64.0f, {kEdge + 32.0f, -kEdge - 32.0f}, "pause", "", t,
              "PauseClick");
  roundButton(e, "ControllerButton", hud, {0.0f, 1.0f}, 64.0f, {kEdge + 32.0f, -kEdge - 116.0f}, "controls", "", t,
              "ControllClick");
  ui.MissionNo[0] = &missionPill(e, "PlayMission", "MissionNo0", hud, {0.0f, 1.0f}, {kEdge + 84.0f + 75.0f, -kEdge - 32.0f},
                                 true);

  timeAndStars(e, hud, ui);
  cameraViews(e, hud, t, ui);
  gearSwitch(e, hud, t, ui);
}

void buildParkingIndicators(engine::Engine& e, CourseInterface& ui) {
  // Low in the middle of the screen, between the thumbs' controls and under
  // the car, so they never hide it. They hang on the whole screen, as the
  // driving controls do, not on the safe area.
  engine::GameObject& screen = menu::stretchedObject(e, "ParkingIndicators", nullptr);
  menu::addPanel(screen, layer::kPlay + 1);

  // The bar's own object is the panel that is shown and hidden as a whole; the fill hangs straight under it.
  const float barY = kNoticeBottom + kNoticeSize.y + 10.0f + kBarSize.y * 0.5f;
  engine::GameObject& bar = rectObject(e, "ParkingBar", &screen, {0.5f, 0.0f}, kBarSize, {kNoticeShift, barY});
  addImage(bar, Sprite::icon("button"), kGlass);
  engine::GameObject& sign = rectObject(e, "ParkingBarSign", &bar, {0.0f, 0.5f}, {40.0f, 40.0f}, {30.0f, 0.0f});
  addImage(sign, Sprite::icon("parking"));
  auto& caption = childLabel(e, "ParkingBarCaption", bar, "PARKING... HOLD STILL", 14.0f, colour::kWhite,
                             {0.0f, 1.0f}, {190.0f, 20.0f}, {155.0f, -15.0f});
  caption.alignment = engine::Label::Align::Left;
  engine::GameObject& track = rectObject(e, "FillBarTrack", &bar, {0.0f, 0.0f}, {190.0f, 12.0f}, {155.0f, 16.0f});
  addImage(track, Sprite{}, {1.0f, 1.0f, 1.0f, 0.22f});
  engine::GameObject& fill = rectObject(e, "FillBar", &bar, {0.0f, 0.0f}, {190.0f, 12.0f}, {155.0f, 16.0f});
  ui.FillBar = &addImage(fill, Sprite{}, colour::kGreen);
  ui.FillBar->setFillMethod(engine::Image::FillMethod::Horizontal);
  ui.FillBar->setFillAmount(0.0f);
  ui.ParkingBarCaption = &caption;

  // The two notices share a place under the bar: a sign, what is wrong and what to do.
  struct Notice {
    const char* name;
    const char* icon;
    const char* title;
    const char* text;
    engine::Image** member;
  };
  const Notice notices[] = {
      {"TurnAround", "turn_around", "WRONG WAY", "Park facing the arrow", &ui.TurnAround},
      {"ClearCheckpoint", "star", "STARS FIRST", "Pass every star, then park", &ui.ClearCheckpoint},
  };
  for (const Notice& n : notices) {
    engine::GameObject& card =
        rectObject(e, n.name, &screen, {0.5f, 0.0f}, kNoticeSize, {kNoticeShift, kNoticeBottom + kNoticeSize.y * 0.5f});
    *n.member = &addImage(card, Sprite::icon("button"), colour::kCard);
    const std::string name = n.name;
    engine::GameObject& glyph = rectObject(e, name + "Sign", &card, {0.0f, 0.5f}, {46.0f, 46.0f}, {34.0f, 0.0f});
    addImage(glyph, Sprite::icon(n.icon));
    auto& title = childLabel(e, name + "Title", card, n.title, 18.0f, colour::kInk, {0.0f, 0.5f}, {186.0f, 24.0f},
                             {158.0f, 13.0f});
    title.alignment = engine::Label::Align::Left;
    auto& words = childLabel(e, name + "Text", card, n.text, 15.0f, colour::kMutedInk, {0.0f, 0.5f}, {186.0f, 22.0f},
                             {158.0f, -12.0f});
    words.alignment = engine::Label::Align::Left;
    words.bold = false;
  }
}

} // namespace course
