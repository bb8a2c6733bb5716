#pragma once
// The animation player of an interface object: named clips, played by name,
// advanced in game time (a time scale of 0 freezes them). Every player knows
// the shared panel clips "Open" and "Close"; a scene adds its own clips (for
// example the level strip's "Left Arrow" / "Right Arrow") with addClip, and
// a clip added under a shared name replaces the shared one for this player.
// A finished clip leaves its last values in place.
#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animation : public Behaviour {
public:
  /// Adds (or replaces) a clip on this player.
  void addClip(AnimationClip clip);
  /// The clip of that name (own first, then the shared "Open"/"Close"), or null.
  const AnimationClip* clip(std::string_view name) const;
  /// Whether this player has a clip of that name.
  bool hasClip(std::string_view name) const { return clip(name) != nullptr; }
  /// Length in seconds of the named clip; 0 (and a log line) when there is none.
  float clipLength(std::string_view name) const;

  /// Plays the named clip from its start, stopping any other; returns false
  /// (and logs) when there is no such clip. Its first values apply at once.
  bool play(std::string_view name);
  /// Stops playing; the values stay where they are.
  void stop();
  /// Whether any clip is playing.
  bool isPlaying() const { return m_current != nullptr; }
  /// Whether the named clip is playing.
  bool isPlaying(std::string_view name) const;
  /// Seconds of game time into the playing clip (0 when none).
  float playTime() const { return m_time; }

  /// Advances the playing clip by dt seconds (the frame does this with the game's deltaTime).
  void advance(float dt);
  void update() override;
  /// A panel shown again after "Close" without "Open" comes back whole, not invisible.
  void onEnable() override;

private:
  void sample(const AnimationClip& clip, float t);
  void restoreAfterClose();

  std::vector<AnimationClip> m_clips;
  const AnimationClip* m_current = nullptr; // re-found by name whenever m_clips changes
  std::string m_currentName;
  float m_time = 0.0f;
  bool m_leftClosed = false;  // the last clip was "Close": undo it if the panel comes back without "Open"
};

} // namespace engine
