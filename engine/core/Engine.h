#pragma once
// The runtime: scene objects, scenes, the frame loop, timed sequences and
// the subsystems plugged into it.
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class PreferenceStore;

/// Progress of an asynchronous scene load.
struct SceneLoad {
  std::string sceneName;
  bool isDone = false;
};

class Engine {
public:
  using SceneBuilder = std::function<void(Engine&)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Clock.
  Time& time() { return m_time; }
  const Time& time() const { return m_time; }

  /// Runs one frame of dt seconds of unscaled time.
  void step(double unscaledDt);

  // Objects.
  /// Creates an object in the current scene. Objects made while a scene is
  /// being built are awakened together when the build ends; later ones at once.
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  /// Destroys an object and its children: it stops at once, the memory goes at the end of the frame.
  void destroy(GameObject& object);
  /// Keeps a root object (and its children) across scene loads.
  void dontDestroyOnLoad(GameObject& object);
  /// First active object of that name, or null.
  GameObject* find(std::string_view name) const;
  /// First object of that name, active or not, or null.
  GameObject* findIncludingInactive(std::string_view name) const;
  /// First active object with that tag, or null.
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <typename T> T* findObjectOfType(bool includeInactive = false) const {
    for (const auto& o : m_objects) {
      if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  /// Every live object, in creation order.
  std::vector<GameObject*> objects() const;
  size_t objectCount() const { return m_objects.size(); }

  // Scenes.
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  /// Replaces the scene after the current frame. Unknown names are logged and ignored.
  void loadScene(std::string name);
  /// The old scene keeps running until the new one is ready.
  std::shared_ptr<SceneLoad> loadSceneAsync(std::string name);
  /// Builds a scene right now (used at start-up).
  void loadSceneNow(std::string name);
  const std::string& activeSceneName() const { return m_activeScene; }
  /// Scenes loaded since start.
  int sceneLoadCount() const { return m_sceneLoads; }

  // Subsystems.
  template <typename T> T& addSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    m_systemIndex[std::type_index(typeid(T))] = system.get();
    m_systems.push_back(std::move(system));
    return ref;
  }
  template <typename T> T* system() const {
    auto it = m_systemIndex.find(std::type_index(typeid(T)));
    return it == m_systemIndex.end() ? nullptr : static_cast<T*>(it->second);
  }

  /// The preference store; every engine has one (in memory until the app opens a file).
  PreferenceStore& prefs() { return *m_prefs; }
  void setPrefs(std::unique_ptr<PreferenceStore> prefs);

  /// Tells every behaviour that the application was paused or resumed.
  void setApplicationPaused(bool paused);
  // Drawing on demand (windowed play).
  /// Something animates on its own this frame (a clip playing): the next frame must run.
  void requestFrame() { m_frameRequested = true; }
  /// Seconds of real time until the next frame must run for something
  /// scheduled: 0 when the last frame asked for the next, a sequence waits for
  /// a frame or a condition, or a scene is loading; the nearest timed wake
  /// otherwise (game-time waits never wake while the time scale is 0), or what
  /// a system needs; infinity when only input can change anything.
  double secondsUntilNextChange() const;
  /// Real time that passed while nothing changed and no frame ran (drawing on
  /// demand slept): the clocks move on as if empty frames had run, so timed
  /// waits wake on time, and the next frame is an ordinary one, so a clip an
  /// event starts in it plays from its start.
  void passIdleTime(double unscaledSeconds);

  /// Asks the app to end after this frame. A page has nothing to quit to:
  /// there the game stays.
  void quit() {
#ifndef __EMSCRIPTEN__
    m_quitRequested = true;
#endif
  }
  bool quitRequested() const { return m_quitRequested; }

  // Sequence scheduler (used by Behaviour).
  void startSequence(class Behaviour& owner, std::string name, Sequence sequence);
  void stopSequences(const class Behaviour& owner, std::string_view name);
  void stopAllSequences(const class Behaviour& owner);
  bool isSequenceRunning(const class Behaviour& owner, std::string_view name) const;
  size_t runningSequenceCount() const;

private:
  friend class GameObject;
  friend class Behaviour;
  struct SequenceEntry;

  void awakenObject(GameObject& object);
  void registerBehaviour(Behaviour& b);
  void enableBehaviour(Behaviour& b);
  void disableBehaviour(Behaviour& b);
  void destroyBehaviour(Behaviour& b);
  void queueStart(Behaviour& b);
  void runStarts();
  void resumeSequences();
  void resume(SequenceEntry& e);
  void armWait(SequenceEntry& e);
  void endOfFrame();
  void applySceneLoad(const std::string& name);
  void buildScene(const std::string& name);
  void compactBehaviours();

  Time m_time;
  double m_fixedAccumulator = 0.0;
  std::vector<std::unique_ptr<GameObject>> m_objects;
  std::vector<Behaviour*> m_behaviours; // null where one was removed
  std::vector<Behaviour*> m_startQueue;
  std::vector<std::unique_ptr<SequenceEntry>> m_sequences;
  std::map<std::string, SceneBuilder, std::less<>> m_scenes;
  std::string m_activeScene;
  std::string m_pendingScene;
  std::shared_ptr<SceneLoad> m_pendingAsync;
  int m_asyncFramesLeft = 0;
  bool m_building = false;
  std::vector<GameObject*> m_built;
  bool m_haveDestroyed = false;
  int m_sceneLoads = 0;
  bool m_quitRequested = false;
  bool m_frameRequested = false;
  std::vector<std::unique_ptr<System>> m_systems;
  std::map<std::type_index, System*> m_systemIndex;
  std::unique_ptr<PreferenceStore> m_prefs;
};

} // namespace engine
