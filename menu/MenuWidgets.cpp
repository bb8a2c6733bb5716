/*
 * Builds the menu's widgets by stacking small helpers: a named object with a layout rectangle
 * first, then a picture, label or button component on it, with composite widgets made from those
 * same steps. Nothing is stored here; each builder returns a reference to what it made, and the
 * caller keeps a pointer where it needs one later. Button presses are bound by operation name to a
 * target behaviour, so a name has to agree with what that target registers.
 */
#include "menu/MenuWidgets.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace menu {

// A null parent creates the object without a parent transform, as the top-level panels do.
engine::GameObject& rectObject(engine::Engine& e, const std::string& name, engine::GameObject* parent, glm::vec2 anchor,
                               glm::vec2 size, glm::vec2 position) {
  engine::GameObject& o = e.createObject(name, parent ? &parent->transform() : nullptr);
  engine::ensureRect(o).place(anchor, size, position);
  return o;
}

// `inset` goes to the rectangle's stretch; left at 0, the object covers its parent.
engine::GameObject& stretchedObject(engine::Engine& e, const std::string& name, engine::GameObject* parent,
                                    float inset) {
  engine::GameObject& o = e.createObject(name, parent ? &parent->transform() : nullptr);
  engine::ensureRect(o).stretch(inset);
  return o;
}

// Pictures ignore presses unless asked, so decoration laid over a button does not take the
// button's taps.
engine::Image& addImage(engine::GameObject& o, engine::Sprite sprite, glm::vec4 colour, bool catchesPresses) {
  auto& image = o.addComponent<engine::Image>(std::move(sprite));
  image.color = colour;
  image.raycastTarget = catchesPresses;
  return image;
}

engine::Label& addLabel(engine::GameObject& o, std::string text, float size, glm::vec4 colour) {
  auto& label = o.addComponent<engine::Label>(std::move(text));
  label.fontSize = size;
  label.color = colour;
  return label;
}

// Creates a child object for the text, so one widget can carry several labels, each with its own
// box.
engine::Label& childLabel(engine::Engine& e, const std::string& name, engine::GameObject& parent, std::string text,
                          float size, glm::vec4 colour, glm::vec2 anchor, glm::vec2 boxSize, glm::vec2 position) {
  // A box size of exactly {0, 0} means "cover the parent", and then `anchor` and `position` are
  // ignored. A size such as {0, 30} still counts as a placed box.
  engine::GameObject& o = boxSize == glm::vec2(0.0f) ? stretchedObject(e, name, &parent)
                                                     : rectObject(e, name, &parent, anchor, boxSize, position);
  return addLabel(o, std::move(text), size, colour);
}

engine::Button& addButton(engine::GameObject& o, engine::Behaviour& target, const std::string& operation,
                          int argument) {
  auto& button = o.addComponent<engine::Button>();
  // The class name is fixed, so this helper suits only targets whose operations are registered
  // under "ChooseMode". Buttons for another class bind themselves, as the player settings do.
  button.bind(target, "ChooseMode", operation, argument);
  return button;
}

engine::GameObject& captionButton(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                                  glm::vec2 anchor, glm::vec2 size, glm::vec2 position, const std::string& caption,
                                  glm::vec4 face, engine::Behaviour& target, const std::string& operation,
                                  int argument) {
  engine::GameObject& o = rectObject(e, name, &parent, anchor, size, position);
  addImage(o, engine::Sprite::icon("button"), face, true);
  addButton(o, target, operation, argument);
  // No box size is given, so the caption covers the whole face. Its font is 42 % of the button's
  // height: a 50 unit button gets size 21.
  auto& label = childLabel(e, name + "Caption", o, caption, size.y * 0.42f, colour::kWhite);
  label.outline = true;
  return o;
}

engine::GameObject& iconButton(engine::Engine& e, const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                               glm::vec2 size, glm::vec2 position, const std::string& icon, glm::vec4 face,
                               engine::Behaviour& target, const std::string& operation, int argument) {
  // Turns the icon name into a sprite and hands over to the overload below, so both kinds of
  // button share one layout.
  return iconButton(e, name, parent, anchor, size, position, engine::Sprite::icon(icon), face, target, operation,
                    argument);
}

engine::GameObject& iconButton(engine::Engine& e, const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                               glm::vec2 size, glm::vec2 position, engine::Sprite glyph, glm::vec4 face,
                               engine::Behaviour& target, const std::string& operation, int argument) {
  engine::GameObject& o = rectObject(e, name, &parent, anchor, size, position);
  addImage(o, engine::Sprite::icon("button"), face, true);
  addButton(o, target, operation, argument);
  // The glyph takes 62 % of the face, so a 70 unit button shows a picture of 43.4 units. It does
  // not catch presses; the face does.
  engine::GameObject& picture = rectObject(e, name + "Icon", &o, {0.5f, 0.5f}, size * 0.62f);
  addImage(picture, std::move(glyph));
  return o;
}

engine::Panel& addPanel(engine::GameObject& o, int sortOrder) {
  auto& panel = o.addComponent<engine::Panel>();
  panel.sortOrder = sortOrder;
  return panel;
}

// Builds the press area, then a thin strip holding track, fill and handle, and finally gives the
// moving parts to the slider. Children are created from back to front: track, fill, handle, then
// the white dot on the handle.
engine::Slider& sliderWidget(engine::Engine& e, const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                             glm::vec2 size, glm::vec2 position, float trackY, glm::vec4 fill) {
  engine::GameObject& o = rectObject(e, name, &parent, anchor, size, position);
  // A clear picture over the whole rectangle, so a thumb anywhere on it catches the slider.
  addImage(o, engine::Sprite{}, glm::vec4(0.0f), true);
  auto& slider = o.addComponent<engine::Slider>();
  // The moving parts live in a strip along the track, so the handle rides on it.
  engine::GameObject& strip = rectObject(e, name + "Strip", &o, {0.5f, 0.5f}, {size.x, 12.0f}, {0.0f, trackY});
  engine::GameObject& track = stretchedObject(e, name + "Track", &strip);
  addImage(track, engine::Sprite::icon("button"), {0.80f, 0.84f, 0.90f, 1.0f});
  engine::GameObject& bar = e.createObject(name + "Fill", &strip.transform());
  auto& fillRect = engine::ensureRect(bar);
  // The fill starts out spanning the whole strip, with no size of its own beyond its anchors.
  fillRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  fillRect.setSizeDelta({0.0f, 0.0f});
  addImage(bar, engine::Sprite{}, fill);
  engine::GameObject& handle = e.createObject(name + "Handle", &strip.transform());
  auto& handleRect = engine::ensureRect(handle);
  // At 34 units the handle stands out well above and below the 12 unit strip.
  handleRect.setSizeDelta({34.0f, 34.0f});
  addImage(handle, engine::Sprite::icon("circle"), fill);
  engine::GameObject& dot = rectObject(e, name + "HandleDot", &handle, {0.5f, 0.5f}, {16.0f, 16.0f});
  addImage(dot, engine::Sprite::icon("circle"), colour::kWhite);
  slider.fillRect = &fillRect;
  slider.handleRect = &handleRect;
  // Both rectangles have to be assigned before this call, which brings them in line with the
  // slider's value before the first drag.
  slider.refreshVisuals();
  return slider;
}

} // namespace menu
