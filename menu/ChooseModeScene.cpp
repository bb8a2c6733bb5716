/*
 * Assembles the menu scene in one pass: the persistent services and sound first, then the
 * controller, then the layers that are wired to it. Each layer builder gets the controller by
 * reference and stores its widgets there, so it must exist before them. The more-games pictures
 * and the graphics quality come last.
 */
#include "menu/ChooseModeScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "menu/ChooseMode.h"
#include "menu/MenuArt.h"
#include "menu/MenuLayout.h"
#include "services/GoogleMobileAdsDemoScript.h"
#include "ui/BGSound.h"
#include "ui/GraphicsQuality.h"

namespace menu {

void buildChooseModeScene(engine::Engine& engine) {
  auto& ads = engine.createObject("GogleAds");
  ads.addComponent<GoogleMobileAdsDemoScript>();

  auto& sound = engine.createObject("ForSound");
  auto& music = sound.addComponent<engine::AudioSource>("music_menu");
  music.setLoop(true);
  music.group = engine::AudioGroup::Music;
  auto& click = sound.addComponent<engine::AudioSource>("click");
  sound.addComponent<engine::AudioListener>();
  auto& keeper = sound.addComponent<BGSound>();
  keeper.BG_Sound = &music;
  keeper.BT_Sound = &click;

  auto& menu = engine.createObject("ChooseMode").addComponent<ChooseMode>();
  buildBackground(engine);
  buildSidePanel(engine, menu);
  buildModePanel(engine, menu);
  buildSubModePanel(engine, menu);
  buildLevelPanel(engine, menu);
  buildPoster(engine, menu);
  buildSettingsPanel(engine, menu);
  buildNotices(engine, menu);
  buildExitDialog(engine, menu);
  // Fills the picture and store id lists that ChangeMoreGames and MoreGamesClick index.
  addMoreGamesPictures(menu);
  applyGraphicsQuality(engine);
}

} // namespace menu
