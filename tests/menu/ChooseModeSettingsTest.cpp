// Sound switches, control schemes, dialogs, store links, the poster and the
// more-games rotation.
#include "MenuFixture.h"

#include "engine/render/Texture.h"
#include "engine/ui/Slider.h"
#include "menu/MenuArt.h"
#include "menu/MenuLinks.h"
#include "menu/PromotionGate.h"
#include "services/GoogleMobileAdsDemoScript.h"

namespace menutest {
namespace {

using SettingsTest = MenuFixture;

TEST_F(SettingsTest, TheFirstVisitTurnsMusicAndSoundEffectsOn) {
  open();
  EXPECT_EQ(pref(state::kSoundImage), 1);
  EXPECT_EQ(pref(state::kSoundImage1), 1);
  // This value marks the first visit as done. Without it the second opening below would turn the
  // music on again and lose the player's choice.
  EXPECT_EQ(pref(state::kFirstTimeSound), 123456);
  EXPECT_TRUE(musicPlaying());
  EXPECT_EQ(icon("musicImg"), "switch_on");
  EXPECT_EQ(icon("soundImg"), "switch_on");

  // Later visits apply what is stored and write nothing.
  op("Music");
  EXPECT_FALSE(musicPlaying());
  open();
  EXPECT_EQ(pref(state::kSoundImage), 0);
  EXPECT_FALSE(musicPlaying());
  EXPECT_EQ(icon("musicImg"), "switch_off");
  EXPECT_EQ(icon("soundImg"), "switch_on");
}

TEST_F(SettingsTest, WithoutTheSoundKeeperTheMusicStaysOffButTheVisitCounts) {
  // Renamed before the set-up runs, so a search for the sound keeper by name finds nothing.
  openWith([](engine::Engine& eng) { eng.findIncludingInactive("ForSound")->setName("Elsewhere"); });
  // Turning the music on needs the keeper, so its switch stays 0. The sound effects switch and the
  // mark of the visit do not depend on it and are still written.
  EXPECT_EQ(pref(state::kSoundImage), 0);
  EXPECT_EQ(pref(state::kSoundImage1), 1);
  EXPECT_EQ(pref(state::kFirstTimeSound), 123456);
  EXPECT_EQ(icon("musicImg"), "switch_on"); // the scene's picture, untouched
  // With no keeper to play anything, the switch must not store a change either.
  op("Music");
  EXPECT_EQ(pref(state::kSoundImage), 0);
}

TEST_F(SettingsTest, TheSwitchesToggleAndStore) {
  open();
  op("ChangeSound");
  EXPECT_EQ(pref(state::kSoundImage1), 0);
  EXPECT_EQ(icon("soundImg"), "switch_off");
  // Counted after the switch was pressed, so that only the next press is measured.
  const int silent = clicks();
  op("SettingClick"); // clicks are off now
  EXPECT_EQ(clicks(), silent);
  op("ChangeSound");
  EXPECT_EQ(pref(state::kSoundImage1), 1);
  // Two presses return to the start. The stored value, the music itself and the picture must all
  // agree afterwards.
  op("Music");
  op("Music");
  EXPECT_EQ(pref(state::kSoundImage), 1);
  EXPECT_TRUE(musicPlaying());
  EXPECT_EQ(icon("musicImg"), "switch_on");
}

// Each volume slider ends at its switch: a row moves a slider or a switch, then what holds.
TEST_F(SettingsTest, TheVolumeSlidersEndAtTheirSwitchesAndReachTheMixer) {
  open();
  auto slider = [this](const char* name) { return object(name).getComponent<engine::Slider>(); };
  struct Step {
    const char* what;
    std::function<void()> act;
    int musicOn, effectsOn;
    float musicShown, effectsShown;
    float musicMixer, effectsMixer;
  };
  const Step steps[] = {
      {"first run: both full", [] {}, 1, 1, 1.0f, 1.0f, 1.0f, 1.0f},
      {"music slid down", [&] { slider("MusicVolume")->setValue(0.4f); }, 1, 1, 0.4f, 1.0f, 0.4f, 1.0f},
      {"music slid to its end turns its switch off", [&] { slider("MusicVolume")->setValue(0.0f); }, 0, 1, 0.0f,
       1.0f, 0.4f, 1.0f},
      {"the switch on brings the last volume back", [&] { op("Music"); }, 1, 1, 0.4f, 1.0f, 0.4f, 1.0f},
      {"the switch off puts the slider at its end", [&] { op("Music"); }, 0, 1, 0.0f, 1.0f, 0.4f, 1.0f},
      {"a slider moved up turns its switch on", [&] { slider("MusicVolume")->setValue(0.7f); }, 1, 1, 0.7f, 1.0f,
       0.7f, 1.0f},
      {"effects slid down", [&] { slider("EffectsVolume")->setValue(0.25f); }, 1, 1, 0.7f, 0.25f, 0.7f, 0.25f},
      {"effects slid to the end", [&] { slider("EffectsVolume")->setValue(0.0f); }, 1, 0, 0.7f, 0.0f, 0.7f, 0.25f},
      {"effects' switch on", [&] { op("ChangeSound"); }, 1, 1, 0.7f, 0.25f, 0.7f, 0.25f},
      {"the next visit shows what is kept", [&] { open(); }, 1, 1, 0.7f, 0.25f, 0.7f, 0.25f},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(pref(state::kSoundImage), s.musicOn) << s.what;
    EXPECT_EQ(pref(state::kSoundImage1), s.effectsOn) << s.what;
    EXPECT_EQ(musicPlaying(), s.musicOn == 1) << s.what;
    EXPECT_EQ(icon("musicImg"), s.musicOn ? "switch_on" : "switch_off") << s.what;
    EXPECT_EQ(icon("soundImg"), s.effectsOn ? "switch_on" : "switch_off") << s.what;
    EXPECT_NEAR(slider("MusicVolume")->value(), s.musicShown, 1e-5f) << s.what;
    EXPECT_NEAR(slider("EffectsVolume")->value(), s.effectsShown, 1e-5f) << s.what;
    // What the device is handed: the music in its group, the click in the effects'.
    EXPECT_NEAR(BGSound::Instance()->BG_Sound->heardVolume(), s.musicMixer, 1e-5f) << s.what;
    EXPECT_NEAR(BGSound::Instance()->BT_Sound->heardVolume(), s.effectsMixer, 1e-5f) << s.what;
  }
}

TEST_F(SettingsTest, OnlyTheChosenSchemeIsHighlighted) {
  struct Case {
    int stored;
    const char *arrows, *tilt, *wheel;
  };
  for (Case c : {Case{0, "scheme_arrows_selected", "scheme_tilt", "scheme_wheel"},
                 {1, "scheme_arrows", "scheme_tilt_selected", "scheme_wheel"},
                 {2, "scheme_arrows", "scheme_tilt", "scheme_wheel_selected"}}) {
    e.prefs().setInt(state::kController, c.stored);
    open();
    EXPECT_EQ(icon("arrowImg"), c.arrows) << c.stored;
    EXPECT_EQ(icon("tiltImg"), c.tilt) << c.stored;
    EXPECT_EQ(icon("steeringImg"), c.wheel) << c.stored;
  }
  op("ChangeController", 1);
  EXPECT_EQ(pref(state::kController), 1);
  EXPECT_EQ(icon("tiltImg"), "scheme_tilt_selected");
  EXPECT_EQ(icon("steeringImg"), "scheme_wheel");
  refused("ChangeController", 9); // no such scheme: nothing stored
  EXPECT_EQ(pref(state::kController), 1);
}

TEST_F(SettingsTest, SettingsOpenAboveThePanelAndClose) {
  open();
  op("SettingClick");
  EXPECT_TRUE(active("SettingAlert"));
  seconds(0.3);
  op("SettingcloseClick");
  // The panel stays on while its closing clip plays and goes off only when the clip ends. Hiding
  // it at once would cut the animation.
  EXPECT_TRUE(active("SettingAlert"));
  seconds(0.3);
  EXPECT_FALSE(active("SettingAlert"));
  EXPECT_TRUE(active("ModeAlert"));
}

TEST_F(SettingsTest, TheBackKeyOpensTheExitDialogOnlyWhileItIsClosed) {
  open();
  const int before = clicks();
  // Input is handled inside a step, so the tap has no effect until the next frame runs.
  engine::Input::injectKeyTap(engine::Key::Escape);
  frames(1);
  EXPECT_TRUE(active("ExitAlert"));
  EXPECT_EQ(clicks(), before); // no click for the back key
  // Lets the opening clip finish. Otherwise a clip playing after the second tap could be the first
  // one, and the check would prove nothing.
  seconds(0.5);
  EXPECT_FALSE(menu().exitAnimation->isPlaying());
  engine::Input::injectKeyTap(engine::Key::Escape);
  frames(1);
  EXPECT_FALSE(menu().exitAnimation->isPlaying()); // the open dialog ignores it
  EXPECT_TRUE(active("ExitAlert"));

  op("ExitNoClick");
  // Only the No button adds to the count; neither tap of the back key did.
  EXPECT_EQ(clicks(), before + 1);
  seconds(0.3);
  EXPECT_FALSE(active("ExitAlert"));
  EXPECT_FALSE(e.quitRequested());
  op("ExitButtonClick");
  frames(1);
  EXPECT_TRUE(active("ExitAlert"));
  op("ExitYesClick");
  EXPECT_TRUE(e.quitRequested());
}

TEST_F(SettingsTest, TheNoticesCloseWithAClick) {
  open();
  for (auto [panel, close] :
       {std::pair{"NoInternetAlert", "CloseInternetAlert"}, {"tryAgainAlert", "CloseTryAgainAlert"}}) {
    // Both notices are shown on each pass, so an operation that closed the wrong one would leave
    // its own panel on and fail.
    ChooseMode::setPanelEnabled(menu().NoInternetAlert, true);
    ChooseMode::setPanelEnabled(menu().tryAgainAlert, true);
    const int before = clicks();
    op(close);
    seconds(0.3);
    EXPECT_FALSE(active(panel));
    EXPECT_EQ(clicks(), before + 1);
  }
}

TEST_F(SettingsTest, ThePicturesRotateFromTheStoredIndexAndWrap) {
  e.prefs().setInt(state::kMoreGames, 2);
  open();
  // An assert, because the lines below index the list and would read past its end if it were
  // shorter.
  ASSERT_EQ(menu().moregamesTex.size(), 3u);
  EXPECT_EQ(picture("moregamesImage"), menu().moregamesTex[2]);
  // Two seconds cover exactly one change. From index 2 of three pictures the next is 0, then 1,
  // and each step is stored so that a later visit goes on from there.
  seconds(2.0);
  EXPECT_EQ(picture("moregamesImage"), menu().moregamesTex[0]);
  EXPECT_EQ(pref(state::kMoreGames), 0);
  seconds(2.0);
  EXPECT_EQ(picture("moregamesImage"), menu().moregamesTex[1]);
  EXPECT_EQ(pref(state::kMoreGames), 1);
}

// The first menu takes the pictures painted ahead while the window opened;
// a later one paints its own: the same pictures either way.
TEST_F(SettingsTest, EveryVisitShowsTheSamePicturesPaintedAheadOrAnew) {
  // Painted before the loop, so the first visit can take these pictures and the second has to
  // paint its own.
  menu::paintMenuArt();
  std::vector<std::vector<std::uint8_t>> firstVisit;
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    open();
    // The order is fixed, because picture i of one visit is compared with picture i of the other.
    // Two single pictures and three from the rotation make five.
    std::vector<std::shared_ptr<engine::Texture>> shown = {picture("Background").texture(),
                                                           picture("ShareButtonIcon").texture()};
    for (const engine::Sprite& s : menu().moregamesTex) shown.push_back(s.texture());
    ASSERT_EQ(shown.size(), 5u);
    for (size_t i = 0; i < shown.size(); ++i) {
      ASSERT_NE(shown[i], nullptr) << i;
      // More than 16384 bytes each, so that two empty or tiny pictures cannot pass just by being
      // equal.
      EXPECT_GT(shown[i]->pixels().size(), 4u * 64 * 64) << i;
      if (visit == 0)
        firstVisit.push_back(shown[i]->pixels());
      else
        EXPECT_EQ(shown[i]->pixels(), firstVisit[i]) << i;
    }
  }
}

TEST_F(SettingsTest, AStoredIndexPastTheListStartsOverAndAnEmptyListIsLeftAlone) {
  // The valid indexes are 0 to 2, so 3 is the first one past the end. All three values fall back
  // to picture 0 instead of wrapping: 40 would otherwise give 1.
  for (int stored : {3, 40, -2}) {
    e.prefs().setInt(state::kMoreGames, stored);
    open();
    EXPECT_EQ(picture("moregamesImage"), menu().moregamesTex[0]) << stored;
    EXPECT_EQ(get("no"), "0");
  }
  e.prefs().setInt(state::kMoreGames, 1);
  // Both lists are emptied before the set-up, which must then cope with no first picture to show.
  openWith([](engine::Engine& eng) {
    auto* m = eng.findIncludingInactive("ChooseMode")->getComponent<ChooseMode>();
    m->moregamesTex.clear();
    m->bundleId.clear();
  });
  // Long enough for two changes of a filled list. With an empty one the stored index must stay at
  // 1, as there is no length to wrap it by.
  seconds(5.0);
  EXPECT_EQ(pref(state::kMoreGames), 1);
  EXPECT_TRUE(picture("moregamesImage").empty());
  op("MoreGamesClick"); // nothing to open
  EXPECT_TRUE(links->opened().empty());
}

TEST_F(SettingsTest, ThePromotionGateOpensAtFiveWholeDays) {
  struct Case {
    engine::LocalDateTime now;
    bool shown;
  };
  // Counted from 6 April 10:25:17, so the gate opens on 11 April at the same second. One second
  // earlier only four whole days have passed, although the calendar already shows the fifth. A
  // clock set before the start keeps it closed.
  for (Case c : {Case{{2021, 4, 11, 9, 25, 17}, false},
                 {{2021, 4, 11, 10, 25, 16}, false},
                 {{2021, 4, 11, 10, 25, 17}, true},
                 {{2026, 12, 23, 12, 0, 0}, true},
                 {{2020, 1, 1, 0, 0, 0}, false}}) {
    engine::Clock::setFixed(c.now);
    open();
    EXPECT_EQ(active("MoreGameAdsObj"), c.shown) << c.now.toIso();
    EXPECT_TRUE(active("moreGamesButton"));
  }
  // A start text that the gate cannot read keeps it closed, however late the clock is.
  EXPECT_FALSE(menu::promotionGateOpen("2021-04-06 10:25:17", {2030, 1, 1, 0, 0, 0}));
  EXPECT_FALSE(menu::promotionGateOpen("", {2030, 1, 1, 0, 0, 0}));
}

TEST_F(SettingsTest, StoreLinksAndThePoster) {
  open();
  auto* hub = GoogleMobileAdsDemoScript::Instance;
  ASSERT_NE(hub, nullptr);
  hub->applink = "https://store.example/store/apps/details?id=com.ours.parking";
  hub->applinkURL = "https://store.example/store/apps/details?id=com.ours.other";
  hub->marketingAppName = "OtherApp";
  const int before = clicks();

  op("RateUs");
  // Selects the second app directly. No frame runs before the click, so the rotation cannot move
  // the index in between.
  menu().no = 1;
  op("MoreGamesClick");
  op("Shareclick");
  menu().bg->play("Open");
  seconds(0.5);
  op("PosterClick");
  // The other apps' pages are on the store named by the settings.
  const std::string store = menu::storeAddress(e);
  ASSERT_FALSE(store.empty());
  // In the order of the presses: rating, more games, poster. Sharing adds no link but does click,
  // which is why there are three links and four clicks.
  const std::vector<std::string> expected{hub->applink, store + "/store/apps/details?id=" + menu().bundleId[1],
                                          hub->applinkURL};
  EXPECT_EQ(links->opened(), expected);
  EXPECT_EQ(clicks(), before + 4);
  EXPECT_EQ(events(), std::vector<std::string>{"OtherApp OpenLink=Clicked"});
  EXPECT_TRUE(menu().bg->isPlaying("Close"));
  seconds(0.5);
  EXPECT_EQ(object("bg").transform().localScale().x, 0.0f); // a closed poster catches nothing

  menu().bg->play("Open");
  seconds(0.5);
  op("ClosePoster");
  EXPECT_TRUE(menu().bg->isPlaying("Close"));
  // Still three: closing the poster must not open its link.
  EXPECT_EQ(links->opened().size(), 3u);
}

} // namespace
} // namespace menutest
