/*
 * Steps a real Engine at a fixed 1/60 s frame and checks the lifecycle of objects, scene loading,
 * deferred destruction and the game clock. Probe components write "id.event" entries to one shared
 * log and count their updates, so a test can compare the exact order of calls after each step.
 * Scenes are registered as builder functions before they are loaded; loadSceneNow acts inside the
 * call, while loadScene and loadSceneAsync take effect in later steps. Many expectations therefore
 * depend on how many times step has run before them.
 */
#include "engine/core/Engine.h"
#include "engine/core/Behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Kept outside the probes, so an entry such as "k.destroy" can still be read after the probe that
// wrote it is gone.
std::vector<std::string> g_log;

// Updates are counted, not logged, so exact comparisons of g_log don't depend on how many frames a
// test steps.
class Probe : public engine::Behaviour {
public:
  explicit Probe(std::string id) : m_id(std::move(id)) {}
  void awake() override { g_log.push_back(m_id + ".awake"); }
  void onEnable() override { g_log.push_back(m_id + ".enable"); }
  void start() override { g_log.push_back(m_id + ".start"); }
  void update() override { ++updates; }
  void onDisable() override { g_log.push_back(m_id + ".disable"); }
  void onDestroy() override { g_log.push_back(m_id + ".destroy"); }
  int updates = 0;

private:
  std::string m_id;
};

// The keep-one-instance pattern of the persistent objects.
class Keeper : public engine::Behaviour {
public:
  static Keeper* live;
  void awake() override {
    // A second Keeper finds live taken, asks for its own object to be destroyed and returns before
    // claiming live or the protection from scene loads.
    if (live && live != this) {
      engine().destroy(gameObject());
      return;
    }
    live = this;
    engine().dontDestroyOnLoad(gameObject());
  }
  void start() override { ++starts; }
  void onDestroy() override {
    // A rejected copy is destroyed too; without this test its end would clear the pointer to the
    // surviving Keeper.
    if (live == this) live = nullptr;
  }
  int starts = 0;
};
Keeper* Keeper::live = nullptr;

constexpr double kFrame = 1.0 / 60.0;

struct EngineTest : ::testing::Test {
  // The fixture and its engine are new for each test, but g_log is a global and would carry
  // entries over.
  void SetUp() override { g_log.clear(); }
  engine::Engine e;
};

TEST_F(EngineTest, LifecycleOrderAcrossASceneBuild) {
  e.registerScene("s", [](engine::Engine& eng) {
    eng.createObject("a").addComponent<Probe>("a");
    auto& b = eng.createObject("b");
    b.addComponent<Probe>("b");
    // The Probe was added while b was still active, yet the log checked after the load has nothing
    // from b. Adding a component during a scene build doesn't wake it on the spot.
    b.setActive(false);
  });
  e.loadSceneNow("s");
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.awake", "a.enable"}));
  // start is not part of the load; it comes with the first step after awake and enable.
  e.step(kFrame);
  EXPECT_EQ(g_log.back(), "a.start");
  // First activation runs creation and start of the inactive object.
  e.findIncludingInactive("b")->setActive(true);
  e.step(kFrame);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "b.awake", "b.enable", "b.start"}));
  e.findIncludingInactive("b")->setActive(false);
  EXPECT_EQ(g_log.back(), "b.disable");
}

TEST_F(EngineTest, InactiveObjectsNeitherRunNorAreFound) {
  auto& parent = e.createObject("parent");
  auto& child = e.createObject("child", &parent.transform());
  auto& probe = child.addComponent<Probe>("c");
  child.setTag("Player");
  e.step(kFrame);
  EXPECT_EQ(probe.updates, 1);
  parent.setActive(false);
  // Only the parent was switched off. The child keeps its own flag, which is why reactivating the
  // parent alone brings it back below.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(e.find("child"), nullptr);
  EXPECT_EQ(e.findWithTag("Player"), nullptr);
  EXPECT_EQ(e.findIncludingInactive("child"), &child);
  e.step(kFrame);
  EXPECT_EQ(probe.updates, 1);
  parent.setActive(true);
  e.step(kFrame);
  EXPECT_EQ(probe.updates, 2);
  EXPECT_EQ(e.findWithTag("Player"), &child);
}

TEST_F(EngineTest, KeepOneInstanceAcrossSceneLoads) {
  e.registerScene("menu", [](engine::Engine& eng) {
    eng.createObject("ForSound").addComponent<Keeper>();
    eng.createObject("menuThing");
  });
  e.registerScene("course", [](engine::Engine& eng) { eng.createObject("courseThing"); });
  e.loadSceneNow("menu");
  Keeper* first = Keeper::live;
  ASSERT_NE(first, nullptr);
  // Lets the first Keeper's start run, so the starts count at the end would show 2 if a reload
  // started it again.
  e.step(kFrame);
  // Only requests the load; the next step carries it out, unlike loadSceneNow above.
  e.loadScene("course");
  e.step(kFrame);
  EXPECT_EQ(e.activeSceneName(), "course");
  EXPECT_EQ(e.find("menuThing"), nullptr);
  EXPECT_NE(e.find("ForSound"), nullptr);
  e.loadScene("menu");
  e.step(kFrame);
  // The first step performs the load and wakes the second Keeper; this one gives its deferred
  // destruction a full frame before the objects are counted.
  e.step(kFrame);
  // The copy in the reloaded scene destroyed itself: one object, the first keeper, one start.
  int count = 0;
  for (auto* o : e.objects()) count += o->name() == "ForSound";
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Keeper::live, first);
  EXPECT_EQ(first->starts, 1);
}

