#pragma once
// A named clip: curves over time for layout properties of the animated
// object or of a descendant (found by a path of child names, "" for the
// object itself). Curves are linear between keys, held before the first key
// and after the last; the clip's length is its last key's time unless set.
#include <string>
#include <vector>

namespace engine {

enum class AnimProperty {
  ScaleX,     ///< Transform local scale x
  ScaleY,     ///< Transform local scale y
  Scale,      ///< both scale x and y
  PositionX,  ///< RectTransform anchored position x
  PositionY,  ///< RectTransform anchored position y
  PivotX,     ///< RectTransform pivot x
  PivotY,     ///< RectTransform pivot y
  Alpha,      ///< RectTransform group alpha
};

struct Keyframe {
  float time = 0.0f;  ///< seconds from the clip's start
  float value = 0.0f;
};

struct AnimationCurve {
  std::string path;  ///< child names joined by '/', "" for the animated object itself
  AnimProperty property = AnimProperty::Scale;
  std::vector<Keyframe> keys;  ///< in time order
  /// Ease in and out between keys instead of moving at a constant rate.
  bool smooth = true;

  /// The curve's value at time t.
  float evaluate(float t) const;
};

struct AnimationClip {
  std::string name;
  std::vector<AnimationCurve> curves;
  /// Length in seconds; negative means "the last key's time".
  float length = -1.0f;
  /// Starts again from the beginning at its end instead of stopping (until stopped).
  bool loop = false;

  /// The clip's length in seconds.
  float duration() const;
  /// Adds a curve from (time, value) pairs; returns the clip for chaining.
  AnimationClip& curve(AnimProperty property, std::vector<Keyframe> keys, std::string path = {}, bool smooth = true);

  /// The shared panel clip "Open": grows from 85 % and fades in, 0.25 s.
  static const AnimationClip& panelOpen();
  /// The shared panel clip "Close": shrinks to 85 % and fades out, 0.2 s.
  static const AnimationClip& panelClose();
};

} // namespace engine
