// What a crash brings up: the crash notice, the rewind offer and, once the
// rewind runs, the slider panel with its resume button.
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "playarea/CourseInterface.h"

namespace course {
namespace {

using engine::Sprite;
namespace colour = menu::colour;
using menu::addImage;
using menu::childLabel;
using menu::rectObject;

// The longest recording a rewind can go back over; the slider starts there so
// the first range change puts the knob at the end of what was recorded.
constexpr float kLongestRecording = 200.0f;

void crashNotice(engine::Engine& e, CourseInterface& ui) {
  // At the top, where the clock stood (the play panel hides meanwhile): what was hit
  // is usually ahead of the car, in the middle of the view.
  engine::GameObject& safe = safeLayer(e, "CrashAlert", layer::kCrash, ui.CrashAlert);
  engine::GameObject& card = rectObject(e, "CrashAlertCard", &safe, {0.5f, 1.0f}, {380.0f, 128.0f}, {0.0f, -86.0f});
  addImage(card, Sprite::icon("panel"), colour::kCard);
  engine::GameObject& burst = rectObject(e, "CrashAlertSign", &card, {0.0f, 0.5f}, {96.0f, 96.0f}, {66.0f, 0.0f});
  addImage(burst, Sprite::icon("crash"));
  auto& title = childLabel(e, "CrashAlertTitle", card, "CRASH!", 44.0f, colour::kRed, {0.0f, 0.5f}, {240.0f, 54.0f},
                           {250.0f, 16.0f});
  title.alignment = engine::Label::Align::Left;
  auto& text = childLabel(e, "CrashAlertText", card, "You hit something.", 19.0f, colour::kMutedInk, {0.0f, 0.5f},
                          {240.0f, 30.0f}, {250.0f, -28.0f});
  text.alignment = engine::Label::Align::Left;
  text.bold = false;
}

void rewindOffer(engine::Engine& e, const Targets& t, CourseInterface& ui) {
  engine::GameObject& card =
      dialog(e, "RewindAlert", layer::kRewindOffer, {500.0f, 330.0f}, "REWIND?", ui.RewindAlert, ui.rewindAnimation);
  engine::GameObject& sign = rectObject(e, "RewindAlertSign", &card, {0.5f, 1.0f}, {76.0f, 76.0f}, {0.0f, -112.0f});
  addImage(sign, Sprite::icon("rewind"));
  auto& text = childLabel(e, "RewindAlertText", card, "Wind back to before the crash\nand drive on from there.",
                          20.0f, colour::kMutedInk, {0.5f, 1.0f}, {430.0f, 56.0f}, {0.0f, -188.0f});
  text.bold = false;
  wideButton(e, "RewindNoButton", card, {0.5f, 0.0f}, {196.0f, 64.0f}, {-108.0f, 56.0f}, "GIVE UP", "", colour::kRed,
             t, "CloseRewindClick");
  wideButton(e, "RewindYesButton", card, {0.5f, 0.0f}, {196.0f, 64.0f}, {108.0f, 56.0f}, "REWIND", "rewind",
             colour::kGreen, t, "ShowAddRewind");
}

void rewindBar(engine::Engine& e, const Targets& t, CourseInterface& ui) {
  engine::Panel* panel = nullptr;
  engine::GameObject& safe = safeLayer(e, "RewindObject", layer::kRewindBar, panel);
  ui.RewindObject = &panel->gameObject();
  engine::GameObject& card = rectObject(e, "RewindObjectCard", &safe, {0.5f, 1.0f}, {620.0f, 86.0f}, {0.0f, -186.0f});
  addImage(card, Sprite::icon("panel"), colour::kCard, true);
  engine::GameObject& sign = rectObject(e, "RewindObjectSign", &card, {0.0f, 0.5f}, {52.0f, 52.0f}, {44.0f, 0.0f});
  addImage(sign, Sprite::icon("rewind"));
  auto& hint = childLabel(e, "RewindObjectText", card, "Drag to pick where to drive on", 15.0f, colour::kMutedInk,
                          {0.0f, 1.0f}, {280.0f, 20.0f}, {236.0f, -16.0f});
  hint.bold = false;
  // Its range starts at the longest recording, so the first range change puts the knob at the end of it.
  ui.RewindSlider = &trackSlider(e, card,
                                 {"RewindSlider", {0.0f, 0.5f}, {236.0f, -10.0f}, 280.0f, 0.0f, kLongestRecording,
                                  kLongestRecording, true});
  wideButton(e, "ResumeRewindButton", card, {1.0f, 0.5f}, {190.0f, 60.0f}, {-108.0f, 0.0f}, "DRIVE ON", "play",
             colour::kGreen, t, "ResumeRewind");
}

} // namespace

void buildCrashAndRewind(engine::Engine& e, const Targets& t, CourseInterface& ui) {
  crashNotice(e, ui);
  rewindOffer(e, t, ui);
  rewindBar(e, t, ui);
}

} // namespace course