TEST_F(EngineTest, AsyncLoadKeepsTheOldSceneRunningUntilReady) {
  e.registerScene("old", [](engine::Engine& eng) { eng.createObject("old").addComponent<Probe>("old"); });
  e.registerScene("new", [](engine::Engine& eng) { eng.createObject("new"); });
  e.loadSceneNow("old");
  e.step(kFrame);
  auto op = e.loadSceneAsync("new");
  // The probe belongs to the old scene, so it must not be read after the step that swaps the
  // scenes.
  auto* probe = e.find("old")->getComponent<Probe>();
  const int before = probe->updates;
  e.step(kFrame);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(e.activeSceneName(), "old");
  EXPECT_EQ(probe->updates, before + 1);
  // The swap comes with the second step after the request; during the first, the old scene still
  // got its normal update.
  e.step(kFrame);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(e.activeSceneName(), "new");
  EXPECT_EQ(e.find("old"), nullptr);
}

TEST_F(EngineTest, UnknownSceneIsRefusedAndNothingChanges) {
  e.registerScene("a", [](engine::Engine& eng) { eng.createObject("x"); });
  e.loadSceneNow("a");
  e.loadScene("nope");
  e.step(kFrame);
  EXPECT_EQ(e.activeSceneName(), "a");
  EXPECT_NE(e.find("x"), nullptr);
}

TEST_F(EngineTest, DestroyStopsAtOnceAndFreesAtEndOfFrame) {
  auto& o = e.createObject("victim");
  auto& probe = o.addComponent<Probe>("v");
  auto& child = e.createObject("kid", &o.transform());
  child.addComponent<Probe>("k");
  e.step(kFrame);
  // The object and its child can't be found from here on, but their memory lasts until the frame
  // ends, so reading probe.updates before the next step is valid.
  e.destroy(o);
  EXPECT_EQ(e.find("victim"), nullptr);
  EXPECT_EQ(e.find("kid"), nullptr);
  EXPECT_EQ(probe.updates, 1);
  e.step(kFrame);
  EXPECT_EQ(e.objectCount(), 0u);
  // Only the parent was passed to destroy; the child's entry shows that components further down
  // get onDestroy as well.
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "k.destroy"), g_log.end());
}

TEST_F(EngineTest, ComponentsAddedToALiveObjectWakeAtOnce) {
  auto& o = e.createObject("o");
  e.step(kFrame);
  // No scene is being built here, so awake and enable run inside addComponent. start is still
  // missing from the log because it waits for a step.
  o.addComponent<Probe>("late");
  EXPECT_EQ(g_log, (std::vector<std::string>{"late.awake", "late.enable"}));
  EXPECT_NE(o.getComponent<Probe>(), nullptr);
  o.removeComponent(*o.getComponent<Probe>());
  EXPECT_EQ(o.getComponent<Probe>(), nullptr);
  // Runs a frame after the component was removed with its start still due.
  e.step(kFrame);
}

TEST_F(EngineTest, TimeScaleStopsGameTimeButNotUnscaledTime) {
  e.time().setTimeScale(0.0f);
  e.step(kFrame);
  EXPECT_FLOAT_EQ(e.time().deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime(), static_cast<float>(kFrame));
  e.time().setTimeScale(2.0f);
  e.step(kFrame);
  EXPECT_FLOAT_EQ(e.time().deltaTime(), static_cast<float>(2 * kFrame));
  // The first frame added 0 and the second 2/60 s. The tolerance of 1e-12 is finer than a float
  // can hold near 0.033, so the total has to be kept in double.
  EXPECT_NEAR(e.time().time(), 2 * kFrame, 1e-12);
}

TEST_F(EngineTest, StepsABehaviourOverridesKeepRunningTheOthersAreSkipped) {
  // Probe overrides update only: it keeps being called every frame, while its
  // empty fixed and late steps are found out on the first frame and skipped.
  auto& o = e.createObject("probe");
  auto& p = o.addComponent<Probe>("p");
  for (int i = 0; i < 5; ++i) e.step(kFrame);
  EXPECT_EQ(p.updates, 5);
  EXPECT_FALSE(p.hookIsEmpty(engine::Behaviour::kUpdate));
  EXPECT_TRUE(p.hookIsEmpty(engine::Behaviour::kFixedUpdate));
  EXPECT_TRUE(p.hookIsEmpty(engine::Behaviour::kLateUpdate));
  // Disabled and enabled again, it still runs.
  p.setEnabled(false);
  e.step(kFrame);
  p.setEnabled(true);
  e.step(kFrame);
  // Five frames, none while disabled, then one more: 5 + 0 + 1 = 6.
  EXPECT_EQ(p.updates, 6);
}

} // namespace
