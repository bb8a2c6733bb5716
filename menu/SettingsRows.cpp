/*
 * Builds the rows of a settings card and repaints their switches. switchRow lays the icon and
 * caption through rowCaption, then adds the picture and binds its button to the target's
 * operation. The new picture starts as on whatever is stored, so showSwitch has to run afterwards
 * to match it to the store.
 */
#include "menu/SettingsRows.h"

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace menu {

void rowCaption(engine::Engine& e, const std::string& name, engine::GameObject& card, const char* icon,
                const std::string& text, float y, glm::vec4 iconColour) {
  engine::GameObject& sign = rectObject(e, name + "Icon", &card, {0.0f, 1.0f}, {44.0f, 44.0f}, {80.0f, y});
  addImage(sign, engine::Sprite::icon(icon), iconColour);
  // The icon spans x 58 to 102 and the caption 118 to 338, so a wider icon needs the caption moved
  // too. Offsets grow upwards: a row below the card's top takes a negative y.
  auto& l = childLabel(e, name + "Caption", card, text, 24.0f, colour::kInk, {0.0f, 1.0f}, {220.0f, 40.0f}, {228.0f, y});
  l.alignment = engine::Label::Align::Left;
}

engine::Image& switchRow(engine::Engine& e, const std::string& name, const std::string& switchName,
                         engine::GameObject& card, const char* icon, const std::string& text, float y,
                         const OnOffPictures& pictures, engine::Behaviour& target, const std::string& className,
                         const std::string& operation, glm::vec4 iconColour) {
  rowCaption(e, name, card, icon, text, y, iconColour);
  // A little lower than the sound switches (the switch's own proportions), so rows fit closer.
  engine::GameObject& sw = rectObject(e, switchName, &card, {1.0f, 1.0f}, {114.0f, 52.0f}, {-130.0f, y});
  auto& image = addImage(sw, pictures[0], colour::kWhite, true);
  sw.addComponent<engine::Button>().bind(target, className, operation);
  return image;
}

void showSwitch(engine::Image* image, const engine::PreferenceStore& prefs, const char* key,
                const OnOffPictures& pictures) {
  // A null image is skipped, so a row that was left out needs no check by the caller.
  if (image) image->setSprite(pictures[prefs.getInt(key) != 0 ? 0 : 1]);
}

} // namespace menu
