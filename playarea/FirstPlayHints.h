#pragma once
// The first course teaches in a few short hints, one at a time: drive with
// GAS, steer, follow the arrow to the stars, the D/R switch for reverse, and
// stop on the glowing bay facing its arrow until the bar fills. Each goes when
// it is done (or after a while), is stored as shown and does not come back;
// the settings' SHOW AGAIN clears the store. They wait for the course card.
#include "engine/core/Behaviour.h"

#include <array>

namespace engine {
class GameObject;
class Label;
} // namespace engine

class FirstPlayHints : public engine::Behaviour {
public:
  engine::GameObject* bubble = nullptr;
  engine::Label* text = nullptr;

  static constexpr int kCount = 5;
  static const std::array<const char*, kCount> kWords;
  /// Seconds (game time) a hint stays when it is not done.
  static constexpr float kLongest = 9.0f;

  void start() override;
  void update() override;

  /// The hint showing, or -1.
  int current() const { return m_current; }
  /// The first hint not in the stored bits, or -1 when all were shown.
  static int next(int shownBits);

  static void registerBindings();

private:
  bool done(int hint) const;
  void show(int hint);
  int m_current = -1;
  float m_age = 0.0f;
};
