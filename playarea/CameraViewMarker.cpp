/*
 * Finds the first button whose colour is not white and moves the bar below it, or hides the bar
 * when there is none.
 */
#include "playarea/CameraViewMarker.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

int CameraViewMarker::chosen() const {
  // Null entries are skipped but still count towards the index.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] && buttons[i]->color != glm::vec4(1.0f)) return static_cast<int>(i);
  return -1;
}

void CameraViewMarker::lateUpdate() {
  if (!marker) return;
  const int i = chosen();
  marker->gameObject().setActive(i >= 0);
  if (i < 0) return;
  const engine::RectTransform& button = engine::ensureRect(buttons[static_cast<size_t>(i)]->gameObject());
  // With equal anchors, the button's anchored position also fits the bar, provided both share a
  // parent.
  marker->setAnchors(button.anchorMin(), button.anchorMax());
  marker->setAnchoredPosition(button.anchoredPosition() - glm::vec2(0.0f, drop));
}
