#include "playarea/WinNextCaption.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "playarea/PlayArea.h"
#include "state/PrefKeys.h"

void WinNextCaption::refresh() {
  // The button plays the stored level: the one just played again when the win did not move it on
  // (the last level, or a demo before a level still locked).
  const bool last =
      PlayArea::instance && engine().prefs().getInt(state::kLevel) <= PlayArea::instance->attemptLevel();
  if (caption) caption->setText(last ? "AGAIN" : "NEXT");
  if (icon) icon->setIcon(last ? "restart" : "next");
}

void WinNextCaption::update() {
  const engine::Panel* panel = engine::Panel::of(gameObject());
  const bool shown = panel && panel->isShown();
  if (shown && !m_wasShown) refresh();
  m_wasShown = shown;
}
