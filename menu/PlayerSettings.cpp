/*
 * Shows and changes the player's extra settings: on/off switches and stepped values, all kept in
 * the preference store. A press runs a named operation that writes the store, redraws every row
 * from it and then calls `changed`, so the widgets hold no values of their own. The row builders
 * fill `switchImg` and `stepValue`, and rows left out stay null and are skipped. The operations
 * have to be registered before a button is bound, which addPlayerSettingsRows sees to.
 */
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
#include "menu/SettingsRows.h"
#include "state/PlayerPrefs.h"
#include "ui/BTPlay.h"
#include "ui/GraphicsQuality.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

namespace {

// The switches of the card, in PlayerSettings::switchImg's order.
struct SwitchSetting {
  // Where the value lives in the store; zero means off and anything else on.
  const char* key;
  const char* name;
  const char* switchName;
  const char* icon;
  const char* caption;
  // Has to equal a name given in registerBindings, since the row's button finds its operation by
  // this text.
  const char* op;
};
constexpr SwitchSetting kSwitches[] = {
    {state::kGhostCar, "Ghost", "ghostImg", "car", "Ghost car", "ChangeGhost"},
    {state::kLeftHanded, "LeftHanded", "leftHandedImg", "pedal_gas", "Left-handed", "ChangeLeftHanded"},
    {state::kReducedMotion, "ReducedMotion", "reducedMotionImg", "view_chase", "Reduced motion", "ChangeReducedMotion"},
    {state::kHaptics, "Haptics", "hapticsImg", "controls", "Vibration", "ChangeHaptics"},
};
// Indexes both kSwitches and switchImg, so a new switch has to take the same place in the table
// and here.
enum SwitchIndex : size_t { kGhost, kLeftHanded, kReducedMotion, kHaptics };

// Quality is shown as a word, fine steps as a factor and steps of 1 or more as degrees: 1.5 with a
// step below 1 gives "x1.5", 3 with a step of 1 gives "3 deg".
std::string stepText(const state::SteppedSetting& s, float v) {
  if (s.key == state::kGraphicsQuality.key) {
    static constexpr const char* kQuality[] = {"AUTO", "LOW", "MEDIUM", "HIGH"};
    // The clamp keeps a stray stored value inside the four names: 2 gives "MEDIUM", 7 gives
    // "HIGH".
    return kQuality[static_cast<size_t>(std::clamp(static_cast<int>(v), 0, 3))];
  }
  return s.step < 1.0f ? fmt::format("x{:.1f}", v) : fmt::format("{:.0f} deg", v);
}

void toggle(PlayerSettings& s, size_t which) {
  auto& prefs = s.engine().prefs();
  // The first-run values have to be in the store before the flip. Otherwise vibration, shown as on
  // while the store reads 0, would be written as 1 and the first press would seem to do nothing.
  state::runPlayerPrefsFirstRun(prefs);
  const char* key = kSwitches[which].key;
  // Any non-zero value counts as on, so a stored 5 becomes 0 and the next press writes 1.
  prefs.setInt(key, prefs.getInt(key) != 0 ? 0 : 1);
  s.showAll();
  // Called last, when the store already holds the new value. It may be empty, as not every owner
  // of these rows sets it.
  if (s.changed) s.changed();
}

} // namespace

void PlayerSettings::start() { showAll(); }

// Redraws every row from the store, so it can be called at any time, even with some rows missing.
void PlayerSettings::showAll() {
  const engine::PreferenceStore& prefs = engine().prefs();
  for (size_t i = 0; i < switchImg.size(); ++i) {
    if (!switchImg[i]) continue;
    // Haptics are on before their first-run value is written, when the store still reads 0.
    const bool on = i == kHaptics ? state::haptics(prefs) : prefs.getInt(kSwitches[i].key) != 0;
    // The pair is ordered on first, off second.
    switchImg[i]->setSprite(onOffTexture[on ? 0 : 1]);
  }
  for (size_t i = 0; i < stepValue.size(); ++i)
    if (stepValue[i])
      stepValue[i]->setText(stepText(state::kSteppedSettings[i], state::steppedValue(prefs, state::kSteppedSettings[i])));
}

