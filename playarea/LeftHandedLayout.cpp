#include "playarea/LeftHandedLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "playarea/RearCamera.h"

namespace course {

void mirrorRect(engine::RectTransform& r) {
  const glm::vec2 lo = r.anchorMin(), hi = r.anchorMax(), pivot = r.pivot(), at = r.anchoredPosition();
  r.setAnchors({1.0f - hi.x, lo.y}, {1.0f - lo.x, hi.y});
  r.setPivot({1.0f - pivot.x, pivot.y});
  r.setAnchoredPosition({-at.x, at.y});
}

void mirrorCourseInterface(engine::Engine& e) {
  // The layers' pieces hang on their safe areas (the notices on the whole screen).
  for (const char* layer : {"PlayAreaAlertSafe", "ParkingIndicators", "DrivingAidsSafe"}) {
    engine::GameObject* o = e.findIncludingInactive(layer);
    if (!o) continue;
    for (engine::Transform* child : o->transform().children())
      if (auto* r = child->gameObject().getComponent<engine::RectTransform>()) mirrorRect(*r);
  }
  // The reversing camera places its frame again whenever it is enlarged or shrunk.
  if (engine::GameObject* o = e.findIncludingInactive("DrivingAidsSafe"))
    if (auto* rear = o->getComponent<RearCamera>()) rear->mirrored = true;
}

} // namespace course
