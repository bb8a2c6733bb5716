/*
 * Runs the driving aids' part of the settings card, with the preference store as the only record
 * of what is on. A switch press flips its stored number and then redraws both switches from the
 * store, so the pictures follow what was written. The hints button clears a stored marker instead
 * and changes its own caption. buildAidSettingsRows() creates the controller on the card, wires
 * pictures and buttons to it by operation name, and shows the stored states once everything is in
 * place.
 */
#include "menu/AidSettings.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "menu/MenuWidgets.h"
#include "menu/SettingsRows.h"
#include "state/AidPrefs.h"
#include "ui/BTPlay.h"

void AidSettings::start() { showSensors(); }

void AidSettings::showSensors() {
  const auto& prefs = engine().prefs();
  menu::showSwitch(sensorsImg, prefs, state::kParkingSensors, onOffTexture);
  menu::showSwitch(rearCameraImg, prefs, state::kRearCamera, onOffTexture);
}

// Anything but 0 counts as on: a stored 1 (or 5) becomes 0, and 0 becomes 1.
void AidSettings::ChangeSensors() {
  auto& prefs = engine().prefs();
  prefs.setInt(state::kParkingSensors, prefs.getInt(state::kParkingSensors) != 0 ? 0 : 1);
  showSensors();
}

void AidSettings::ChangeRearCamera() {
  auto& prefs = engine().prefs();
  prefs.setInt(state::kRearCamera, prefs.getInt(state::kRearCamera) != 0 ? 0 : 1);
  showSensors();
}

// The new caption is the player's only sign that the press worked; showSensors() does not touch
// it, so flipping a switch later leaves it standing.
void AidSettings::ShowHintsAgain() {
  ::BTPlay(engine());
  engine().prefs().setInt(state::kHintsShown, 0);
  if (hintsCaption) hintsCaption->setText("SHOWN ON 1-1");
}

void AidSettings::registerBindings() {
  engine::ClassBinding<AidSettings>("AidSettings")
      .op("ChangeSensors", &AidSettings::ChangeSensors)
      .op("ChangeRearCamera", &AidSettings::ChangeRearCamera)
      .op("ShowHintsAgain", &AidSettings::ShowHintsAgain);
}

namespace menu {

AidSettings& buildAidSettingsRows(engine::Engine& e, engine::GameObject& card,
                                  const std::array<engine::Sprite, 2>& onOffTexture, const AidRows& rows) {
  // The controller comes first because the rows' buttons bind to it, and it needs its own copy of
  // the pictures for every later redraw.
  auto& aids = card.addComponent<AidSettings>();
  aids.onOffTexture = onOffTexture;
  aids.sensorsImg = &switchRow(e, "Sensors", "sensorsImg", card, "parking", "Sensors", rows.sensorsY, onOffTexture,
                               aids, "AidSettings", "ChangeSensors");
  aids.rearCameraImg = &switchRow(e, "RearCamera", "rearCameraImg", card, "view_rear", "Rear camera",
                                  rows.rearCameraY, onOffTexture, aids, "AidSettings", "ChangeRearCamera");

  rowCaption(e, "Hints", card, "show_me", "Hints", rows.hintsY);
  engine::GameObject& again =
      rectObject(e, "HintsAgainButton", &card, {1.0f, 1.0f}, {132.0f, 48.0f}, {-130.0f, rows.hintsY});
  addImage(again, engine::Sprite::icon("button"), colour::kBlue, true);
  again.addComponent<engine::Button>().bind(aids, "AidSettings", "ShowHintsAgain");
  aids.hintsCaption = &childLabel(e, "HintsAgainCaption", again, "SHOW AGAIN", 16.0f, colour::kWhite);
  aids.hintsCaption->outline = true;
  // Has to follow both switchRow() calls, which supply the images it draws on.
  aids.showSensors();
  return aids;
}

} // namespace menu