void PlayerSettings::ChangeGhost() { toggle(*this, kGhost); }
void PlayerSettings::ChangeLeftHanded() { toggle(*this, kLeftHanded); }
void PlayerSettings::ChangeReducedMotion() { toggle(*this, kReducedMotion); }
void PlayerSettings::ChangeHaptics() { toggle(*this, kHaptics); }

// One number carries both the setting and the direction: index x 2, plus 1 for up. Code 5 is
// setting 2 going up, code 4 the same setting going down.
void PlayerSettings::Step(int code) {
  const size_t i = static_cast<size_t>(code / 2);
  // The sign needs its own test, because -1 / 2 is 0 in C++ and would pass as the first setting.
  if (code < 0 || i >= std::size(state::kSteppedSettings)) return;
  ::BTPlay(engine());
  state::stepSetting(engine().prefs(), state::kSteppedSettings[i], code % 2 == 1 ? 1 : -1);
  showAll();
  if (changed) changed();
}

void PlayerSettings::Open() {
  ::BTPlay(engine());
  // Read again at each opening, as the store may have changed while the dialog was hidden.
  showAll();
  if (root) root->setActive(true);
}

void PlayerSettings::Close() {
  ::BTPlay(engine());
  // Nothing is saved here, since each press has already written its change to the store.
  if (root) root->setActive(false);
}

void PlayerSettings::registerBindings() {
  // Step accepts two codes per stepped setting; four settings, for example, give 0 to 7.
  engine::ClassBinding<PlayerSettings>("PlayerSettings")
      .op("Open", &PlayerSettings::Open)
      .op("Close", &PlayerSettings::Close)
      .op("ChangeGhost", &PlayerSettings::ChangeGhost)
      .op("ChangeLeftHanded", &PlayerSettings::ChangeLeftHanded)
      .op("ChangeReducedMotion", &PlayerSettings::ChangeReducedMotion)
      .op("ChangeHaptics", &PlayerSettings::ChangeHaptics)
      .op("Step", &PlayerSettings::Step, 0, 2 * static_cast<int>(std::size(state::kSteppedSettings)) - 1);
}

