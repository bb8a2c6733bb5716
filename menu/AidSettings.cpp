#include "menu/AidSettings.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "menu/MenuWidgets.h"
#include "state/AidPrefs.h"
#include "ui/BTPlay.h"

void AidSettings::start() { showSensors(); }

void AidSettings::showSensors() {
  const auto& prefs = engine().prefs();
  if (sensorsImg) sensorsImg->setSprite(onOffTexture[prefs.getInt(state::kParkingSensors) != 0 ? 0 : 1]);
  if (rearCameraImg) rearCameraImg->setSprite(onOffTexture[prefs.getInt(state::kRearCamera) != 0 ? 0 : 1]);
}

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
namespace {

void bindAid(engine::GameObject& o, AidSettings& target, const char* op) {
  o.addComponent<engine::Button>().bind(target, "AidSettings", op);
}

void rowCaption(engine::Engine& e, const std::string& name, engine::GameObject& card, const char* icon,
                const std::string& text, float y) {
  engine::GameObject& sign = rectObject(e, name + "Icon", &card, {0.0f, 1.0f}, {44.0f, 44.0f}, {80.0f, y});
  addImage(sign, engine::Sprite::icon(icon));
  auto& l = childLabel(e, name + "Caption", card, text, 24.0f, colour::kInk, {0.0f, 1.0f}, {220.0f, 40.0f}, {228.0f, y});
  l.alignment = engine::Label::Align::Left;
}

} // namespace

AidSettings& buildAidSettingsRows(engine::Engine& e, engine::GameObject& card,
                                  const std::array<engine::Sprite, 2>& onOffTexture, const AidRows& rows) {
  auto& aids = card.addComponent<AidSettings>();
  aids.onOffTexture = onOffTexture;
  // A little lower than the sound switches (the switch's own proportions), so three rows fit where two did.
  const glm::vec2 switchSize{114.0f, 52.0f};

  rowCaption(e, "Sensors", card, "parking", "Sensors", rows.sensorsY);
  engine::GameObject& sw = rectObject(e, "sensorsImg", &card, {1.0f, 1.0f}, switchSize, {-130.0f, rows.sensorsY});
  aids.sensorsImg = &addImage(sw, onOffTexture[0], colour::kWhite, true);
  bindAid(sw, aids, "ChangeSensors");

  rowCaption(e, "RearCamera", card, "view_rear", "Rear camera", rows.rearCameraY);
  engine::GameObject& rear =
      rectObject(e, "rearCameraImg", &card, {1.0f, 1.0f}, switchSize, {-130.0f, rows.rearCameraY});
  aids.rearCameraImg = &addImage(rear, onOffTexture[0], colour::kWhite, true);
  bindAid(rear, aids, "ChangeRearCamera");

  rowCaption(e, "Hints", card, "show_me", "Hints", rows.hintsY);
  engine::GameObject& again =
      rectObject(e, "HintsAgainButton", &card, {1.0f, 1.0f}, {132.0f, 48.0f}, {-130.0f, rows.hintsY});
  addImage(again, engine::Sprite::icon("button"), colour::kBlue, true);
  bindAid(again, aids, "ShowHintsAgain");
  aids.hintsCaption = &childLabel(e, "HintsAgainCaption", again, "SHOW AGAIN", 16.0f, colour::kWhite);
  aids.hintsCaption->outline = true;
  aids.showSensors();
  return aids;
}

} // namespace menu
