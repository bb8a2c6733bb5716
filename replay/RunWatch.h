#pragma once
// WATCH: the whole attempt played back from the win and loss panels. Every
// car's pose (the player's and the traffic's) is recorded against the
// attempt's own time from its first frame to its last, crash, rewind and all,
// so traffic moves as it did. Watching puts each car on its recorded pose,
// frame by frame, at 1x or 2x, from a chase, a top or a slowly orbiting view;
// the scrub bar picks any moment; BACK puts the cars where the attempt ended
// and shows its panel again. It sits on the course's camera beside PlayArea.
#include "engine/core/Behaviour.h"
#include "replay/PoseTrack.h"

#include <vector>

namespace engine {
class GameObject;
class Label;
class Panel;
class Slider;
} // namespace engine

class PlayArea;

class RunWatch : public engine::Behaviour {
public:
  enum class View { Chase, Top, Orbit };
  /// Degrees a second the orbiting view turns round the car.
  static constexpr float kOrbitRate = 12.0f;

  PlayArea* PA = nullptr;
  /// The watch's bar: its panel's object, the scrubber and the captions of the speed and view buttons.
  engine::GameObject* bar = nullptr;
  engine::Slider* scrub = nullptr;
  engine::Label* speedCaption = nullptr;
  engine::Label* viewCaption = nullptr;
  engine::Label* playCaption = nullptr;

  void lateUpdate() override;

  // The bar's buttons.
  void Watch();
  void Back();
  void ToggleSpeed();
  void NextView();
  void PlayPause();
  /// The scrubber moved (0..1 of the attempt).
  void onScrub(float fraction);

  bool watching() const { return m_watching; }
  float watchTime() const { return m_play; }
  float duration() const;
  /// The attempt's own time recorded so far (s).
  float recordedTime() const { return m_time; }
  float speed() const { return m_speed; }
  View view() const { return m_view; }
  /// Cars recorded, the player's first.
  const std::vector<engine::GameObject*>& cars() const { return m_cars; }
  const std::vector<replay::PoseTrack>& tracks() const { return m_tracks; }

  static void registerBindings();

private:
  void collectCars();
  void record();
  void placeCars(float t);
  void applyView();
  bool attemptOver() const;

  std::vector<engine::GameObject*> m_cars;
  std::vector<replay::PoseTrack> m_tracks;
  std::vector<bool> m_wasKinematic;
  std::vector<engine::GameObject*> m_hidden;
  // Where each car stood when the watch began: where BACK puts it again.
  std::vector<replay::Pose> m_ended;
  engine::Panel* m_returnTo = nullptr;
  float m_time = 0.0f;
  float m_play = 0.0f;
  float m_speed = 1.0f;
  float m_orbit = 0.0f;
  View m_view = View::Chase;
  bool m_collected = false;
  bool m_watching = false;
  bool m_paused = false;
};

namespace engine {
class Engine;
}
namespace course {
struct Targets;
}

namespace replay {
/// Adds the watch beside PlayArea, its WATCH buttons on the win and loss panels and its bar.
RunWatch& addRunWatch(engine::Engine& e, PlayArea& playArea, const course::Targets& t);
} // namespace replay
