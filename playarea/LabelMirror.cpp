/*
 * On each late update, joins the prefix and the source's text and writes the result only when the
 * label differs.
 */
#include "playarea/LabelMirror.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

void LabelMirror::lateUpdate() {
  auto* own = gameObject().getComponent<engine::Label>();
  if (!own || !source) return;
  std::string text = prefix + source->text();
  if (own->text() != text) own->setText(std::move(text));
}
