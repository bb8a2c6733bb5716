/*
 * Sets the win button's caption and icon once each time its panel appears, by comparing the
 * panel's state with the previous frame's.
 */
#include "playarea/WinNextCaption.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "playarea/PlayArea.h"

void WinNextCaption::refresh() {
  // Uses the attempt's level, since the win moves the stored one. Without a PlayArea the button
  // says "NEXT".
  const bool last = PlayArea::instance && PlayArea::instance->attemptLevel() >= 10;
  if (caption) caption->setText(last ? "AGAIN" : "NEXT");
  if (icon) icon->setIcon(last ? "restart" : "next");
}

void WinNextCaption::update() {
  const engine::Panel* panel = engine::Panel::of(gameObject());
  const bool shown = panel && panel->isShown();
  if (shown && !m_wasShown) refresh();
  m_wasShown = shown;
}
