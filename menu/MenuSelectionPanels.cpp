// The three selection panels: modes, sub-modes and the two pages of levels.
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "menu/ChooseMode.h"
#include "menu/MenuLayout.h"
#include "menu/MenuNames.h"
#include "menu/MenuWidgets.h"
#include "state/GameConstants.h"

#include <array>
#include <string>

namespace menu {
namespace {

using engine::Sprite;

// The tagline and face colour of one mode button. The mode's name is not here: buildModePanel
// takes it from kModeNames with the same index, so the two tables have to keep the same order.
struct ModeLook {
  const char* tagline;
  glm::vec4 face;
};
// Indexed by mode number minus one, so the first entry dresses mode 1. buildModePanel reads
// indices 0 to 2.
constexpr std::array<ModeLook, 3> kModes{{
    {"A gentle\nstart", colour::kGreen},
    {"A step up\nin skill", colour::kBlue},
    {"For expert\ndrivers", colour::kRed},
}};

// Each sub-mode says its rule in a few words (target time, rewinds, car, crashes).
constexpr std::array<const char*, 5> kSubModeRules{
    "Target time\n1 rewind",
    "Double time\n1 rewind\nSmaller car",
    "Double time\nBumps never\ncrash",
    "Double time\nEndless\nrewinds",
    "Double time\nEndless rewinds\nWins open\nthe next level",
};

// A selection panel: a rounded card in the middle of the screen with a title.
engine::GameObject& selectionCard(engine::Engine& e, const std::string& name, glm::vec2 size, const std::string& title,
                                  engine::Animation*& animation, engine::Panel*& panel) {
  // The new panel and animation are handed back through the two reference-to-pointer parameters,
  // which the builders bind straight to members of ChooseMode. The card itself is returned so that
  // the caller can hang its widgets on it.
  engine::GameObject& card = rectObject(e, name, nullptr, {0.5f, 0.5f}, size, {-10.0f, -22.0f});
  panel = &addPanel(card, layer::kSelection);
  // The card face catches presses, so a press between two buttons lands on the card itself.
  addImage(card, Sprite::icon("panel"), colour::kCard, true);
  animation = &card.addComponent<engine::Animation>();
  // The title box is 160 units narrower than the card, 80 on each side: a 740 wide card gets a 580
  // wide title.
  childLabel(e, name + "Title", card, title, 34.0f, colour::kInk, {0.5f, 1.0f}, {size.x - 160.0f, 56.0f},
             {0.0f, -44.0f});
  return card;
}

// Sits 44 units below the card's top edge, level with the title that selectionCard places. The
// operation is looked up by name on ChooseMode, so `op` has to match a name registered there.
engine::GameObject& backButton(engine::Engine& e, const std::string& name, engine::GameObject& card, ChooseMode& m,
                               const std::string& op) {
  return iconButton(e, name, card, {0.0f, 1.0f}, {64.0f, 64.0f}, {54.0f, -44.0f}, "arrow_left", colour::kBlue, m, op);
}

} // namespace

// Builds three mode buttons in a row and appends one star label per mode to ModesStar, so the
// label of mode m is at index m - 1. Unlike the two builders below, it leaves its card switched
// on.
void buildModePanel(engine::Engine& e, ChooseMode& m) {
  engine::GameObject& card =
      selectionCard(e, "ModeAlert", {700.0f, 420.0f}, "SELECT MODE", m.modeAnimation, m.ModeAlert);
  for (int i = 0; i < 3; ++i) {
    const ModeLook& look = kModes[static_cast<size_t>(i)];
    const std::string n = std::to_string(i + 1);
    // Buttons are 200 wide and stand 222 apart, at x = -222, 0 and 222, which leaves a gap of 22
    // between neighbours.
    engine::GameObject& b =
        rectObject(e, "Mode" + n, &card, {0.5f, 0.5f}, {200.0f, 280.0f}, {static_cast<float>(i - 1) * 222.0f, -36.0f});
    addImage(b, Sprite::icon("button"), look.face, true);
    // The button passes the mode number counted from 1, while the tables and ModesStar count from
    // 0.
    addButton(b, m, "ModeSelect", i + 1);
    childLabel(e, "Mode" + n + "Number", b, "MODE " + n, 22.0f, colour::kWhite, {0.5f, 1.0f}, {180.0f, 30.0f},
               {0.0f, -34.0f});
    auto& title = childLabel(e, "Mode" + n + "Title", b, kModeNames[static_cast<size_t>(i)], 36.0f, colour::kWhite,
                             {0.5f, 1.0f}, {180.0f, 50.0f}, {0.0f, -80.0f});
    title.outline = true;
    auto& tag = childLabel(e, "Mode" + n + "Tagline", b, look.tagline, 17.0f, colour::kWhite, {0.5f, 0.5f},
                           {180.0f, 50.0f}, {0.0f, -10.0f});
    tag.bold = false;
    // Star total on a light pill at the foot of the button.
    engine::GameObject& pill = rectObject(e, "Mode" + n + "Stars", &b, {0.5f, 0.0f}, {170.0f, 54.0f}, {0.0f, 44.0f});
    // The pill and its star are added without catching presses, so a tap on them still counts for
    // the mode button underneath.
    addImage(pill, Sprite::icon("button"), colour::kCard);
    engine::GameObject& star =
        rectObject(e, "Mode" + n + "StarIcon", &pill, {0.0f, 0.5f}, {36.0f, 36.0f}, {30.0f, 0.0f});
    addImage(star, Sprite::icon("star"), colour::kAccent);
    // The text is a placeholder until the stored total is filled in. Its 120 is 4 counted
    // sub-modes x 10 levels x 3 stars. The object name counts from 0 here, so "ModesStar0" belongs
    // to "Mode1".
    m.ModesStar.push_back(&childLabel(e, "ModesStar" + std::to_string(i), pill, "0/120", 24.0f, colour::kInk,
                                      {0.5f, 0.5f}, {110.0f, 40.0f}, {18.0f, 0.0f}));
  }
}

// Builds the five challenge buttons and keeps the caption label in ChooseMode, so that the text
// can follow the chosen mode. The caption starts out with mode 1.
void buildSubModePanel(engine::Engine& e, ChooseMode& m) {
  engine::GameObject& card =
      selectionCard(e, "SubModeAlert", {740.0f, 420.0f}, "SELECT CHALLENGE", m.subModeAnimation, m.SubModeAlert);
  backButton(e, "BackSubModeButton", card, m, "BackSubMode");
  m.subModeCaption = &childLabel(e, "SubModeCaption", card, modeCaption(1), 20.0f, colour::kMutedInk, {0.5f, 1.0f},
                                 {400.0f, 30.0f}, {0.0f, -84.0f});
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    // Five buttons 128 wide at a pitch of 140 stand at x = -280 to 280. The outer edges reach 344,
    // inside the card's half width of 370.
    engine::GameObject& b = rectObject(e, "SubMode" + n, &card, {0.5f, 0.5f}, {128.0f, 256.0f},
                                       {static_cast<float>(i - 2) * 140.0f, -50.0f});
    // The fifth sub-mode has its own colour because it is the one where wins open the next level.
    addImage(b, Sprite::icon("button"), i == 4 ? colour::kAccent : colour::kBlue, true);
    addButton(b, m, "SubModeClick", i + 1);
    auto& number = childLabel(e, "SubMode" + n + "Number", b, n, 44.0f, colour::kWhite, {0.5f, 1.0f}, {110.0f, 56.0f},
                              {0.0f, -42.0f});
    number.outline = true;
    childLabel(e, "SubMode" + n + "Title", b, kSubModeNames[static_cast<size_t>(i)], 19.0f, colour::kWhite,
               {0.5f, 1.0f}, {124.0f, 28.0f}, {0.0f, -92.0f});
    auto& rule = childLabel(e, "SubMode" + n + "Rule", b, kSubModeRules[static_cast<size_t>(i)], 14.0f, colour::kWhite,
                            {0.5f, 0.0f}, {120.0f, 120.0f}, {0.0f, 78.0f});
    rule.bold = false;
  }
  // Switched off only after every child is in place; the panel starts hidden.
  card.setActive(false);
}

