/*
 * Turns and bobs a star around its rest position and scales a set of materials between full and
 * dimmed strength. awake() records the colours, emissions and rest position that later calls
 * compute from, so repeated switching accumulates no error.
 */
#include "engine/anim/AnimatedMarker.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

#include <cmath>
#include <numbers>

namespace engine {

void AnimatedMarker::awake() {
  m_original.clear();
  // A null material still gets an entry, which keeps both lists matched by index.
  for (Material* m : glow)
    m_original.push_back(m ? Original{m->color(), m->emission()} : Original{glm::vec4(1.0f), 0.0f});
  if (star) m_rest = star->localPosition();
  setBright(enabled());
}

void AnimatedMarker::onEnable() { setBright(true); }

void AnimatedMarker::onDisable() {
  setBright(false);
  if (star) star->setLocalPosition(m_rest);
}

void AnimatedMarker::update() {
  const float dt = engine().time().deltaTime();
  if (held || !star || bobPeriod <= 0.0f) return;
  // Phase counts whole bobs: 0.35 s of a 1.4 s period adds 0.25, where the sine peaks and lift
  // equals bobHeight.
  m_phase = std::fmod(m_phase + dt / bobPeriod, 1.0f);
  star->rotate({0.0f, turnSpeed * dt, 0.0f});
  const float lift = bobHeight * std::sin(m_phase * 2.0f * std::numbers::pi_v<float>);
  star->setLocalPosition(m_rest + glm::vec3(0.0f, lift, 0.0f));
}

void AnimatedMarker::setBright(bool bright) {
  m_bright = bright;
  const float k = bright ? 1.0f : dimFactor;
  for (size_t i = 0; i < glow.size() && i < m_original.size(); ++i) {
    if (!glow[i]) continue;
    const Original& o = m_original[i];
    glow[i]->setColor(glm::vec4(glm::vec3(o.color) * k, o.color.w * (bright ? 1.0f : 0.75f)));
    glow[i]->setEmission(o.emission * k);
  }
}

} // namespace engine
