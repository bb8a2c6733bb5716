#include "playarea/NextLevelLock.h"

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "state/PrefKeys.h"

bool NextLevelLock::nextLevelOpen() const {
  engine::PreferenceStore& prefs = gameObject().engine().prefs();
  const int level = prefs.getInt(state::kLevel);
  if (level + 1 > 10) return false;
  const int open = prefs.getInt(state::unlockLevelKey(prefs.getInt(state::kMode), prefs.getInt(state::kSubMode)));
  return open >= level + 1;
}

void NextLevelLock::refresh() {
  const bool open = nextLevelOpen();
  if (padlock) padlock->setActive(!open);
  if (caption) caption->setText(open ? "NEXT LEVEL" : "LOCKED");
}

void NextLevelLock::update() {
  // Only when the panel comes into view: the store is not read every frame.
  const engine::Panel* panel = engine::Panel::of(gameObject());
  const bool shown = panel && panel->isShown();
  if (shown && !m_wasShown) refresh();
  m_wasShown = shown;
}