namespace {

// The page clips move the strip's pivot between 0.5 and 1.5 and hand the
// presses over to the page that comes into view.
constexpr float kSpentArrow = 0.45f;

// Builds the clip that slides from one page to the other; the direction follows from which pivot
// is larger. The strip hangs by its pivot on the window's centre: at 0.5 its own middle is there,
// at 1.5 a point one strip width further right, which is the middle of page 2. The paths start at
// the card that carries the Animation, so renaming an object in buildLevelPanel means changing
// them here too.
engine::AnimationClip pageClip(const std::string& name, float fromPivot, float toPivot) {
  constexpr float kLength = 0.35f;
  // The scale curves below use this short span as a step: two keys 0.001 s apart act as an almost
  // instant switch.
  constexpr float kSnap = 0.001f;
  const bool toSecond = toPivot > fromPivot;
  engine::AnimationClip clip;
  clip.name = name;
  clip.curve(engine::AnimProperty::PivotX, {{0.0f, fromPivot}, {kLength, toPivot}}, "LevelWindow/levelRt");
  const std::string leaving = toSecond ? "LevelWindow/levelRt/Page1" : "LevelWindow/levelRt/Page2";
  const std::string coming = toSecond ? "LevelWindow/levelRt/Page2" : "LevelWindow/levelRt/Page1";
  clip.curve(engine::AnimProperty::Alpha, {{0.0f, 1.0f}, {kLength, 0.0f}}, leaving);
  clip.curve(engine::AnimProperty::Alpha, {{0.0f, 0.0f}, {kLength, 1.0f}}, coming);
  // The 0.3 of the unlit dot is also the alpha that buildLevelPanel gives Dot2 at the start;
  // change both together or the dot jumps when the first clip begins.
  clip.curve(engine::AnimProperty::Alpha, {{0.0f, 1.0f}, {kLength, 0.3f}},
             toSecond ? "PageDots/Dot1" : "PageDots/Dot2");
  clip.curve(engine::AnimProperty::Alpha, {{0.0f, 0.3f}, {kLength, 1.0f}},
             toSecond ? "PageDots/Dot2" : "PageDots/Dot1");
  // The arrow that has nowhere further to go fades back.
  clip.curve(engine::AnimProperty::Alpha, {{0.0f, 1.0f}, {kLength, kSpentArrow}},
             toSecond ? "RightArrow" : "LeftArrow");
  // The other arrow has a page to go back to again, so it rises from the faded level to full.
  clip.curve(engine::AnimProperty::Alpha, {{0.0f, kSpentArrow}, {kLength, 1.0f}},
             toSecond ? "LeftArrow" : "RightArrow");
  // The leaving page stops catching presses once it is out of view; the coming one catches them at once.
  clip.curve(engine::AnimProperty::Scale, {{0.0f, 1.0f}, {kLength - kSnap, 1.0f}, {kLength, 0.0f}}, leaving, false);
  // Going right, Page2 is at full scale from 0.001 s on, while Page1 keeps its scale until 0.349 s
  // and drops to zero at 0.35 s. Both are therefore visible throughout the slide.
  clip.curve(engine::AnimProperty::Scale, {{0.0f, 0.0f}, {kSnap, 1.0f}, {kLength, 1.0f}}, coming, false);
  return clip;
}

// Builds one level button and appends to LevelTitles, LevelStars, LevelScores and LevelLocks.
// Those lists are matched by position, so levels have to be added in rising order for level n to
// sit at index n - 1. `slot` is the place on the page, 0 to 4 from the left.
void levelButton(engine::Engine& e, ChooseMode& m, engine::GameObject& page, int level, int slot) {
  const std::string n = std::to_string(level);
  const std::string idx = std::to_string(level - 1);
  // With a pitch of 119 and a width of 104, the outer buttons are centred at -238 and 238 and end
  // at 290, exactly the half width of the 580 wide window. Anything wider would be cut by its
  // mask.
  engine::GameObject& b =
      rectObject(e, "Level" + n, &page, {0.5f, 0.5f}, {104.0f, 160.0f}, {static_cast<float>(slot - 2) * 119.0f, 0.0f});
  addImage(b, Sprite::icon("button"), colour::kBlue, true);
  addButton(b, m, "SelectLevel", level);
  auto& title = childLabel(e, "LevelTitles" + idx, b, "", 13.0f, colour::kWhite, {0.5f, 1.0f}, {96.0f, 34.0f},
                           {0.0f, -23.0f});
  m.LevelTitles.push_back(&title);
  auto& number =
      childLabel(e, "Level" + n + "Number", b, n, 40.0f, colour::kWhite, {0.5f, 1.0f}, {100.0f, 44.0f}, {0.0f, -64.0f});
  number.outline = true;
  engine::GameObject& stars = rectObject(e, "LevelStars" + idx, &b, {0.5f, 0.0f}, {92.0f, 30.0f}, {0.0f, 62.0f});
  // Starts with the picture for zero stars, so StarTex has to be filled before the first level
  // button is built.
  m.LevelStars.push_back(&addImage(stars, m.StarTex[0]));
  auto& time = childLabel(e, "LevelScores" + idx, b, "00:00.00", 17.0f, colour::kWhite, {0.5f, 0.0f}, {100.0f, 24.0f},
                          {0.0f, 26.0f});
  m.LevelScores.push_back(&time);
  // The lock veils the whole button; presses go through to it so a locked level still clicks.
  engine::GameObject& lock = stretchedObject(e, "LevelLocks" + idx, &b);
  m.LevelLocks.push_back(&addImage(lock, Sprite::icon("button"), colour::kLockVeil));
  engine::GameObject& padlock = rectObject(e, "LevelLocks" + idx + "Icon", &lock, {0.5f, 0.5f}, {58.0f, 58.0f});
  addImage(padlock, Sprite::icon("lock"));
  // A tap on a locked level shakes its padlock, so the refusal is seen as well as heard.
  engine::AnimationClip shake;
  shake.name = kLockShake;
  // The swing shrinks from 9 units to 3 and ends at 0, the x position the padlock was placed at,
  // so repeated taps do not make it drift.
  shake.curve(engine::AnimProperty::PositionX,
              {{0.0f, 0.0f}, {0.05f, -9.0f}, {0.1f, 9.0f}, {0.15f, -7.0f}, {0.2f, 7.0f}, {0.26f, -3.0f}, {0.32f, 0.0f}},
              padlock.name(), false);
  shake.curve(engine::AnimProperty::Scale, {{0.0f, 1.0f}, {0.08f, 1.25f}, {0.32f, 1.0f}}, padlock.name());
  // The Animation sits on the lock object, which is why the curves name the padlock alone and not
  // a path from the card.
  lock.addComponent<engine::Animation>().addClip(std::move(shake));
}

} // namespace

