/*
 * Evaluates keyframe curves and builds clips from them, including two shared panel clips that are
 * created on first use. curve() sorts the keys it is given, and both evaluate() and duration()
 * depend on that order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationCurve::evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The early returns leave t strictly between the first and last key times, so next is neither
  // begin() nor end() and both keys exist.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  float u = span > 0.0f ? (t - a.time) / span : 1.0f;
  // Smoothstep flattens the speed at both keys: u = 0.25 becomes 0.15625, while 0, 0.5 and 1 stay
  // put.
  if (smooth) u = u * u * (3.0f - 2.0f * u);
  return a.value + (b.value - a.value) * u;
}

float AnimationClip::duration() const {
  // Zero counts as a set length; only a negative one falls back to the keys.
  if (length >= 0.0f) return length;
  float end = 0.0f;
  for (const AnimationCurve& c : curves)
    if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
  return end;
}

AnimationClip& AnimationClip::curve(AnimProperty property, std::vector<Keyframe> keys, std::string path, bool smooth) {
  std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  curves.push_back(AnimationCurve{std::move(path), property, std::move(keys), smooth});
  return *this;
}

const AnimationClip& AnimationClip::panelOpen() {
  static const AnimationClip clip = [] {
    AnimationClip c;
    c.name = "Open";
    c.curve(AnimProperty::Scale, {{0.0f, 0.85f}, {0.25f, 1.0f}});
    c.curve(AnimProperty::Alpha, {{0.0f, 0.0f}, {0.25f, 1.0f}});
    return c;
  }();
  return clip;
}

const AnimationClip& AnimationClip::panelClose() {
  static const AnimationClip clip = [] {
    AnimationClip c;
    c.name = "Close";
    c.curve(AnimProperty::Scale, {{0.0f, 1.0f}, {0.2f, 0.85f}});
    c.curve(AnimProperty::Alpha, {{0.0f, 1.0f}, {0.2f, 0.0f}});
    return c;
  }();
  return clip;
}

} // namespace engine
