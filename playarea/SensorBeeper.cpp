#include "playarea/SensorBeeper.h"

#include "playarea/ParkingSensors.h"

#include <algorithm>

namespace sensors {

float SensorBeeper::interval(float distance) {
  // 0.70 s at two metres down to 0.08 s at the tone's edge, evenly.
  const float t = std::clamp((distance - kToneBelow) / (kRange - kToneBelow), 0.0f, 1.0f);
  return 0.08f + 0.62f * t;
}

SensorBeeper::Out SensorBeeper::step(float dt, float distance, Side side, bool standing) {
  m_standing = standing ? m_standing + dt : 0.0f;
  Out out;
  out.side = side;
  if (side == Side::None || !(distance >= 0.0f) || distance > kRange || m_standing > kQuietAfter || dt <= 0.0f) {
    // The next obstacle met beeps at once.
    m_wait = 0.0f;
    return out;
  }
  if (distance <= kToneBelow) {
    out.tone = true;
    m_wait = 0.0f;
    return out;
  }
  // Coming nearer never waits out the longer interval of a farther band.
  m_wait = std::min(m_wait, interval(distance)) - dt;
  if (m_wait <= 0.0f) {
    out.beep = true;
    m_wait += interval(distance);
    if (m_wait <= 0.0f) m_wait = interval(distance);
  }
  return out;
}

} // namespace sensors
