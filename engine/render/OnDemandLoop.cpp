#include "engine/render/OnDemandLoop.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {

OnDemandLoop::OnDemandLoop(Engine& engine, RenderSystem& renderer, FrameDevice& device)
    : m_engine(engine), m_renderer(renderer), m_device(device), m_last(device.now()) {
  m_renderer.setDrawOnDemand(true);
}

void OnDemandLoop::turn() {
  const double start = m_device.now();
  double dt = start - m_last;
  m_last = start;
  if (m_slept && dt > kFrameTime) {
    // The sleep passes as empty frames would have: timed waits wake on time,
    // and this frame is an ordinary one.
    m_engine.passIdleTime(dt - kFrameTime);
    dt = kFrameTime;
  }
  // A stall (window dragged, debugger) must not become one huge step.
  dt = std::clamp(dt, 0.0, 0.1);
  m_engine.step(dt);
  ++m_frames;
  const bool drew = m_renderer.drewLastFrame();
  if (drew) {
    m_device.present();
    ++m_presented;
    // Work and presentation of a drawn frame: what the render scale answers to.
    m_renderer.renderScale().frameTook(m_device.now() - start);
  }
  // One frame like the last proves nothing: a frame a little short of the
  // fixed step runs no physics step, and the cars look still for it. Only a
  // second one in a row lets the loop sleep.
  m_unchanged = drew ? 0 : m_unchanged + 1;
  const double wait = m_unchanged < 2 ? 0.0 : std::min(m_engine.secondsUntilNextChange(), kMaxSleep);
  m_slept = wait > kFrameTime;
  if (m_slept) {
    // Whatever an event brings (a touch, the window uncovered), its frame is shown.
    if (m_device.waitForEvent(wait)) m_renderer.requestRedraw();
    return;
  }
  const double spent = m_device.now() - start;
  if (spent < kFrameTime) m_device.sleep(kFrameTime - spent);
}

} // namespace engine
