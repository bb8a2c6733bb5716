/*
 * Runs the hints as a small state machine over one stored bit mask. While idle, update() takes the
 * lowest unset bit and shows that hint; once it is done, times out or the game ends, its bit is
 * stored and the next frame looks again.
 */
#include "playarea/FirstPlayHints.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "playarea/CourseCard.h"
#include "playarea/PlayArea.h"
#include "state/AidPrefs.h"
#include "vehicle/VehicleController.h"

#include <cmath>

// The index is also the stored bit and the case in done(), so reordering the lines changes what
// saved bits mean.
const std::array<const char*, FirstPlayHints::kCount> FirstPlayHints::kWords{
    "Hold GAS to drive",
    "Steer with the arrows",
    "Follow the yellow arrow to the stars",
    "Tap D/R to reverse, tap it again to drive on",
    "Stop on the glowing bay, facing its arrow, until the bar fills",
};

// Bits 0 and 2 set (5) give hint 1; all five set (31) give -1.
int FirstPlayHints::next(int shownBits) {
  for (int i = 0; i < kCount; ++i)
    if ((shownBits & (1 << i)) == 0) return i;
  return -1;
}

void FirstPlayHints::start() {
  if (bubble) bubble->setActive(false);
}

// Judges the car's present state, not past actions; the last hint falls to the default case.
bool FirstPlayHints::done(int hint) const {
  PlayArea* pa = PlayArea::instance;
  if (!pa || !pa->PlayerController) return false;
  const vehicle::VehicleController& car = *pa->PlayerController;
  switch (hint) {
  case 0:
    return car.speedKmh() > 4.0f;
  case 1:
    return std::fabs(car.driverInput().steer) > 0.5f;
  case 2:
    return pa->CurrentCheckPoint >= 1;
  case 3:
    return car.targetGear() < 0;
  default:
    return pa->GameOver;
  }
}

void FirstPlayHints::show(int hint) {
  m_current = hint;
  m_age = 0.0f;
  if (bubble) bubble->setActive(hint >= 0);
  if (text && hint >= 0) text->setText(kWords[static_cast<std::size_t>(hint)]);
}

void FirstPlayHints::update() {
  auto* card = engine().findObjectOfType<CourseCard>();
  PlayArea* pa = PlayArea::instance;
  // Returning here also stops the hint's age from growing while the card is up.
  if ((card && card->up()) || !pa) return;
  auto& prefs = engine().prefs();
  const int shown = prefs.getInt(state::kHintsShown);
  if (m_current < 0) {
    // The reverse hint waits for the first star, where a bay comes into reach.
    const int n = next(shown);
    // Since next() gives the lowest unset bit, holding back hint 3 holds back hint 4 too.
    if (n < 0 || pa->GameOver || (n == 3 && pa->CurrentCheckPoint < 1)) return;
    show(n);
    return;
  }
  m_age += engine().time().deltaTime();
  if (done(m_current) || m_age > kLongest || pa->GameOver) {
    // A hint that timed out is stored as well: mask 3 with hint 2 becomes 7.
    prefs.setInt(state::kHintsShown, shown | (1 << m_current));
    show(-1);
  }
}

void FirstPlayHints::registerBindings() {
  engine::ClassBinding<FirstPlayHints>("FirstPlayHints").value("current", [](engine::Engine& e) -> std::optional<std::string> {
    auto* h = e.findObjectOfType<FirstPlayHints>(true);
    if (!h) return std::nullopt;
    return engine::toConsoleText(h->current());
  });
}
