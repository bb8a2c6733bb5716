/*
 * Assembles the course's buttons, dialogs, slider, pill and result rows from the menu's rectangle,
 * image and label helpers. Round and wide buttons both go through bindPlayArea, so a press reaches
 * PlayArea by operation name; rowButton wraps a round button in a slot, and arrangeRow spaces the
 * slots afterwards. A dialog stands on safeLayer, which returns the safe-area child and hands the
 * panel back through a reference parameter. The builders keep no state: callers hold the returned
 * objects and replace the placeholder text in the labels. Positions are offsets from the anchor on
 * the parent, with y growing upward.
 */
#include "playarea/CourseWidgets.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/ScreenSafeArea.h"

namespace course {

using engine::Sprite;
namespace colour = menu::colour;

namespace {
// Does not set the distance between slots; that is the spacing given to arrangeRow. A 64-unit
// button's caption box is 100 wide, so a spacing below 100 makes neighbouring caption boxes
// overlap.
constexpr float kSlotWidth = 92.0f;
// Deeper than the menu's: the course behind is bright and busy.
constexpr glm::vec4 kCourseDim{0.02f, 0.04f, 0.09f, 0.72f};
} // namespace

// Reuses a button already on the object, so binding again does not stack a second component. The
// operation is a plain string, so the compiler cannot catch a misspelt name.
engine::Button& bindPlayArea(engine::GameObject& o, const Targets& t, const std::string& operation, int argument) {
  auto* button = o.getComponent<engine::Button>();
  if (!button) button = &o.addComponent<engine::Button>();
  button->bind(t.playArea, Targets::kPlayArea, operation, argument);
  return *button;
}

engine::GameObject& roundButton(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                                glm::vec2 anchor, float size, glm::vec2 position, const std::string& icon,
                                const std::string& caption, const Targets& t, const std::string& operation,
                                int argument) {
  engine::GameObject& o = menu::rectObject(e, name, &parent, anchor, {size, size}, position);
  menu::addImage(o, Sprite::icon(icon), colour::kWhite, true);
  bindPlayArea(o, t, operation, argument);
  if (!caption.empty()) {
    // The caption is a child of `parent`, not of the button, so hiding or moving the button alone
    // leaves it behind. Its centre lies 14 units below the button's lower edge: for size 64 at y =
    // 12, that edge is at -20 and the caption's centre at -34.
    auto& text = menu::childLabel(e, name + "Caption", parent, caption, 15.0f, colour::kMutedInk, anchor,
                                  {size + 36.0f, 22.0f}, position - glm::vec2(0.0f, size * 0.5f + 14.0f));
    text.bold = true;
  }
  return o;
}

engine::GameObject& rowButton(engine::Engine& e, const std::string& name, engine::GameObject& row,
                              const std::string& icon, const std::string& caption, const Targets& t,
                              const std::string& operation, int argument) {
  // The slot holds both button and caption, so deactivate the slot, which is the returned button's
  // parent, to take an entry out of the row. Hiding only the button would leave its caption and a
  // gap.
  engine::GameObject& slot = menu::rectObject(e, name + "Slot", &row, {0.5f, 0.5f}, {kSlotWidth, 96.0f});
  return roundButton(e, name, slot, {0.5f, 0.5f}, 64.0f, {0.0f, 12.0f}, icon, caption, t, operation, argument);
}

// Slots are placed left to right in child order, and each y is reset to 0. The test is on a slot's
// own active flag, so a row can be arranged while the panel around it is hidden.
void arrangeRow(engine::GameObject& row, float spacing) {
  std::vector<engine::RectTransform*> slots;
  for (engine::Transform* child : row.transform().children())
    if (child->gameObject().activeSelf())
      if (auto* r = child->gameObject().getComponent<engine::RectTransform>()) slots.push_back(r);
  // Three slots 100 apart start at -100 and land on -100, 0 and 100; four start at -150. With no
  // slots the unsigned subtraction wraps, but the loop below then never uses the result.
  const float first = -0.5f * spacing * static_cast<float>(slots.size() - 1);
  for (size_t i = 0; i < slots.size(); ++i)
    slots[i]->setAnchoredPosition({first + spacing * static_cast<float>(i), 0.0f});
}

engine::GameObject& wideButton(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                               glm::vec2 anchor, glm::vec2 size, glm::vec2 position, const std::string& caption,
                               const std::string& icon, glm::vec4 face, const Targets& t, const std::string& operation,
                               int argument) {
  engine::GameObject& o = menu::rectObject(e, name, &parent, anchor, size, position);
  menu::addImage(o, Sprite::icon("button"), face, true);
  bindPlayArea(o, t, operation, argument);
  // The icon leads at the left; the caption is centred in the room to its right.
  const float iconSide = icon.empty() ? 0.0f : size.y * 0.6f;
  // A 280 by 60 button with an icon gets a 36-unit glyph centred at x = 29, so the caption's room
  // runs from 55 to 266. Without an icon it runs from 14 to 266, which centres the caption on the
  // button.
  const float iconCentre = size.y * 0.45f + 2.0f;
  float left = 14.0f;
  if (!icon.empty()) {
    engine::GameObject& glyph =
        menu::rectObject(e, name + "Icon", &o, {0.0f, 0.5f}, {iconSide, iconSide}, {iconCentre, 0.0f});
    menu::addImage(glyph, Sprite::icon(icon));
    left = iconCentre + iconSide * 0.5f + 8.0f;
  }
  const float right = size.x - 14.0f;
  // The box is centred between `left` and `right`, so `size.x` must exceed `left` + 14 or the
  // caption has no width.
  auto& label = menu::childLabel(e, name + "Caption", o, caption, size.y * 0.38f, colour::kWhite, {0.0f, 0.5f},
                                 {right - left, size.y - 8.0f}, {(left + right) * 0.5f, 0.0f});
  label.outline = true;
  return o;
}

// The panel sits on the full-screen root and not on the returned child, so showing or hiding the
// whole layer goes through the panel's object.
engine::GameObject& safeLayer(engine::Engine& e, const std::string& name, int sortOrder, engine::Panel*& panel) {
  engine::GameObject& root = menu::stretchedObject(e, name, nullptr);
  panel = &menu::addPanel(root, sortOrder);
  engine::GameObject& safe = menu::stretchedObject(e, name + "Safe", &root);
  safe.addComponent<ScreenSafeArea>();
  return safe;
}

// Leaves the layer active; a dialog that should start closed has to be hidden by its caller.
engine::GameObject& dialog(engine::Engine& e, const std::string& name, int sortOrder, glm::vec2 size,
                           const std::string& title, engine::Panel*& panel, engine::Animation*& animation) {
  engine::GameObject& safe = safeLayer(e, name, sortOrder, panel);
  // The dim covers the whole screen, notch included, and swallows presses meant for the course.
  engine::GameObject& root = panel->gameObject();
  menu::addImage(root, Sprite{}, kCourseDim, true);
  engine::GameObject& card = menu::rectObject(e, name + "Card", &safe, {0.5f, 0.5f}, size);
  menu::addImage(card, Sprite::icon("panel"), colour::kCard, true);
  // The player is on the card rather than the root, which keeps the dim a separate object from the
  // one being animated.
  animation = &card.addComponent<engine::Animation>();
  // Leaves 75 units free on each side of the title, for instance for a button in the card's
  // corner.
  menu::childLabel(e, name + "Title", card, title, 32.0f, colour::kInk, {0.5f, 1.0f}, {size.x - 150.0f, 48.0f},
                   {0.0f, -40.0f});
  return card;
}

// The two boxes meet round a fixed 8-unit gap: the caption ends at x = 96, aligned right, and the
// number starts at 104, aligned left. The gap therefore stays put whatever the number.
engine::Label& missionPill(engine::Engine& e, const std::string& name, const std::string& numberName,
                           engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position, bool onDark) {
  engine::GameObject& pill = menu::rectObject(e, name, &parent, anchor, {150.0f, 40.0f}, position);
  menu::addImage(pill, Sprite::icon("button"), onDark ? glm::vec4(0.05f, 0.08f, 0.14f, 0.62f) : colour::kInk);
  auto& caption = menu::childLabel(e, name + "Caption", pill, "MISSION", 15.0f, {1.0f, 1.0f, 1.0f, 0.8f},
                                   {0.0f, 0.5f}, {78.0f, 30.0f}, {57.0f, 0.0f});
  caption.alignment = engine::Label::Align::Right;
  auto& number = menu::childLabel(e, numberName, pill, "01", 24.0f, colour::kAccent, {0.0f, 0.5f}, {40.0f, 34.0f},
                                  {124.0f, 0.0f});
  number.alignment = engine::Label::Align::Left;
  return number;
}

// `y` is measured from the parent's top edge, so rows further down take more negative values. At
// width 400 the caption box spans 58 to 238 from the left edge and the value box 18 to 198 from
// the right edge; opposite alignments keep their texts apart.
engine::Label& statRow(engine::Engine& e, const std::string& valueName, engine::GameObject& parent,
                       const std::string& icon, const std::string& caption, float y, float width) {
  engine::GameObject& sign = menu::rectObject(e, valueName + "Sign", &parent, {0.0f, 1.0f}, {30.0f, 30.0f},
                                              {32.0f, y});
  menu::addImage(sign, Sprite::icon(icon), icon == "stopwatch" ? colour::kBlue : colour::kWhite);
  auto& name = menu::childLabel(e, valueName + "Caption", parent, caption, 19.0f, colour::kMutedInk, {0.0f, 1.0f},
                                {width * 0.45f, 30.0f}, {58.0f + width * 0.225f, y});
  name.alignment = engine::Label::Align::Left;
  auto& value = menu::childLabel(e, valueName, parent, "00:00.00", 24.0f, colour::kInk, {1.0f, 1.0f},
                                 {width * 0.45f, 32.0f}, {-18.0f - width * 0.225f, y});
  value.alignment = engine::Label::Align::Right;
  return value;
}

engine::Slider& trackSlider(engine::Engine& e, engine::GameObject& parent, const TrackSliderDef& def) {
  engine::GameObject& o = menu::rectObject(e, def.name, &parent, def.anchor, {def.width, 50.0f}, def.position);
  auto& slider = o.addComponent<engine::Slider>();
  slider.wholeNumbers = def.wholeNumbers;
  engine::GameObject& track = menu::rectObject(e, def.name + "Track", &o, {0.5f, 0.5f}, {def.width, 12.0f});
  menu::addImage(track, Sprite::icon("button"), {0.80f, 0.84f, 0.90f, 1.0f}, true);
  engine::GameObject& fill = e.createObject(def.name + "Fill", &o.transform());
  auto& fillRect = engine::ensureRect(fill);
  // Anchored to the strip's full width with no extra size, so the fill's extent comes from the
  // anchors alone.
  fillRect.setAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  fillRect.setSizeDelta({0.0f, 12.0f});
  menu::addImage(fill, Sprite{}, colour::kBlue);
  engine::GameObject& handle = e.createObject(def.name + "Handle", &o.transform());
  auto& handleRect = engine::ensureRect(handle);
  // Only the size is set here; the slider places the handle through `handleRect`.
  handleRect.setSizeDelta({40.0f, 40.0f});
  menu::addImage(handle, Sprite::icon("circle"), colour::kBlue);
  engine::GameObject& dot = menu::rectObject(e, def.name + "HandleDot", &handle, {0.5f, 0.5f}, {20.0f, 20.0f});
  menu::addImage(dot, Sprite::icon("circle"), colour::kWhite);
  slider.fillRect = &fillRect;
  slider.handleRect = &handleRect;
  // The range goes in before the value, so the value is set against its final limits. It is set
  // without notifying, so building the slider does not look like a change by the player, and the
  // refresh comes last, once both parts and the value are known.
  slider.setMinValue(def.minValue);
  slider.setMaxValue(def.maxValue);
  slider.setValueWithoutNotify(def.value);
  slider.refreshVisuals();
  return slider;
}

} // namespace course
