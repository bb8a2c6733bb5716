#include "playarea/NextLevelLock.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "playarea/PlayArea.h"

void NextLevelLock::refresh() {
  // The same test the button's operation makes before it goes on.
  const bool open = PlayArea::instance && PlayArea::instance->nextLevelOpen();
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
