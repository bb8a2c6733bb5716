#include "menu/PlayerSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "menu/MenuLayout.h"
#include "menu/MenuWidgets.h"
#include "state/PlayerPrefs.h"
#include "ui/BTPlay.h"

#include <fmt/format.h>

#include <mutex>

void PlayerSettings::start() { showAll(); }

namespace {

std::string stepText(const state::SteppedSetting& s, float v) {
  return s.step < 1.0f ? fmt::format("x{:.1f}", v) : fmt::format("{:.0f} deg", v);
}

} // namespace

void PlayerSettings::showAll() {
  const engine::PreferenceStore& prefs = engine().prefs();
  if (ghostImg) ghostImg->setSprite(onOffTexture[prefs.getInt(state::kGhostCar) != 0 ? 0 : 1]);
  if (leftHandedImg) leftHandedImg->setSprite(onOffTexture[prefs.getInt(state::kLeftHanded) != 0 ? 0 : 1]);
  for (size_t i = 0; i < stepValue.size(); ++i)
    if (stepValue[i])
      stepValue[i]->setText(stepText(state::kSteppedSettings[i], state::steppedValue(prefs, state::kSteppedSettings[i])));
}

void PlayerSettings::ChangeLeftHanded() {
  auto& prefs = engine().prefs();
  state::runPlayerPrefsFirstRun(prefs);
  prefs.setInt(state::kLeftHanded, prefs.getInt(state::kLeftHanded) != 0 ? 0 : 1);
  showAll();
}

void PlayerSettings::Step(int code) {
  const size_t i = static_cast<size_t>(code / 2);
  if (code < 0 || i >= std::size(state::kSteppedSettings)) return;
  ::BTPlay(engine());
  state::stepSetting(engine().prefs(), state::kSteppedSettings[i], code % 2 == 1 ? 1 : -1);
  showAll();
}

void PlayerSettings::Open() {
  ::BTPlay(engine());
  showAll();
  if (root) root->setActive(true);
}

void PlayerSettings::Close() {
  ::BTPlay(engine());
  if (root) root->setActive(false);
}

void PlayerSettings::ChangeGhost() {
  auto& prefs = engine().prefs();
  prefs.setInt(state::kGhostCar, prefs.getInt(state::kGhostCar) != 0 ? 0 : 1);
  showAll();
}

void PlayerSettings::registerBindings() {
  engine::ClassBinding<PlayerSettings>("PlayerSettings")
      .op("Open", &PlayerSettings::Open)
      .op("Close", &PlayerSettings::Close)
      .op("ChangeGhost", &PlayerSettings::ChangeGhost)
      .op("ChangeLeftHanded", &PlayerSettings::ChangeLeftHanded)
      .op("Step", &PlayerSettings::Step, 0, 2 * static_cast<int>(std::size(state::kSteppedSettings)) - 1);
}

