// The layers above the selection panels: settings, exit dialog, the two
// notices and the promotion poster.
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "menu/AidSettings.h"
#include "menu/ChooseMode.h"
#include "menu/MenuLayout.h"
#include "menu/MenuWidgets.h"
#include "menu/PlayerSettings.h"
#include "menu/VolumeSliders.h"

namespace menu {
namespace {

using engine::Sprite;

// A dialog: a dimmed screen that swallows presses, with a card in the middle.
// The animation sits on the card, inside the panel, so the dim stays put while the card opens.
engine::GameObject& dialog(engine::Engine& e, const std::string& name, int sortOrder, glm::vec2 size,
                           const std::string& title, engine::Panel*& panel, engine::Animation*& animation) {
  engine::GameObject& root = stretchedObject(e, name, nullptr);
  root.transform().setLocalScale({1.0f, 1.0f, 1.0f});
  // Written through the reference parameter, so the caller's member, such as ExitAlert, points at
  // this panel as soon as the call returns. BackKey relies on that member to tell whether the
  // dialog is up.
  panel = &addPanel(root, sortOrder);
  addImage(root, Sprite{}, colour::kDim, true);
  engine::GameObject& card = rectObject(e, name + "Card", &root, {0.5f, 0.5f}, size);
  addImage(card, Sprite::icon("panel"), colour::kCard, true);
  animation = &card.addComponent<engine::Animation>();
  // The title box is 120 narrower than the card, so a 520 wide card gets a 400 wide title with 60
  // left free on each side for the corner button.
  childLabel(e, name + "Title", card, title, 32.0f, colour::kInk, {0.5f, 1.0f}, {size.x - 120.0f, 50.0f},
             {0.0f, -42.0f});
  // Callers hang their contents on the card, not the root, so that these move with the opening
  // animation.
  return card;
}

engine::GameObject& closeButton(engine::Engine& e, const std::string& name, engine::GameObject& card, ChooseMode& m,
                                const std::string& op) {
  // Anchored to the card's top right corner, so it keeps its place there whatever the card's size.
  return iconButton(e, name, card, {1.0f, 1.0f}, {56.0f, 56.0f}, {-38.0f, -38.0f}, "close", colour::kRed, m, op);
}

// A switch at the right of a settings card row.
engine::Image& switchButton(engine::Engine& e, const std::string& name, engine::GameObject& card, ChooseMode& m,
                            const std::string& op, float y) {
  // The x offset is fixed and only y varies, which keeps the switches in one column, each level
  // with its own slider.
  engine::GameObject& o = rectObject(e, name, &card, {1.0f, 1.0f}, {132.0f, 60.0f}, {-130.0f, y});
  // Needs onOffTexture filled beforehand. The "on" face is just a start; Music1 and ChangeSound1
  // replace it with the one that matches the stored setting.
  auto& image = addImage(o, m.onOffTexture[0], colour::kWhite, true);
  addButton(o, m, op);
  return image;
}

engine::Image& schemeButton(engine::Engine& e, const std::string& name, engine::GameObject& card, ChooseMode& m,
                            int scheme, float x, const std::string& caption, const engine::Sprite& face) {
  engine::GameObject& o = rectObject(e, name, &card, {0.5f, 0.0f}, {118.0f, 118.0f}, {x, 104.0f});
  auto& image = addImage(o, face, colour::kWhite, true);
  // The scheme number travels with the button and becomes ChangeController's argument, so it must
  // stay within 0 to 2.
  addButton(o, m, "ChangeController", scheme);
  childLabel(e, name + "Caption", card, caption, 17.0f, colour::kMutedInk, {0.5f, 0.0f}, {130.0f, 26.0f}, {x, 30.0f});
  return image;
}

} // namespace

void buildSettingsPanel(engine::Engine& e, ChooseMode& m) {
  // The picture pairs come first because the buttons below take their faces from them. The order
  // matters: index 0 is "on" here, while in the three scheme pairs index 0 is plain and 1 is
  // selected.
  m.onOffTexture = {Sprite::icon("switch_on"), Sprite::icon("switch_off")};
  m.arrowTextures = {Sprite::icon("scheme_arrows"), Sprite::icon("scheme_arrows_selected")};
  m.tiltTextures = {Sprite::icon("scheme_tilt"), Sprite::icon("scheme_tilt_selected")};
  m.steeringTextures = {Sprite::icon("scheme_wheel"), Sprite::icon("scheme_wheel_selected")};
  engine::GameObject& card =
      dialog(e, "SettingAlert", layer::kSettings, {520.0f, 560.0f}, "SETTINGS", m.SettingAlert, m.settingAnimation);
  closeButton(e, "SettingCloseButton", card, m, "SettingcloseClick");

  engine::GameObject& musicIcon = rectObject(e, "MusicIcon", &card, {0.0f, 1.0f}, {44.0f, 44.0f}, {80.0f, -104.0f});
  addImage(musicIcon, Sprite::icon("music_on"), colour::kBlue);
  // Each switch sits at the end of its slider: at 0 the slider turns it off, and turned on it brings the volume back.
  auto& volumes = card.addComponent<VolumeSliders>();
  // The last argument tells the music slider (true) from the effects slider (false). Slider, icon
  // and switch of a row share one y, here -104, so moving a row means changing all three.
  volumeSlider(e, "MusicVolume", card, {213.0f, -104.0f}, 206.0f, "Music", volumes, true);
  m.musicImg = &switchButton(e, "musicImg", card, m, "Music", -104.0f);

  engine::GameObject& soundIcon = rectObject(e, "SoundIcon", &card, {0.0f, 1.0f}, {44.0f, 44.0f}, {80.0f, -166.0f});
  addImage(soundIcon, Sprite::icon("sound_on"), colour::kBlue);
  volumeSlider(e, "EffectsVolume", card, {213.0f, -166.0f}, 206.0f, "Sound effects", volumes, false);
  m.soundImg = &switchButton(e, "soundImg", card, m, "ChangeSound", -166.0f);
  // Until this is set, Music, ChangeSound and ChangeSound1 skip their slider refresh.
  m.volumes = &volumes;
  ChooseMode* menu = &m;
  // Runs the two methods that only reread the settings. Music and ChangeSound would flip the
  // stored switches instead. The lambda keeps a plain pointer, so the menu must live as long as
  // the sliders can call it.
  volumes.switched = [menu] {
    menu->Music1();
    menu->ChangeSound1();
  };
  // The three heights fit between the effects row at -166 and the controls caption at -378.
  buildAidSettingsRows(e, card, m.onOffTexture, {-226.0f, -282.0f, -336.0f});
  buildPlayerSettings(e, card, m.onOffTexture);

  childLabel(e, "ControlsCaption", card, "CONTROLS", 20.0f, colour::kMutedInk, {0.5f, 1.0f}, {300.0f, 30.0f},
             {0.0f, -378.0f});
  // The numbers 0, 1 and 2 must agree with the tests in ChangeControlTextures. All three start
  // with the plain face, and that method lights the stored one. At 118 wide and 140 apart, the
  // buttons leave gaps of 22.
  m.arrowImg = &schemeButton(e, "arrowImg", card, m, 0, -140.0f, "Buttons", m.arrowTextures[0]);
  m.tiltImg = &schemeButton(e, "tiltImg", card, m, 1, 0.0f, "Tilt", m.tiltTextures[0]);
  m.steeringImg = &schemeButton(e, "steeringImg", card, m, 2, 140.0f, "Wheel", m.steeringTextures[0]);
}

// Has the highest sort order of the menu, 30, so the back key can bring it up above an open
// settings card or notice.
void buildExitDialog(engine::Engine& e, ChooseMode& m) {
  engine::GameObject& card =
      dialog(e, "ExitAlert", layer::kExit, {480.0f, 270.0f}, "LEAVE THE GAME?", m.ExitAlert, m.exitAnimation);
  auto& body = childLabel(e, "ExitText", card, "Your progress is saved.", 22.0f, colour::kMutedInk, {0.5f, 0.5f},
                          {400.0f, 40.0f}, {0.0f, 14.0f});
  body.bold = false;
  // Staying only closes the dialog, while the other button ends in engine().quit(). The centres
  // are 200 apart and the buttons 170 wide, which leaves 30 between them.
  captionButton(e, "ExitNoButton", card, {0.5f, 0.0f}, {170.0f, 64.0f}, {-100.0f, 62.0f}, "STAY", colour::kGreen, m,
                "ExitNoClick");
  captionButton(e, "ExitYesButton", card, {0.5f, 0.0f}, {170.0f, 64.0f}, {100.0f, 62.0f}, "QUIT", colour::kRed, m,
                "ExitYesClick");
}

void buildNotices(engine::Engine& e, ChooseMode& m) {
  struct Notice {
    const char* name;
    const char* title;
    const char* text;
    const char* op;
    // The address of the menu's own pointer, so that dialog can fill in the member itself while
    // the loop handles both notices alike.
    engine::Panel** panel;
    engine::Animation** animation;
  };
  const Notice notices[] = {
      {"NoInternetAlert", "NO INTERNET", "Check your connection\nand try again.", "CloseInternetAlert",
       &m.NoInternetAlert, &m.noInternetAnimation},
      {"tryAgainAlert", "TRY AGAIN", "Something went wrong.\nPlease try again.", "CloseTryAgainAlert", &m.tryAgainAlert,
       &m.tryAgainAnimation},
  };
  // Each row's name is also the stem for its children, giving for example "NoInternetAlertText"
  // and "NoInternetAlertOkButton". Both notices share one sort order.
  for (const Notice& n : notices) {
    engine::GameObject& card = dialog(e, n.name, layer::kNotice, {460.0f, 260.0f}, n.title, *n.panel, *n.animation);
    auto& body = childLabel(e, std::string(n.name) + "Text", card, n.text, 22.0f, colour::kMutedInk, {0.5f, 0.5f},
                            {400.0f, 70.0f}, {0.0f, 0.0f});
    body.bold = false;
    captionButton(e, std::string(n.name) + "OkButton", card, {0.5f, 0.0f}, {170.0f, 60.0f}, {0.0f, 56.0f}, "OK",
                  colour::kBlue, m, n.op);
  }
}

void buildPoster(engine::Engine& e, ChooseMode& m) {
  // Shown and hidden by its clips alone: the layer starts shrunk to nothing
  // and its own "Close" ends there too, so a closed poster catches no presses.
  engine::GameObject& root = stretchedObject(e, "bg", nullptr);
  // The panel is not kept in the menu, unlike those of the dialogs, since the clips on bg do the
  // showing and hiding.
  addPanel(root, layer::kPoster);
  addImage(root, Sprite{}, colour::kDim, true);
  root.transform().setLocalScale({0.0f, 0.0f, 1.0f});
  engine::GameObject& card = rectObject(e, "PosterCard", &root, {0.5f, 0.5f}, {560.0f, 440.0f});
  addImage(card, Sprite::icon("panel"), colour::kCard, true);
  childLabel(e, "PosterTitle", card, "NEW FROM US", 28.0f, colour::kInk, {0.5f, 1.0f}, {380.0f, 44.0f}, {0.0f, -40.0f});

  // Sits on the root, not on the card as in the dialogs, because the clips have to scale the whole
  // layer. Curves meant for the card name it as "PosterCard".
  m.bg = &root.addComponent<engine::Animation>();
  engine::AnimationClip open;
  open.name = "Open";
  // A single key at time 0 brings the layer from nothing to full size at once; the visible opening
  // is the fade and the card growing from 0.85 to 1 over 0.25.
  open.curve(engine::AnimProperty::Scale, {{0.0f, 1.0f}}, {}, false);
  open.curve(engine::AnimProperty::Alpha, {{0.0f, 0.0f}, {0.25f, 1.0f}});
  open.curve(engine::AnimProperty::Scale, {{0.0f, 0.85f}, {0.25f, 1.0f}}, "PosterCard");
  m.bg->addClip(open);
  engine::AnimationClip close;
  close.name = "Close";
  // Holds full size until 0.199 and drops to 0 at 0.2. Without the middle key the layer would
  // shrink all the way through, and the fade and the card's own shrinking would be lost in it.
  close.curve(engine::AnimProperty::Scale, {{0.0f, 1.0f}, {0.199f, 1.0f}, {0.2f, 0.0f}}, {}, false);
  close.curve(engine::AnimProperty::Alpha, {{0.0f, 1.0f}, {0.2f, 0.0f}});
  close.curve(engine::AnimProperty::Scale, {{0.0f, 1.0f}, {0.2f, 0.85f}}, "PosterCard");
  m.bg->addClip(close);

  engine::GameObject& picture = stretchedObject(e, "posterImage", &card, 20.0f);
  // Widens the top margin from 20 to 80 to clear the title and the close button. On the 560 by 440
  // card that leaves 520 by 340 for the picture.
  engine::ensureRect(picture).setOffsetMax({-20.0f, -80.0f});
  m.posterImage = &addImage(picture, Sprite{}, colour::kWhite, true);
  // The picture area has a fixed shape, so a poster of other proportions is fitted rather than
  // stretched.
  m.posterImage->preserveAspect = true;
  addButton(picture, m, "PosterClick");
  // Only closes the poster; a press on the picture also opens the link and logs the click.
  iconButton(e, "ClosePosterButton", card, {1.0f, 1.0f}, {56.0f, 56.0f}, {-40.0f, -40.0f}, "close", colour::kRed, m,
             "ClosePoster");
}

} // namespace menu
