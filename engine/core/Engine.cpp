/*
 * Drives the frame loop and owns the scene objects, timed sequences and subsystems. One step moves
 * the clock, runs queued starts, catches up on fixed steps, then runs update, sequences, late
 * update and render; endOfFrame then frees what was destroyed and swaps in a requested scene.
 * GameObject reports activity changes here, and the behaviour functions turn them into paired
 * onEnable and onDisable calls, a queued start and a final onDestroy. Hooks can change the lists
 * being walked, so removed behaviours become null slots and finished sequences lose their handle,
 * and both are swept later.
 */
#include "engine/core/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

#include <algorithm>
#include <limits>

namespace engine {

// Owns one coroutine. A null handle means it finished or was stopped and the entry waits to be
// swept; running is set only while its body executes, and stopped asks resume to free it
// afterwards.
struct Engine::SequenceEntry {
  Behaviour* owner = nullptr;
  std::string name;
  Sequence::Handle handle;
  bool running = false;
  bool stopped = false;
  long long lastFrame = -1;
  bool dead() const { return !handle; }
};

namespace {
// Waits compare against an accumulated clock; this absorbs its rounding so a
// 0.5 s wait at 60 frames a second wakes on frame 30, not 31.
constexpr double kWaitTolerance = 1e-6;
// A very long frame is caught up with at most this many physics steps.
constexpr int kMaxFixedStepsPerFrame = 8;

// One per-frame step on every started, active behaviour that does not leave it
// empty. Behaviours added during the step wait for the next frame.
void runStep(const std::vector<Behaviour*>& behaviours, Behaviour::Hook hook, void (Behaviour::*step)()) {
  const size_t n = behaviours.size();
  // Indexed because a step can add behaviours, which may move the list's storage.
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours[i]; b && !b->hookIsEmpty(hook) && b->started() && b->isActiveAndEnabled())
      (b->*step)();
}
} // namespace

Engine::Engine() : m_prefs(std::make_unique<PreferenceStore>()) {}

Engine::~Engine() {
  // Sequences go first, while the behaviours and objects their coroutine frames may refer to still
  // exist.
  for (auto& e : m_sequences)
    if (e->handle) e->handle.destroy();
  m_sequences.clear();
  // Let every behaviour run its destroy step before memory goes.
  for (auto& o : m_objects)
    if (!o->isDestroyed()) o->markDestroyed();
  for (auto& o : m_objects)
    for (auto& s : m_systems) s->objectDestroyed(*this, *o);
  // Every link is cut before any object is freed, so no transform is left pointing at one already
  // gone.
  for (auto& o : m_objects) {
    o->m_transform.m_parent = nullptr;
    o->m_transform.m_children.clear();
  }
  // Objects go before systems, so a component's destructor can still look up a system through the
  // engine.
  m_objects.clear();
  m_systems.clear();
}

// The old store dies here, which ends any reference obtained earlier from prefs().
void Engine::setPrefs(std::unique_ptr<PreferenceStore> prefs) { m_prefs = std::move(prefs); }

// ---- objects -------------------------------------------------------------

GameObject& Engine::createObject(std::string name, Transform* parent) {
  // Held by pointer, so the returned reference survives growth of the list.
  m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *m_objects.back();
  if (parent) o.transform().setParent(parent, false);
  if (m_building) {
    // Left without activation until buildScene has the whole scene; components attached meanwhile
    // are registered and awoken there.
    m_built.push_back(&o);
  } else {
    o.m_live = true;
    // Starting from false lets the refresh work out the real state: an object under an inactive
    // parent stays false.
    o.m_activeInHierarchy = false;
    o.refreshActiveInHierarchy();
  }
  return o;
}

void Engine::destroy(GameObject& object) { object.markDestroyed(); }

// The flag sits on the root because applySceneLoad asks each object's root, so calling this on a
// child keeps the whole tree.
void Engine::dontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().m_persistent = true; }

