/*
 * Plays named clips by writing curve values straight into the transforms of an object and its
 * descendants. play() picks a clip and applies its first values; update() then feeds frame time to
 * advance(), which moves the clock and samples again until the clip ends or wraps. m_current and
 * m_currentName are set and cleared together, since the name is what finds the clip again when the
 * list changes.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Consumes one child name per '/', so "A/B" looks for A under the root and then B under A. An
// empty path gives the root itself, and a missing child gives null, which makes sample() skip that
// curve.
GameObject* findPath(GameObject& root, std::string_view path) {
  Transform* t = &root.transform();
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    t = t->find(part);
    if (!t) return nullptr;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return &t->gameObject();
}

void applyValue(GameObject& o, AnimProperty p, float v) {
  Transform& t = o.transform();
  glm::vec3 s = t.localScale();
  // Scale is handled first so that clips which only scale return before ensureRect() is reached.
  switch (p) {
  case AnimProperty::ScaleX: s.x = v; t.setLocalScale(s); return;
  case AnimProperty::ScaleY: s.y = v; t.setLocalScale(s); return;
  case AnimProperty::Scale: s.x = v; s.y = v; t.setLocalScale(s); return;
  default: break;
  }
  RectTransform& r = ensureRect(o);
  glm::vec2 ap = r.anchoredPosition();
  glm::vec2 pv = r.pivot();
  switch (p) {
  case AnimProperty::PositionX: ap.x = v; r.setAnchoredPosition(ap); break;
  case AnimProperty::PositionY: ap.y = v; r.setAnchoredPosition(ap); break;
  case AnimProperty::PivotX: pv.x = v; r.setPivot(pv); break;
  case AnimProperty::PivotY: pv.y = v; r.setPivot(pv); break;
  case AnimProperty::Alpha: r.setAlpha(v); break;
  default: break;
  }
}

} // namespace

void Animation::addClip(AnimationClip clip) {
  auto same = std::find_if(m_clips.begin(), m_clips.end(), [&](const AnimationClip& c) { return c.name == clip.name; });
  if (same != m_clips.end()) *same = std::move(clip);
  else m_clips.push_back(std::move(clip));
  // Adding can reallocate the vector, and a new clip can take the place of a shared one, so the
  // pointer is looked up again. Playback goes on from the same m_time.
  if (m_current) m_current = this->clip(m_currentName);
}

const AnimationClip* Animation::clip(std::string_view name) const {
  for (const AnimationClip& c : m_clips)
    if (c.name == name) return &c;
  if (name == "Open") return &AnimationClip::panelOpen();
  if (name == "Close") return &AnimationClip::panelClose();
  return nullptr;
}

float Animation::clipLength(std::string_view name) const {
  const AnimationClip* c = clip(name);
  if (!c) {
    logWarn("{}: no animation clip \"{}\"", gameObject().name(), name);
    return 0.0f;
  }
  return c->duration();
}

bool Animation::play(std::string_view name) {
  const AnimationClip* c = clip(name);
  if (!c) {
    logWarn("{}: no animation clip \"{}\" to play", gameObject().name(), name);
    return false;
  }
  m_current = c;
  m_currentName = std::string(name);
  m_time = 0.0f;
  m_leftClosed = name == "Close";
  sample(*c, 0.0f);
  // A clip without length is finished by its first sample; play() still returns true.
  if (c->duration() <= 0.0f) stop();
  return true;
}

// Leaves m_leftClosed alone, so a "Close" that has run to its end is still remembered when
// onEnable() asks.
void Animation::stop() {
  m_current = nullptr;
  m_currentName.clear();
  m_time = 0.0f;
}

bool Animation::isPlaying(std::string_view name) const { return m_current && m_currentName == name; }

void Animation::advance(float dt) {
  if (!m_current || dt <= 0.0f) return;
  m_time += dt;
  const float end = m_current->duration();
  if (m_time >= end && m_current->loop && end > 0.0f) {
    // Keeps the overshoot: with an end of 0.25 s, a time of 0.30 s continues at 0.05 s.
    m_time = std::fmod(m_time, end);
  } else if (m_time >= end) {
    // Sampling exactly at the end makes the last values land even when a long frame jumps past
    // them.
    sample(*m_current, end);
    stop();
    return;
  }
  sample(*m_current, m_time);
}

void Animation::update() {
  // A playing clip may hold still between keys: its frames are asked for, not guessed.
  if (m_current && engine().time().deltaTime() > 0.0f) engine().requestFrame();
  advance(engine().time().deltaTime());
}

void Animation::onEnable() {
  if (m_leftClosed && !m_current) restoreAfterClose();
}

void Animation::sample(const AnimationClip& c, float t) {
  for (const AnimationCurve& curve : c.curves) {
    GameObject* target = findPath(gameObject(), curve.path);
    if (!target) continue;
    applyValue(*target, curve.property, curve.evaluate(t));
  }
}

void Animation::restoreAfterClose() {
  // Time 0 of "Close" is the panel before it shrank: scale 1 and alpha 1 in the shared clip.
  if (const AnimationClip* c = clip("Close")) sample(*c, 0.0f);
  m_leftClosed = false;
}

} // namespace engine
