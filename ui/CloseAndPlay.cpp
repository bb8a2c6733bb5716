#include "ui/CloseAndPlay.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Panel.h"

namespace {

engine::Panel* panelOf(engine::Animation& anim) {
  engine::Panel* p = engine::Panel::of(anim.gameObject());
  if (!p) engine::logWarn("{}: animation outside any panel; nothing to show or hide", anim.gameObject().name());
  return p;
}

} // namespace

engine::Sequence CloseAndPlay(engine::Animation* anim1, engine::Animation* anim2) {
  if (anim1) {
    // From the first frame of its clip the closing panel lets presses through to what it uncovers.
    if (engine::Panel* p = engine::Panel::of(anim1->gameObject())) p->setClosing(true);
    anim1->play("Close");
    co_await engine::Wait{anim1->clipLength("Close")};
    // Opened again meanwhile (a pause pressed straight after resume), it stays.
    if (engine::Panel* p = panelOf(*anim1); p && p->closing()) p->setEnabled(false);
  }
  if (anim2) {
    if (engine::Panel* p = panelOf(*anim2)) {
      p->setClosing(false);
      p->setEnabled(true);
      // A panel kept as a switched-off object is switched on too, or it would stay unseen.
      if (!p->gameObject().activeSelf()) p->gameObject().setActive(true);
    }
    anim2->play("Open");
  }
}

void startCloseAndPlay(engine::Behaviour& owner, engine::Animation* anim1, engine::Animation* anim2) {
  owner.startSequence("CloseAndPlay", CloseAndPlay(anim1, anim2));
}