namespace menu {
namespace {

void caption(engine::Engine& e, const std::string& name, engine::GameObject& card, const char* icon,
             const std::string& text, float y) {
  engine::GameObject& sign = rectObject(e, name + "Icon", &card, {0.0f, 1.0f}, {44.0f, 44.0f}, {80.0f, y});
  addImage(sign, engine::Sprite::icon(icon), colour::kBlue);
  auto& l = childLabel(e, name + "Caption", card, text, 24.0f, colour::kInk, {0.0f, 1.0f}, {220.0f, 40.0f}, {228.0f, y});
  l.alignment = engine::Label::Align::Left;
}

void bind(engine::GameObject& o, PlayerSettings& s, const char* op) {
  o.addComponent<engine::Button>().bind(s, "PlayerSettings", op);
}

engine::GameObject& roundButton(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                                glm::vec2 anchor, glm::vec2 position, const char* icon, glm::vec4 face,
                                PlayerSettings& s, const char* op) {
  engine::GameObject& o = rectObject(e, name, &parent, anchor, {56.0f, 56.0f}, position);
  addImage(o, engine::Sprite::icon("button"), face, true);
  bind(o, s, op);
  engine::GameObject& picture = rectObject(e, name + "Icon", &o, {0.5f, 0.5f}, glm::vec2(56.0f * 0.62f));
  addImage(picture, engine::Sprite::icon(icon));
  return o;
}

/// A stepped setting's row: its caption, then - value + at the card's right.
void stepper(engine::Engine& e, const std::string& name, engine::GameObject& card, const char* icon,
             const std::string& text, float y, PlayerSettings& s, size_t index) {
  caption(e, name, card, icon, text, y);
  for (int up = 0; up < 2; ++up) {
    engine::GameObject& b = rectObject(e, name + (up ? "Up" : "Down"), &card, {1.0f, 1.0f}, {52.0f, 52.0f},
                                       {up ? -60.0f : -200.0f, y});
    addImage(b, engine::Sprite::icon("button"), colour::kBlue, true);
    b.addComponent<engine::Button>().bind(s, "PlayerSettings", "Step", static_cast<int>(index) * 2 + up);
    childLabel(e, name + (up ? "UpCaption" : "DownCaption"), b, up ? "+" : "-", 32.0f, colour::kWhite);
  }
  s.stepValue[index] = &childLabel(e, name + "Value", card, "", 24.0f, colour::kInk, {1.0f, 1.0f}, {86.0f, 40.0f},
                                   {-130.0f, y});
}

} // namespace

PlayerSettings& buildPlayerSettings(engine::Engine& e, engine::GameObject& settingsCard,
                                    const std::array<engine::Sprite, 2>& onOffTexture) {
  static std::once_flag once;
  std::call_once(once, PlayerSettings::registerBindings);
  auto& s = settingsCard.addComponent<PlayerSettings>();
  s.onOffTexture = onOffTexture;
  roundButton(e, "PlayerSettingsButton", settingsCard, {0.0f, 1.0f}, {38.0f, -38.0f}, "settings", colour::kBlue, s,
              "Open");

  // A dialog of its own above the settings card: a dimmed screen that swallows presses, a card in the middle.
  engine::GameObject& root = stretchedObject(e, "PlayerSettingsAlert", nullptr);
  root.transform().setLocalScale({1.0f, 1.0f, 1.0f});
  addPanel(root, layer::kSettings + 1);
  addImage(root, engine::Sprite{}, colour::kDim, true);
  engine::GameObject& card = rectObject(e, "PlayerSettingsCard", &root, {0.5f, 0.5f}, {520.0f, 560.0f});
  addImage(card, engine::Sprite::icon("panel"), colour::kCard, true);
  childLabel(e, "PlayerSettingsTitle", card, "MORE SETTINGS", 32.0f, colour::kInk, {0.5f, 1.0f}, {400.0f, 50.0f},
             {0.0f, -42.0f});
  roundButton(e, "PlayerSettingsCloseButton", card, {1.0f, 1.0f}, {-38.0f, -38.0f}, "close", colour::kRed, s, "Close");

  caption(e, "Ghost", card, "car", "Ghost car", -112.0f);
  engine::GameObject& sw = rectObject(e, "ghostImg", &card, {1.0f, 1.0f}, {132.0f, 60.0f}, {-130.0f, -112.0f});
  s.ghostImg = &addImage(sw, onOffTexture[0], colour::kWhite, true);
  bind(sw, s, "ChangeGhost");
  stepper(e, "SteerSensitivity", card, "scheme_wheel", "Steering", -182.0f, s, 0);
  stepper(e, "TiltSensitivity", card, "scheme_tilt", "Tilt", -252.0f, s, 1);
  stepper(e, "TiltDeadZone", card, "scheme_tilt", "Dead zone", -322.0f, s, 2);
  caption(e, "LeftHanded", card, "pedal_gas", "Left-handed", -392.0f);
  engine::GameObject& hand = rectObject(e, "leftHandedImg", &card, {1.0f, 1.0f}, {132.0f, 60.0f}, {-130.0f, -392.0f});
  s.leftHandedImg = &addImage(hand, onOffTexture[1], colour::kWhite, true);
  bind(hand, s, "ChangeLeftHanded");

  s.root = &root;
  root.setActive(false);
  s.showAll();
  return s;
}

} // namespace menu