void buildLevelPanel(engine::Engine& e, ChooseMode& m) {
  // Filled first because levelButton reads it. The index is the star count, 0 to 3, the same range
  // levelStars keeps to.
  m.StarTex = {Sprite::icon("stars0"), Sprite::icon("stars1"), Sprite::icon("stars2"), Sprite::icon("stars3")};
  engine::GameObject& card =
      selectionCard(e, "LevelAlert", {740.0f, 420.0f}, "SELECT LEVEL", m.chooseLevelAnimation, m.LevelAlert);
  backButton(e, "BackLevelButton", card, m, "BackLevel");
  m.levelCaption = &childLabel(e, "LevelCaption", card, levelCaption(1, 1), 20.0f, colour::kMutedInk, {0.5f, 1.0f},
                               {400.0f, 30.0f}, {0.0f, -84.0f});

  // The window shows one page of five; the strip is one page wide and its
  // second page hangs to its right, so a pivot of 1.5 brings it into view.
  engine::GameObject& window = rectObject(e, "LevelWindow", &card, {0.5f, 0.5f}, {580.0f, 190.0f}, {0.0f, -20.0f});
  // Hides whatever part of the strip lies outside the window, so the pages appear to slide in and
  // out at its edges.
  window.addComponent<engine::RectMask>();
  engine::GameObject& strip = rectObject(e, "levelRt", &window, {0.5f, 0.5f}, {580.0f, 190.0f});
  m.levelRt = &engine::ensureRect(strip);
  engine::GameObject& page1 = stretchedObject(e, "Page1", &strip);
  engine::GameObject& page2 = e.createObject("Page2", &strip.transform());
  auto& p2 = engine::ensureRect(page2);
  // Anchors from 1 to 2 span the strip-wide area right of the strip. With no size added, Page2 is
  // exactly as large as Page1 and moves along with the strip.
  p2.setAnchors({1.0f, 0.0f}, {2.0f, 1.0f});
  p2.setSizeDelta({0.0f, 0.0f});
  // Alpha 0 and, below, scale 0 are the values from which the "Right Arrow" clip starts Page2. The
  // zero scale also keeps the unseen buttons from catching presses.
  p2.setAlpha(0.0f);
  page2.transform().setLocalScale({0.0f, 0.0f, 1.0f});
  // Level 7, for example, goes to Page2 with slot 6 % 5 = 1, the second button from the left.
  for (int l = 1; l <= state::kLevelsPerMode; ++l) levelButton(e, m, l <= 5 ? page1 : page2, l, (l - 1) % 5);

  iconButton(e, "LeftArrow", card, {0.0f, 0.5f}, {56.0f, 56.0f}, {40.0f, -20.0f}, "arrow_left", colour::kAccent, m,
             "LeftArrowClick");
  // Page 1 is in view first, so the left arrow starts spent, at the level from which the "Right
  // Arrow" clip lifts it.
  engine::ensureRect(*e.findIncludingInactive("LeftArrow")).setAlpha(kSpentArrow);
  iconButton(e, "RightArrow", card, {1.0f, 0.5f}, {56.0f, 56.0f}, {-40.0f, -20.0f}, "arrow_right", colour::kAccent, m,
             "RightArrowClick");
  // Two dots under the strip say which page is in view; the page clips light them.
  engine::GameObject& dots = rectObject(e, "PageDots", &card, {0.5f, 0.0f}, {60.0f, 20.0f}, {0.0f, 56.0f});
  for (int page = 1; page <= 2; ++page) {
    engine::GameObject& dot = rectObject(e, "Dot" + std::to_string(page), &dots, {0.5f, 0.5f}, {16.0f, 16.0f},
                                         {page == 1 ? -15.0f : 15.0f, 0.0f});
    addImage(dot, Sprite::icon("circle"), colour::kBlue);
    engine::ensureRect(dot).setAlpha(page == 1 ? 1.0f : 0.3f);
  }
  // Each clip begins in the state the other ends in, so they have to be played in turn. The clip
  // names contain a space, unlike the names of the arrow objects.
  m.chooseLevelAnimation->addClip(pageClip("Right Arrow", 0.5f, 1.5f));
  m.chooseLevelAnimation->addClip(pageClip("Left Arrow", 1.5f, 0.5f));
  card.setActive(false);
}

} // namespace menu
