/*
 * Shows the course card while holding game time at zero, then releases the clock when the player
 * acts, the time runs out, or the game is paused or over. start decides whether the card appears,
 * the first update fills in its texts, and later updates keep the hold until close. The last shown
 * course lives outside the class, so it outlasts the card object and a restart can be told from a
 * new course.
 */
#include "playarea/CourseCard.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "playarea/LevelChoice.h"
#include "playarea/PlayArea.h"
#include "state/AidPrefs.h"
#include "state/PrefKeys.h"
#include "state/TimeText.h"
#include "vehicle/VehicleController.h"
#include "world/CourseCache.h"

#include <fmt/format.h>

#include <cmath>

namespace {
// The level whose card was shown last (10 x mode + level + 100 x sub-mode), so a restart skips it.
int g_lastShown = -1;

std::string compass(int heading) {
  // The remainder of a negative number is negative in C++, so a full turn is added: -45 becomes
  // 315.
  const int h = ((heading % 360) + 360) % 360;
  static constexpr const char* kWays[8] = {"north", "north-east", "east", "south-east",
                                           "south", "south-west", "west", "north-west"};
  // Adding 22 centres each 45 degree sector on its direction: 315 gives 337 / 45 = 7, north-west,
  // while 350 gives 8, which wraps to 0, north.
  return kWays[((h + 22) / 45) % 8];
}
} // namespace

std::string CourseCard::parkingWords(int turnAround) {
  if (turnAround == 0) return "Park either way round";
  if (turnAround < 0) return "Park facing north, as the bay's arrow shows";
  return fmt::format("Park facing {}, as the bay's arrow shows", compass(turnAround));
}

void CourseCard::forget() { g_lastShown = -1; }

void CourseCard::start() {
  const state::Attempt a = courseAttempt(engine());
  // Mode 2, level 3, sub-mode 1 gives 123. Keys stay distinct only while mode and level are single
  // digits.
  const int key = a.mode * 10 + a.level + 100 * a.subMode;
  m_up = key != g_lastShown && engine().prefs().getInt(state::kCourseCard) != 0;
  // Recorded even when the preference keeps the card down, so switching it on and restarting the
  // same course still shows nothing.
  g_lastShown = key;
  if (card) card->setActive(m_up);
  if (m_up) engine().time().setTimeScale(0.0f);
}

void CourseCard::fill() {
  PlayArea* pa = PlayArea::instance;
  const state::Attempt a = courseAttempt(engine());
  std::string title;
  const auto& set = world::shippedCourseCache().courses();
  // A negative course index turns into a huge unsigned value and fails the size check, which
  // leaves the title empty.
  if (const auto i = static_cast<std::size_t>(a.course()); i < set.size() && set[i].course)
    title = set[i].course->title;
  if (titleText) titleText->setText(fmt::format("{}-{}  {}", a.mode, a.level, title));
  if (targetText && pa) targetText->setText("Target " + state::timeText(pa->TargetTime));
  if (markersText && pa) {
    const auto n = pa->CheckPoint.size();
    markersText->setText(fmt::format("{} star{} to pass, then park", n, n == 1 ? "" : "s"));
  }
  if (parkText) parkText->setText(parkingWords(a.turnAround));
  m_filled = true;
}

bool CourseCard::touched() {
  if (engine::Input::touchCount() > 0 || engine::Input::mouseButtonDown(0) || engine::Input::anyKeyDown()) return true;
  PlayArea* pa = PlayArea::instance;
  if (pa && pa->PlayerController) {
    const vehicle::DriverInput& in = pa->PlayerController->driverInput();
    if (in.throttle > 0.0f || in.brake > 0.0f || std::fabs(in.steer) > 0.0f || in.handbrake) return true;
  }
  return false;
}

void CourseCard::close() {
  // Without this guard a second close, or one from the console, could restart a clock that
  // something else holds.
  if (!m_up) return;
  m_up = false;
  if (card) card->setActive(false);
  // The pause panel, if it opened over the card, holds the clock itself.
  PlayArea* pa = PlayArea::instance;
  if (!(pa && pa->paused())) engine().time().setTimeScale(1.0f);
}

void CourseCard::update() {
  if (!m_up) return;
  if (!m_filled) {
    fill();
    // The level's first frame ran before the card took the clock: it is not the player's.
    if (PlayArea* pa = PlayArea::instance) pa->TimerCounter = 0.0f;
  }
  // Scaled time stands still while the card is up, so only the unscaled step can reach kShownFor.
  m_shown += engine().time().unscaledDeltaTime();
  PlayArea* pa = PlayArea::instance;
  if (touched() || m_shown >= kShownFor || (pa && (pa->paused() || pa->GameOver))) {
    close();
    return;
  }
  // Set again on each frame the card stays up, in case other code has changed the scale since.
  engine().time().setTimeScale(0.0f);
}

void CourseCard::registerBindings() {
  engine::ClassBinding<CourseCard>("CourseCard")
      .op("close", &CourseCard::close)
      .value("up", [](engine::Engine& e) -> std::optional<std::string> {
        auto* c = e.findObjectOfType<CourseCard>(true);
        if (!c) return std::nullopt;
        return engine::toConsoleText(c->up());
      });
}
