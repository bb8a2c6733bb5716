#pragma once
// The course told before the first move: its title, the target time of this
// sub-mode, how many stars to pass and how to stand in the bay. The clock
// does not run while it is up (time scale 0, as the pause holds it), so
// reading it costs the player nothing. It goes at the first touch, key or
// pedal, or after a few seconds; a restart of the same course does not show it again.
#include "engine/core/Behaviour.h"

#include <string>

namespace engine {
class GameObject;
class Label;
} // namespace engine

class CourseCard : public engine::Behaviour {
public:
  /// The card shown and hidden as a whole.
  engine::GameObject* card = nullptr;
  engine::Label* titleText = nullptr;
  engine::Label* targetText = nullptr;
  engine::Label* markersText = nullptr;
  engine::Label* parkText = nullptr;

  /// Seconds (real time) it stays up untouched.
  static constexpr float kShownFor = 5.0f;

  void start() override;
  void update() override;

  /// Whether the card is up (the clock then held).
  bool up() const { return m_up; }
  /// Takes the card down and lets the clock run.
  void close();

  /// How to stand in the bay for a stored "TurnAround" value (0 either way, -1 north, else a heading).
  static std::string parkingWords(int turnAround);
  /// Forgets which course last showed its card, so the next load shows it (tests).
  static void forget();

  static void registerBindings();

private:
  bool touched(); // any touch, click, key or driving input since the card went up
  void fill();
  bool m_up = false;
  bool m_filled = false;
  float m_shown = 0.0f;
};
