/*
 * Watches PlayArea once a frame and answers changes with sound and vibration. Each update compares
 * the marker count and the two panels with the values kept from the frame before, so a panel that
 * stays open triggers once.
 */
#include "playarea/CourseChimes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/device/Haptics.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Panel.h"
#include "playarea/PlayArea.h"
#include "state/PlayerPrefs.h"
#include "state/PrefKeys.h"

bool CourseChimes::soundOn() { return engine().prefs().getInt(state::kSoundImage1) == 1; }

void CourseChimes::vibrate(float strength, int milliseconds) {
  if (state::haptics(engine().prefs())) engine::Haptics::pulse(strength, milliseconds);
}

void CourseChimes::start() {
  // Starting from the current count keeps markers already passed from chiming.
  if (PA) m_markers = PA->CurrentCheckPoint;
}

void CourseChimes::update() {
  if (!PA) return;
  // The count only rises (a marker passed); a restart builds the scene anew.
  if (PA->CurrentCheckPoint > m_markers) {
    if (markerSound && soundOn()) markerSound->play();
    vibrate(kMarkerStrength, kMarkerMs);
  }
  m_markers = PA->CurrentCheckPoint;
  const bool won = PA->GameWinAlert && PA->GameWinAlert->isShown();
  if (won && !m_won) {
    if (winSound && soundOn()) winSound->play();
    vibrate(kWinStrength, kWinMs);
  }
  m_won = won;
  const bool crashed = PA->CrashAlert && PA->CrashAlert->isShown();
  if (crashed && !m_crashed) vibrate(kCrashStrength, kCrashMs);
  m_crashed = crashed;
}
