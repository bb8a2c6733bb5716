// The background, the title, the side column of store and settings buttons,
// the exit button and the rotating more-games picture.
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "menu/ChooseMode.h"
#include "menu/MenuArt.h"
#include "menu/MenuLayout.h"
#include "menu/MenuWidgets.h"
#include "ui/ScreenSafeArea.h"

#include <string>

namespace menu {
namespace {

using engine::Sprite;

// One side button: a round face with an icon and a caption under it.
void sideButton(engine::Engine& e, const std::string& name, engine::GameObject& column, float y, engine::Sprite icon,
                const std::string& caption, ChooseMode& m, const std::string& op) {
  engine::GameObject& b =
      iconButton(e, name, column, {0.5f, 1.0f}, {70.0f, 70.0f}, {0.0f, y}, std::move(icon), colour::kBlue, m, op);
  auto& text = childLabel(e, name + "Caption", column, caption, 15.0f, colour::kWhite, {0.5f, 1.0f}, {110.0f, 22.0f},
                          {0.0f, y - 48.0f});
  text.outline = true;
  (void)b;
}

} // namespace

void buildBackground(engine::Engine& e) {
  engine::GameObject& root = stretchedObject(e, "Background", nullptr);
  addPanel(root, layer::kBackground);
  addImage(root, Sprite::fromTexture(backdropTexture()));
}

void buildSidePanel(engine::Engine& e, ChooseMode& m) {
  // The side controls hug the screen's edges, so they keep out of notches and rounded corners.
  engine::GameObject& root = stretchedObject(e, "SidePanel", nullptr);
  addPanel(root, layer::kSide);
  root.addComponent<ScreenSafeArea>();
  m.sidePanelAnimation = &root.addComponent<engine::Animation>();

  auto& title = childLabel(e, "GameTitle", root, "CAR PARKING", 40.0f, colour::kWhite, {0.5f, 1.0f}, {520.0f, 56.0f},
                           {28.0f, -40.0f});
  title.outline = true;

  engine::GameObject& column = rectObject(e, "SideColumn", &root, {0.0f, 0.5f}, {110.0f, 560.0f}, {66.0f, 0.0f});
  sideButton(e, "SettingButton", column, -48.0f, Sprite::icon("settings"), "SETTINGS", m, "SettingClick");
  sideButton(e, "RateButton", column, -168.0f, Sprite::icon("star"), "RATE US", m, "RateUs");
  sideButton(e, "ShareButton", column, -288.0f, Sprite::fromTexture(shareIconTexture()), "SHARE", m, "Shareclick");
  // Shown by the set-up once the panels are filled.
  engine::GameObject& more = rectObject(e, "moreGamesButton", &column, {0.5f, 1.0f}, {110.0f, 120.0f}, {0.0f, -456.0f});
  sideButton(e, "MoreGamesButtonFace", more, -12.0f, Sprite::icon("levels"), "MORE GAMES", m, "MoreGame");
  m.moreGamesButton = &more;
  more.setActive(false);

  iconButton(e, "ExitButton", root, {1.0f, 1.0f}, {60.0f, 60.0f}, {-48.0f, -44.0f}, "close", colour::kRed, m,
             "ExitButtonClick");

  // The rotating picture of another app: hidden until the promotion gate opens.
  engine::GameObject& ads = rectObject(e, "MoreGameAdsObj", &root, {1.0f, 0.5f}, {128.0f, 170.0f}, {-76.0f, -30.0f});
  addImage(ads, Sprite::icon("panel"), colour::kCard);
  engine::GameObject& picture = rectObject(e, "moregamesImage", &ads, {0.5f, 1.0f}, {104.0f, 104.0f}, {0.0f, -64.0f});
  m.moregamesImage = &addImage(picture, Sprite{}, colour::kWhite, true);
  addButton(picture, m, "MoreGamesClick");
  childLabel(e, "MoreGameAdsCaption", ads, "TRY IT", 18.0f, colour::kInk, {0.5f, 0.0f}, {110.0f, 28.0f}, {0.0f, 26.0f});
  m.MoreGameAdsObj = &ads;
  ads.setActive(false);
}

} // namespace menu
