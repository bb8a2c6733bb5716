#include "ui/ScreenSafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void ScreenSafeArea::start() { parentRectTransform = gameObject().getComponentInParent<engine::RectTransform>(); }

void ScreenSafeArea::update() {
  if (engine::Screen::safeArea() != lastSafeArea) applySafeArea();
}

void ScreenSafeArea::applySafeArea() {
  const engine::SafeArea s = engine::Screen::safeArea();
  const float ws = static_cast<float>(engine::Screen::width());
  const float hs = static_cast<float>(engine::Screen::height());
  if (parentRectTransform) {
    const float r = parentRectTransform->rect().width / ws;
    const float xMin = s.x, xMax = s.x + s.width;
    const float yMin = s.y, yMax = s.y + s.height;
    // Our screen measures the safe area from the bottom, so the lower edge
    // takes yMin and the upper edge the screen height minus yMax: the
    // pairing that keeps the panel inside the safe area here.
    engine::RectTransform& own = engine::ensureRect(gameObject());
    own.setOffsetMin({xMin * r, yMin * r});
    own.setOffsetMax({-(ws - xMax) * r, -(hs - yMax) * r});
  }
  lastSafeArea = engine::Screen::safeArea();
}
