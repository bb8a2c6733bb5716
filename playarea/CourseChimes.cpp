/*
 * Compares the checkpoint count and the win panel's visibility with the values from the previous
 * update and plays a sound on a change.
 */
#include "playarea/CourseChimes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Panel.h"
#include "playarea/PlayArea.h"
#include "state/PrefKeys.h"

bool CourseChimes::soundOn() { return engine().prefs().getInt(state::kSoundImage1) == 1; }

void CourseChimes::start() {
  // Starting from the current count keeps markers already passed silent.
  if (PA) m_markers = PA->CurrentCheckPoint;
}

void CourseChimes::update() {
  if (!PA) return;
  // The count only rises (a marker passed); a restart builds the scene anew.
  if (PA->CurrentCheckPoint > m_markers && markerSound && soundOn()) markerSound->play();
  m_markers = PA->CurrentCheckPoint;
  const bool won = PA->GameWinAlert && PA->GameWinAlert->isShown();
  if (won && !m_won && winSound && soundOn()) winSound->play();
  // Stored even when muted, so switching sound on later brings no belated chime.
  m_won = won;
}
