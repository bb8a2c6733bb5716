#include "ui/ScaleRawimage.h"

#include "engine/core/Engine.h"
#include "engine/ui/HoldButton.h"

void ScaleRawimage::start() {
  scaleY = 0.5f;
  input = 0.5f;
  UI = gameObject().getComponent<engine::HoldButton>();
  // A pedal's face is a child of the pedal: squashing the pedal itself would shrink
  // the rectangle its presses and depth are read on, under the thumb.
  if (!UI && transform().parent()) UI = transform().parent()->gameObject().getComponent<engine::HoldButton>();
}

void ScaleRawimage::update() {
  const float t = engine().time().deltaTime();
  engine::Transform& tr = transform();
  // The scale is written with the value before the limits below, and only
  // while input moves, so a finished press rests a hair under 0.7.
  if (UI && UI->isPressed()) {
    if (input > 0.2f) {
      input -= t * sensitivity;
      tr.setLocalScale({1.0f, scaleY + input, 1.0f});
    }
  } else if (input < 0.49f) {
    input += t * gravity;
    tr.setLocalScale({1.0f, scaleY + input, 1.0f});
  }
  if (input < 0.2f) input = 0.2f;
  else if (input > 0.5f) input = 0.5f;
}
