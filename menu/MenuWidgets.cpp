/*
 * Builds widgets in layers: two functions create a named object and give it a rectangle, the add
 * functions attach one component to an existing object, and the button functions combine both. A
 * parent has to exist before its children, since its transform is handed over at creation. The
 * returned references let callers adjust what was built, as the caption code does when it turns on
 * the outline.
 */
#include "menu/MenuWidgets.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"

namespace menu {

engine::GameObject& rectObject(engine::Engine& e, const std::string& name, engine::GameObject* parent, glm::vec2 anchor,
                               glm::vec2 size, glm::vec2 position) {
  // A null parent becomes a null transform, so the object is created without a parent instead of
  // dereferencing null.
  engine::GameObject& o = e.createObject(name, parent ? &parent->transform() : nullptr);
  engine::ensureRect(o).place(anchor, size, position);
  return o;
}

engine::GameObject& stretchedObject(engine::Engine& e, const std::string& name, engine::GameObject* parent,
                                    float inset) {
  engine::GameObject& o = e.createObject(name, parent ? &parent->transform() : nullptr);
  engine::ensureRect(o).stretch(inset);
  return o;
}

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

engine::Label& childLabel(engine::Engine& e, const std::string& name, engine::GameObject& parent, std::string text,
                          float size, glm::vec4 colour, glm::vec2 anchor, glm::vec2 boxSize, glm::vec2 position) {
  // A box size of exactly zero picks the stretched form, and anchor and position are then ignored.
  // Since {0, 0} is the default, a label given just an anchor still fills its parent, while {240,
  // 0} takes the placed form.
  engine::GameObject& o = boxSize == glm::vec2(0.0f) ? stretchedObject(e, name, &parent)
                                                     : rectObject(e, name, &parent, anchor, boxSize, position);
  return addLabel(o, std::move(text), size, colour);
}

engine::Button& addButton(engine::GameObject& o, engine::Behaviour& target, const std::string& operation,
                          int argument) {
  auto& button = o.addComponent<engine::Button>();
  // The class name is fixed, so this helper suits operations of ChooseMode; a button for another
  // class needs its own binding.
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
  // No box size is passed, so the caption spans the button. Its font follows the button's height:
  // 64 units high gives 26.88.
  auto& label = childLabel(e, name + "Caption", o, caption, size.y * 0.42f, colour::kWhite);
  label.outline = true;
  return o;
}

engine::GameObject& iconButton(engine::Engine& e, const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                               glm::vec2 size, glm::vec2 position, const std::string& icon, glm::vec4 face,
                               engine::Behaviour& target, const std::string& operation, int argument) {
  // The converted sprite selects the overload below; passing the string on would call this
  // function again.
  return iconButton(e, name, parent, anchor, size, position, engine::Sprite::icon(icon), face, target, operation,
                    argument);
}

engine::GameObject& iconButton(engine::Engine& e, const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                               glm::vec2 size, glm::vec2 position, engine::Sprite glyph, glm::vec4 face,
                               engine::Behaviour& target, const std::string& operation, int argument) {
  engine::GameObject& o = rectObject(e, name, &parent, anchor, size, position);
  addImage(o, engine::Sprite::icon("button"), face, true);
  addButton(o, target, operation, argument);
  // The picture takes 62% of both sides, so 100 x 100 gives 62 x 62 and an oblong button gets an
  // oblong picture.
  engine::GameObject& picture = rectObject(e, name + "Icon", &o, {0.5f, 0.5f}, size * 0.62f);
  // The defaults apply here: white, and not catching presses, which is left to the face.
  addImage(picture, std::move(glyph));
  return o;
}

engine::Panel& addPanel(engine::GameObject& o, int sortOrder) {
  auto& panel = o.addComponent<engine::Panel>();
  panel.sortOrder = sortOrder;
  return panel;
}

} // namespace menu