GameObject* Engine::find(std::string_view name) const {
  // Destroyed objects need no check of their own: markDestroyed clears their active flag.
  for (const auto& o : m_objects)
    if (o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

GameObject* Engine::findIncludingInactive(std::string_view name) const {
  for (const auto& o : m_objects)
    if (!o->isDestroyed() && o->name() == name) return o.get();
  return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  for (const auto& o : m_objects)
    if (o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : m_objects)
    if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Engine::objects() const {
  std::vector<GameObject*> out;
  out.reserve(m_objects.size());
  for (const auto& o : m_objects)
    if (!o->isDestroyed()) out.push_back(o.get());
  return out;
}

// ---- behaviours ----------------------------------------------------------

void Engine::registerBehaviour(Behaviour& b) {
  // An index of -1 means not listed, so registering twice changes nothing.
  if (b.m_index >= 0) return;
  b.m_index = static_cast<int>(m_behaviours.size());
  m_behaviours.push_back(&b);
}

void Engine::enableBehaviour(Behaviour& b) {
  if (b.m_onEnableCalled || b.m_destroyed) return;
  // Set before the hook, so a nested call cannot run onEnable twice; disableBehaviour relies on it
  // to keep the two hooks paired.
  b.m_onEnableCalled = true;
  b.onEnable();
  queueStart(b);
}

// Leaves any queued start in place: runStarts drops it if the behaviour is still inactive by then,
// and the next enable queues it again.
void Engine::disableBehaviour(Behaviour& b) {
  if (!b.m_onEnableCalled) return;
  b.m_onEnableCalled = false;
  b.onDisable();
}

void Engine::destroyBehaviour(Behaviour& b) {
  if (b.m_destroyed) return;
  disableBehaviour(b);
  // Set after onDisable but before onDestroy, so nothing the destroy hook does can enable the
  // behaviour again or start a sequence on it through startSequence.
  b.m_destroyed = true;
  stopAllSequences(b);
  // A behaviour whose object was never active has not been awoken and gets no onDestroy.
  if (b.m_awoken) b.onDestroy();
  stopAllSequences(b); // onDestroy may have started one
  // The slot is emptied, not erased, because runStep may be walking the list; compactBehaviours
  // closes the gaps later.
  if (b.m_index >= 0 && static_cast<size_t>(b.m_index) < m_behaviours.size()) m_behaviours[static_cast<size_t>(b.m_index)] = nullptr;
  b.m_index = -1;
  std::replace(m_startQueue.begin(), m_startQueue.end(), &b, static_cast<Behaviour*>(nullptr));
}

void Engine::queueStart(Behaviour& b) {
  if (b.m_started || b.m_startQueued) return;
  b.m_startQueued = true;
  m_startQueue.push_back(&b);
}

void Engine::runStarts() {
  // Starts may queue further starts (objects created in a start step).
  for (size_t i = 0; i < m_startQueue.size(); ++i) {
    Behaviour* b = m_startQueue[i];
    if (!b) continue;
    // Cleared even when the start is skipped below, otherwise an inactive behaviour could never be
    // queued again.
    b->m_startQueued = false;
    if (b->m_started || !b->isActiveAndEnabled()) continue;
    // Set before the call, so a start that disables and re-enables its own behaviour does not
    // queue a second one.
    b->m_started = true;
    b->start();
  }
  m_startQueue.clear();
}

// Closes the gaps in order and renumbers: [A, null, B] becomes [A, B] and B's index goes from 2 to
// 1. destroyBehaviour relies on the index matching the slot.
void Engine::compactBehaviours() {
  size_t w = 0;
  for (size_t r = 0; r < m_behaviours.size(); ++r) {
    if (!m_behaviours[r]) continue;
    m_behaviours[w] = m_behaviours[r];
    m_behaviours[w]->m_index = static_cast<int>(w);
    ++w;
  }
  m_behaviours.resize(w);
}

void Engine::setApplicationPaused(bool paused) {
  // A phone may kill a paused app without a word: changes still waiting for
  // room on the disk are tried now.
  if (paused && m_prefs) m_prefs->retryWrites();
  // Unlike runStep this does not ask for started(), so a behaviour can hear of a pause before its
  // start.
  const size_t n = m_behaviours.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = m_behaviours[i]; b && b->isActiveAndEnabled()) b->onApplicationPause(paused);
  for (auto& s : m_systems) s->applicationPaused(*this, paused);
}

// ---- frame loop ----------------------------------------------------------

void Engine::step(double unscaledDt) {
  // Cleared first, so a request made during this frame counts for the next one.
  m_frameRequested = false;
  m_time.advance(unscaledDt);
  for (auto& s : m_systems) s->beginFrame(*this);
  runStarts();

  // Frame time is saved up and spent in fixed portions: with 0.05 s saved and a fixed step of 0.02
  // s, two steps run and 0.01 s carries over.
  m_fixedAccumulator += m_time.m_delta;
  const double fixed = m_time.m_fixedDelta;
  int steps = 0;
  const double frameDelta = m_time.m_delta;
  while (m_fixedAccumulator >= fixed - kWaitTolerance && steps < kMaxFixedStepsPerFrame) {
    m_fixedAccumulator -= fixed;
    ++steps;
    m_time.m_delta = fixed; // a fixed step sees the fixed duration
    runStep(m_behaviours, Behaviour::kFixedUpdate, &Behaviour::fixedUpdate);
    for (auto& s : m_systems) s->fixedStep(*this, fixed);
    m_time.m_delta = frameDelta;
  }
  // At the cap the backlog is cut to one step: 1.0 s saved at 0.02 s a step runs 8 steps, and the
  // 0.84 s left becomes 0.02 s. Without this, one long frame would burden many later ones.
  if (steps == kMaxFixedStepsPerFrame) m_fixedAccumulator = std::min(m_fixedAccumulator, fixed);
  // The tolerance lets a step run slightly early, which can leave a tiny negative rest.
  if (m_fixedAccumulator < 0.0) m_fixedAccumulator = 0.0;

  runStep(m_behaviours, Behaviour::kUpdate, &Behaviour::update);
  // Placed between the two steps, so sequences see what update did this frame and lateUpdate sees
  // what the sequences did.
  resumeSequences();
  runStep(m_behaviours, Behaviour::kLateUpdate, &Behaviour::lateUpdate);
  for (auto& s : m_systems) s->lateUpdate(*this);
  for (auto& s : m_systems) s->render(*this);
  endOfFrame();
}

void Engine::endOfFrame() {
  if (m_haveDestroyed) {
    // Cleared before the work, so a removal made during it raises the flag again for the next
    // call.
    m_haveDestroyed = false;
    for (auto& o : m_objects) o->releaseRemovedComponents();
    // Unlink first, free second: a freed parent must not be reached through a child.
    for (auto& o : m_objects) {
      if (!o->isDestroyed()) continue;
      for (auto& s : m_systems) s->objectDestroyed(*this, *o);
      Transform* p = o->m_transform.m_parent;
      // Only a surviving parent needs its child list corrected; destroyed parents have theirs
      // cleared in the next loop.
      if (p && !p->gameObject().isDestroyed()) p->detachChild(&o->m_transform);
    }
    for (auto& o : m_objects) {
      if (!o->isDestroyed()) continue;
      o->m_transform.m_parent = nullptr;
      o->m_transform.m_children.clear();
    }
    std::erase_if(m_objects, [](const auto& o) { return o->isDestroyed(); });
  }
  // Compacts once more than a quarter of over 64 slots are null: of 100 slots, 26 nulls trigger it
  // and 25 do not.
  if (m_behaviours.size() > 64 && std::count(m_behaviours.begin(), m_behaviours.end(), nullptr) * 4 >
                                      static_cast<long>(m_behaviours.size()))
    compactBehaviours();

  if (!m_pendingScene.empty()) {
    // Taken out before loading, because applySceneLoad calls endOfFrame again and would find the
    // same request still pending.
    std::string name = std::exchange(m_pendingScene, {});
    applySceneLoad(name);
  } else if (m_pendingAsync) {
    // With a count of 1, the frame that made the request only counts down and the end of the
    // following frame loads.
    if (m_asyncFramesLeft > 0) {
      --m_asyncFramesLeft;
    } else {
      auto op = std::exchange(m_pendingAsync, {});
      applySceneLoad(op->sceneName);
      op->isDone = true;
    }
  }
}

// ---- scenes --------------------------------------------------------------

void Engine::registerScene(std::string name, SceneBuilder builder) { m_scenes[std::move(name)] = std::move(builder); }

bool Engine::hasScene(std::string_view name) const { return m_scenes.find(name) != m_scenes.end(); }

void Engine::loadScene(std::string name) {
  if (!hasScene(name)) {
    logError("scene \"{}\" is not registered; staying in \"{}\"", name, m_activeScene);
    return;
  }
  // The latest request wins: each kind of load drops a waiting one of the other kind.
  m_pendingAsync.reset();
  m_pendingScene = std::move(name);
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(std::string name) {
  auto op = std::make_shared<SceneLoad>();
  op->sceneName = name;
  if (!hasScene(name)) {
    logError("scene \"{}\" is not registered; staying in \"{}\"", name, m_activeScene);
    // Done here means there is nothing to wait for, so a caller polling the flag does not hang;
    // the scene has not changed.
    op->isDone = true;
    return op;
  }
  m_pendingScene.clear();
  m_pendingAsync = op;
  m_asyncFramesLeft = 1;
  return op;
}

// Frees the old scene's objects before returning, so it must not be called from a hook of an
// object that the load would destroy.
void Engine::loadSceneNow(std::string name) {
  if (!hasScene(name)) {
    logError("scene \"{}\" is not registered", name);
    return;
  }
  applySceneLoad(name);
}

void Engine::applySceneLoad(const std::string& name) {
  for (auto& o : m_objects)
    if (!o->isDestroyed() && !o->m_transform.root().gameObject().m_persistent) o->markDestroyed();
  endOfFrame(); // frees them; no scene load is pending at this point
  buildScene(name);
}

void Engine::buildScene(const std::string& name) {
  // Set before the builder runs, so the builder and the awake steps already see the new name.
  m_activeScene = name;
  ++m_sceneLoads;
  m_building = true;
  m_built.clear();
  try {
    // Used without a check: callers have tested hasScene, and scenes are never unregistered.
    m_scenes.find(name)->second(*this);
  } catch (const std::exception& e) {
    // Objects made before the exception stay and are activated below like those of a complete
    // scene.
    logError("building scene \"{}\" failed: {}", name, e.what());
  }
  m_building = false;
  std::vector<GameObject*> built = std::exchange(m_built, {});
  // Every object of the scene exists and can be found before the first creation step runs.
  for (GameObject* o : built) {
    o->m_live = true;
    const Transform* p = o->transform().parent();
    // Reads the parent's flag as already settled, so parents must come before their children in
    // this list; passing the parent to createObject gives that order.
    o->m_activeInHierarchy = o->m_activeSelf && (!p || p->gameObject().m_activeInHierarchy);
    for (auto& c : o->m_components)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) registerBehaviour(*b);
  }
  for (GameObject* o : built) {
    if (o->isDestroyed() || !o->activeInHierarchy()) continue;
    // The size is read afresh each time because awake may add components. Those are awoken by
    // attach, and the m_awoken test then skips them.
    for (size_t i = 0; i < o->m_components.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(o->m_components[i].get());
      if (!b || b->m_destroyed || b->m_awoken || !o->activeInHierarchy()) continue;
      b->m_awoken = true;
      b->awake();
      // Asked again because awake may have disabled or destroyed the behaviour. One behaviour's
      // onEnable thus precedes the awake of the next, while start is only queued.
      if (b->m_enabled && !b->m_destroyed && o->activeInHierarchy()) enableBehaviour(*b);
    }
  }
}

// ---- sequences -----------------------------------------------------------

void Engine::startSequence(Behaviour& owner, std::string name, Sequence sequence) {
  if (!sequence.valid()) return;
  if (owner.m_destroyed || !owner.gameObject().activeInHierarchy()) {
    logWarn("sequence \"{}\" not started: its object \"{}\" is inactive", name, owner.gameObject().name());
    return;
  }
  auto entry = std::make_unique<SequenceEntry>();
  entry->owner = &owner;
  entry->name = std::move(name);
  // From here the entry owns the coroutine, and the engine must destroy it.
  entry->handle = sequence.release();
  // Refers to the heap entry, not the list slot, so it stays good if the first step starts further
  // sequences and the list grows.
  SequenceEntry& e = *entry;
  m_sequences.push_back(std::move(entry));
  resume(e);
}

void Engine::resume(SequenceEntry& e) {
  e.running = true;
  e.handle.resume();
  e.running = false;
  // Keeps resumeSequences from running it again in the same frame, for example when it was started
  // from update.
  e.lastFrame = m_time.frameCount();
  if (e.handle.done() || e.stopped) {
    // An error ends this sequence only; it is logged and the frame goes on.
    if (auto err = e.handle.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& ex) {
        logError("sequence \"{}\" failed: {}", e.name, ex.what());
      } catch (...) {
        logError("sequence \"{}\" failed", e.name);
      }
    }
    e.handle.destroy();
    e.handle = {};
    return;
  }
  armWait(e);
}

// Turns a duration into a point on the matching clock, counted from the moment of suspension: a
// 0.5 s game-time wait begun at 10.0 wakes at 10.5.
void Engine::armWait(SequenceEntry& e) {
  WaitState& w = e.handle.promise().wait;
  if (w.kind == WaitState::Kind::GameTime) w.wakeAt = m_time.time() + w.seconds;
  if (w.kind == WaitState::Kind::RealTime) w.wakeAt = m_time.unscaledTime() + w.seconds;
}

void Engine::resumeSequences() {
  const long long frame = m_time.frameCount();
  const size_t n = m_sequences.size();
  for (size_t i = 0; i < n; ++i) {
    SequenceEntry& e = *m_sequences[i];
    if (e.dead() || e.stopped || e.lastFrame == frame) continue;
    const WaitState& w = e.handle.promise().wait;
    bool ready = true;
    switch (w.kind) {
    case WaitState::Kind::GameTime: ready = m_time.time() >= w.wakeAt - kWaitTolerance; break;
    case WaitState::Kind::RealTime: ready = m_time.unscaledTime() >= w.wakeAt - kWaitTolerance; break;
    // An empty condition counts as met, so the sequence does not wait forever.
    case WaitState::Kind::Until: ready = !w.until || w.until(); break;
    case WaitState::Kind::Frame:
    case WaitState::Kind::None: ready = true; break;
    }
    // Asked again because the condition is a callback that may have ended this very sequence.
    if (ready && !e.dead() && !e.stopped) resume(e);
  }
  // Swept only after the walk, since erasing earlier would shift the indexes in use.
  std::erase_if(m_sequences, [](const auto& e) { return e->dead() && !e->running; });
}

void Engine::passIdleTime(double unscaledSeconds) {
  // Written as a negation so that NaN is turned away along with zero and negative values.
  if (!(unscaledSeconds > 0.0)) return;
  // Frame delta and frame count stay untouched. At a time scale of 0.5, two idle seconds move game
  // time by 1 and unscaled time by 2.
  m_time.m_time += unscaledSeconds * static_cast<double>(m_time.m_timeScale);
  m_time.m_unscaledTime += unscaledSeconds;
}

double Engine::secondsUntilNextChange() const {
  if (m_frameRequested || !m_pendingScene.empty() || m_pendingAsync || !m_startQueue.empty()) return 0.0;
  double wait = std::numeric_limits<double>::infinity();
  const double scale = m_time.timeScale();
  for (const auto& e : m_sequences) {
    if (e->dead() || e->stopped) continue;
    const WaitState& w = e->handle.promise().wait;
    switch (w.kind) {
    case WaitState::Kind::GameTime:
      // Dividing by the scale gives real seconds: 1 s of game time left at scale 0.5 is 2 s away.
      // An overdue wait gives 0.
      if (scale > 0.0) wait = std::min(wait, std::max(0.0, (w.wakeAt - m_time.time()) / scale));
      break;
    case WaitState::Kind::RealTime:
      wait = std::min(wait, std::max(0.0, w.wakeAt - m_time.unscaledTime()));
      break;
    case WaitState::Kind::Until:
    case WaitState::Kind::Frame:
    case WaitState::Kind::None:
      // A condition can only be tested by running a frame, so no sleep is possible.
      return 0.0;
    }
  }
  for (const auto& s : m_systems) wait = std::min(wait, s->secondsUntilNeeded(*this));
  return wait;
}

void Engine::stopSequences(const Behaviour& owner, std::string_view name) {
  for (auto& e : m_sequences) {
    if (e->owner != &owner || e->dead() || e->name != name) continue;
    if (e->running) {
      // The body is executing further up the stack, as when a sequence stops itself; destroying it
      // now would free the frame it runs in.
      e->stopped = true; // freed once it suspends
    } else {
      e->handle.destroy();
      e->handle = {};
    }
  }
}

void Engine::stopAllSequences(const Behaviour& owner) {
  for (auto& e : m_sequences) {
    if (e->owner != &owner || e->dead()) continue;
    if (e->running) {
      e->stopped = true;
    } else {
      // Destroying a suspended coroutine runs the destructors of its locals right here.
      e->handle.destroy();
      e->handle = {};
    }
  }
}

// A sequence told to stop from within its own body counts as ended at once, though its handle
// still exists.
bool Engine::isSequenceRunning(const Behaviour& owner, std::string_view name) const {
  for (const auto& e : m_sequences)
    if (e->owner == &owner && !e->dead() && !e->stopped && e->name == name) return true;
  return false;
}

size_t Engine::runningSequenceCount() const {
  return static_cast<size_t>(
      std::count_if(m_sequences.begin(), m_sequences.end(), [](const auto& e) { return !e->dead() && !e->stopped; }));
}

} // namespace engine