namespace menu {
namespace {

// Laid out like menu::iconButton, but that one binds to "ChooseMode", while these presses go to
// PlayerSettings.
engine::GameObject& roundButton(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                                glm::vec2 anchor, glm::vec2 position, const char* icon, glm::vec4 face,
                                PlayerSettings& s, const char* op) {
  engine::GameObject& o = rectObject(e, name, &parent, anchor, {56.0f, 56.0f}, position);
  addImage(o, engine::Sprite::icon("button"), face, true);
  o.addComponent<engine::Button>().bind(s, "PlayerSettings", op);
  engine::GameObject& picture = rectObject(e, name + "Icon", &o, {0.5f, 0.5f}, glm::vec2(56.0f * 0.62f));
  addImage(picture, engine::Sprite::icon(icon));
  return o;
}

/// A stepped setting's row: its caption, then - value + at the card's right.
void stepper(engine::Engine& e, const std::string& name, engine::GameObject& card, const char* icon,
             const std::string& text, float y, PlayerSettings& s, size_t index) {
  rowCaption(e, name, card, icon, text, y, colour::kBlue);
  for (int up = 0; up < 2; ++up) {
    // Down at -200, value at -130 and up at -60 from the card's right edge: the 86 wide value box
    // just fits between the two 52 wide buttons.
    engine::GameObject& b = rectObject(e, name + (up ? "Up" : "Down"), &card, {1.0f, 1.0f}, {52.0f, 52.0f},
                                       {up ? -60.0f : -200.0f, y});
    addImage(b, engine::Sprite::icon("button"), colour::kBlue, true);
    // Encodes what Step decodes: index 2 with up = 1 sends 5.
    b.addComponent<engine::Button>().bind(s, "PlayerSettings", "Step", static_cast<int>(index) * 2 + up);
    childLabel(e, name + (up ? "UpCaption" : "DownCaption"), b, up ? "+" : "-", 32.0f, colour::kWhite);
  }
  // Left empty here; showAll writes the text.
  s.stepValue[index] = &childLabel(e, name + "Value", card, "", 20.0f, colour::kInk, {1.0f, 1.0f}, {86.0f, 40.0f},
                                   {-130.0f, y});
}

void switchOf(engine::Engine& e, engine::GameObject& card, PlayerSettings& s, size_t which, float y) {
  const SwitchSetting& w = kSwitches[which];
  s.switchImg[which] =
      &switchRow(e, w.name, w.switchName, card, w.icon, w.caption, y, s.onOffTexture, s, "PlayerSettings", w.op,
                 colour::kBlue);
}

} // namespace

PlayerSettings& addPlayerSettingsRows(engine::Engine& e, engine::GameObject& owner, engine::GameObject& card,
                                      const std::array<engine::Sprite, 2>& onOffTexture, const PlayerSettingsRows& rows) {
  static std::once_flag once;
  // Operations are registered once however many cards use these rows, and before the first row
  // binds a button to them.
  std::call_once(once, PlayerSettings::registerBindings);
  auto& s = owner.addComponent<PlayerSettings>();
  // Set ahead of the rows, because switchOf passes these pictures on to each switch.
  s.onOffTexture = onOffTexture;
  float y = rows.top;
  // Returns the current row's height and moves down for the next. It is called only for rows that
  // are built, so leaving one out makes no gap: with top -100 and spacing 60, Steering sits at
  // -160 below the ghost row, or at -100 without it.
  const auto next = [&y, &rows] {
    const float at = y;
    y -= rows.spacing;
    return at;
  };
  if (rows.ghost) switchOf(e, card, s, kGhost, next());
  // The last argument of each stepper is its index in state::kSteppedSettings, so a change of
  // order there has to be followed here.
  stepper(e, "SteerSensitivity", card, "scheme_wheel", "Steering", next(), s, 0);
  stepper(e, "TiltSensitivity", card, "scheme_tilt", "Tilt", next(), s, 1);
  stepper(e, "TiltDeadZone", card, "scheme_tilt", "Dead zone", next(), s, 2);
  if (rows.layout) switchOf(e, card, s, kLeftHanded, next());
  switchOf(e, card, s, kReducedMotion, next());
  switchOf(e, card, s, kHaptics, next());
  stepper(e, "GraphicsQuality", card, "view_top", "Graphics", next(), s, 3);
  s.showAll();
  return s;
}

PlayerSettings& buildPlayerSettings(engine::Engine& e, engine::GameObject& settingsCard,
                                    const std::array<engine::Sprite, 2>& onOffTexture) {
  // A dialog of its own above the settings card: a dimmed screen that swallows presses, a card in the middle.
  engine::GameObject& root = stretchedObject(e, "PlayerSettingsAlert", nullptr);
  root.transform().setLocalScale({1.0f, 1.0f, 1.0f});
  // One above the settings layer, so the dialog is drawn over the card that opens it.
  addPanel(root, layer::kSettings + 1);
  addImage(root, engine::Sprite{}, colour::kDim, true);
  engine::GameObject& card = rectObject(e, "PlayerSettingsCard", &root, {0.5f, 0.5f}, {520.0f, 560.0f});
  addImage(card, engine::Sprite::icon("panel"), colour::kCard, true);
  childLabel(e, "PlayerSettingsTitle", card, "MORE SETTINGS", 32.0f, colour::kInk, {0.5f, 1.0f}, {400.0f, 50.0f},
             {0.0f, -42.0f});
  // The component goes on the settings card and not on the dialog, so the button that opens the
  // dialog has a target outside the hidden part.
  PlayerSettings& s = addPlayerSettingsRows(e, settingsCard, card, onOffTexture, {});
  // The graphics quality shows at once, behind the card.
  engine::Engine* engine = &e;
  // Captures a copy of the pointer, so the engine has to outlive this callback.
  s.changed = [engine] { applyGraphicsQuality(*engine); };
  roundButton(e, "PlayerSettingsButton", settingsCard, {0.0f, 1.0f}, {38.0f, -38.0f}, "settings", colour::kBlue, s,
              "Open");
  roundButton(e, "PlayerSettingsCloseButton", card, {1.0f, 1.0f}, {-38.0f, -38.0f}, "close", colour::kRed, s, "Close");
  // Open and Close do nothing to the screen while `root` is null, which is how rows placed
  // directly on another card work without a dialog.
  s.root = &root;
  root.setActive(false);
  return s;
}

} // namespace menu
