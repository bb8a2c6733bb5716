/*
 * Puts the player's stored settings into force on the running course and builds the settings layer
 * that opens from the pause panel. A change in the settings rows calls `changed`, which runs
 * applyCourseSettings, and that reads the preferences again. The volumes have sliders of their
 * own, with a callback that stops the music. One PlayerSettings component serves both the open and
 * the close button, through the layer's root object.
 */
#include "playarea/CourseSettings.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "menu/MenuWidgets.h"
#include "menu/PlayerSettings.h"
#include "menu/VolumeSliders.h"
#include "playarea/CourseWidgets.h"
#include "playarea/PlayerControls.h"
#include "engine/store/PreferenceStore.h"
#include "state/PlayerPrefs.h"
#include "state/PrefKeys.h"
#include "ui/BGSound.h"
#include "ui/GraphicsQuality.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/controls/OnScreenControls.h"

namespace course {
namespace {
namespace colour = menu::colour;
using engine::Sprite;

// Over the pause panel and its map, under the control chooser.
constexpr int kSettingsLayer = layer::kPause + 5;
} // namespace

// Applies everything each time instead of only what changed, so the caller need not say which
// setting moved. Controls or a chase camera that the scene does not have are skipped; graphics
// quality and volumes are applied either way.
void applyCourseSettings(engine::Engine& e) {
  const auto& prefs = e.prefs();
  if (auto* controls = e.findObjectOfType<vehicle::OnScreenControls>()) applyPlayerControls(prefs, *controls);
  if (auto* chase = e.findObjectOfType<vehicle::ChaseCamera>()) chase->setReducedMotion(state::reducedMotion(prefs));
  applyGraphicsQuality(e);
  BGSound::applyVolumes(prefs);
}

// Builds the layer once and leaves it switched off. The card hangs in the safe area, while the
// dimming goes on the panel's own object.
void buildCourseSettings(engine::Engine& e, engine::GameObject& pauseCard) {
  engine::Panel* panel = nullptr;
  // Fills `panel` as well as returning the safe area, so the root can be read only after this
  // call.
  engine::GameObject& safe = safeLayer(e, "CourseSettingsAlert", kSettingsLayer, panel);
  engine::GameObject& root = panel->gameObject();
  menu::addImage(root, Sprite{}, colour::kDim, true);
  engine::GameObject& card = menu::rectObject(e, "CourseSettingsCard", &safe, {0.5f, 0.5f}, {520.0f, 560.0f});
  menu::addImage(card, Sprite::icon("panel"), colour::kCard, true);
  menu::childLabel(e, "CourseSettingsTitle", card, "SETTINGS", 32.0f, colour::kInk, {0.5f, 1.0f}, {360.0f, 50.0f},
                   {0.0f, -42.0f});

  // The volumes first: on the course the switches are their sliders' ends (no switch pictures here).
  auto& volumes = card.addComponent<VolumeSliders>();
  // Slid to its end the music stops, as its switch would stop it.
  volumes.switched = [] {
    // There may be no music keeper, and then nothing happens. The preferences come from the
    // keeper's own engine, which lets the callback capture nothing. It only ever stops the music,
    // and only when the stored value is 0.
    if (BGSound* keeper = BGSound::Instance())
      if (keeper->engine().prefs().getInt(state::kSoundImage) == 0) keeper->Stop_BG_Sound();
  };
  // Music is row 0 at -100 and effects row 1 at -158, each icon level with its slider.
  for (int i = 0; i < 2; ++i) {
    const float y = -100.0f - 58.0f * static_cast<float>(i);
    engine::GameObject& sign = menu::rectObject(e, i ? "CourseEffectsIcon" : "CourseMusicIcon", &card, {0.0f, 1.0f},
                                                {44.0f, 44.0f}, {80.0f, y});
    menu::addImage(sign, Sprite::icon(i ? "sound_on" : "music_on"), colour::kBlue);
    menu::volumeSlider(e, i ? "CourseEffectsVolume" : "CourseMusicVolume", card, {278.0f, y}, 336.0f,
                       i ? "Sound effects" : "Music", volumes, i == 0);
  }
  menu::PlayerSettingsRows rows;
  rows.layout = false;
  rows.ghost = false;
  // Carries on the 58-unit step of the volume rows: -100, -158, then -216.
  rows.top = -216.0f;
  PlayerSettings& s =
      menu::addPlayerSettingsRows(e, pauseCard, card, {Sprite::icon("switch_on"), Sprite::icon("switch_off")}, rows);
  // The callback outlives this function, so it keeps a copy of this pointer; the engine must live
  // as long as the settings component can call it.
  engine::Engine* engine = &e;
  s.changed = [engine] { applyCourseSettings(*engine); };
  s.root = &root;
  // The menu's card has a panel of its own; here the layer is shown and hidden as a whole.
  engine::GameObject& close = menu::rectObject(e, "CourseSettingsCloseButton", &card, {1.0f, 1.0f}, {56.0f, 56.0f},
                                               {-38.0f, -38.0f});
  menu::addImage(close, Sprite::icon("button"), colour::kRed, true);
  close.addComponent<engine::Button>().bind(s, "PlayerSettings", "Close");
  engine::GameObject& closeIcon = menu::rectObject(e, "CourseSettingsCloseIcon", &close, {0.5f, 0.5f}, glm::vec2(34.7f));
  menu::addImage(closeIcon, Sprite::icon("close"));

  engine::GameObject& open = menu::rectObject(e, "CourseSettingsButton", &pauseCard, {0.0f, 1.0f}, {56.0f, 56.0f},
                                              {38.0f, -38.0f});
  menu::addImage(open, Sprite::icon("button"), colour::kBlue, true);
  // Bound to the same component as the close button. It hangs on the pause card, outside the
  // settings layer, so it stays available while that layer is off.
  open.addComponent<engine::Button>().bind(s, "PlayerSettings", "Open");
  engine::GameObject& openIcon = menu::rectObject(e, "CourseSettingsIcon", &open, {0.5f, 0.5f}, glm::vec2(34.7f));
  menu::addImage(openIcon, Sprite::icon("settings"));
  // Comes last, once the layer is complete, so the settings start closed.
  root.setActive(false);
}

} // namespace course
