/*
 * Runs coroutine sequences and delayed calls on a behaviour and checks the frame on which each one
 * acts. Timed notes a text together with the engine's frame count, and the fixture's frames(n)
 * steps the engine n times. Sequences are started before the first step, so a wait of s seconds at
 * normal time scale is expected on frame s * 60.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Timed : public engine::Behaviour {
public:
  std::vector<std::string> log;
  // Gives the frame of the first matching entry, or -1 if the text was never noted. It relies on
  // log and frames having the same length and order.
  long long frameOf(const std::string& what) const {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i] == what) return frames[i];
    return -1;
  }
  std::vector<long long> frames;
  // Both vectors grow only here; pushing to one alone would shift the frames that frameOf reports.
  void note(std::string s) {
    log.push_back(std::move(s));
    frames.push_back(engine().time().frameCount());
  }
  // The text is taken by value because the coroutine outlives the call; a reference to a temporary
  // would dangle after the wait.
  engine::Sequence waitThenNote(float s, std::string what) {
    co_await engine::Wait{s};
    note(std::move(what));
  }
  engine::Sequence outer() {
    note("outer.begin");
    // The inner sequence runs up to its own wait inside this call, then control comes back here,
    // so "outer.after-start" is noted before "inner.done".
    startSequence("inner", waitThenNote(0.5f, "inner.done"));
    note("outer.after-start");
    co_await engine::Wait{1.0f};
    note("outer.done");
  }
  engine::Sequence stopsItself() {
    note("self.begin");
    // Works only when started under the name "self". The stop doesn't cut the body short here: it
    // runs on to the co_await and is not resumed, so that suspension is what keeps "self.never"
    // out of the log.
    stopSequence("self");
    co_await engine::NextFrame{};
    note("self.never");
  }
};

struct SequenceTest : ::testing::Test {
  engine::Engine e;
  Timed* t = nullptr;
  void SetUp() override { t = &e.createObject("t").addComponent<Timed>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(kFrame);
  }
};

TEST_F(SequenceTest, WaitsWakeOnTheExactFrameOfGameTime) {
  // 0.5 s at 60 fps is 30 frames, 5.5 s is 330: accumulated rounding must not cost a frame.
  t->startSequence("a", t->waitThenNote(0.5f, "half"));
  t->startSequence("b", t->waitThenNote(5.5f, "long"));
  frames(400);
  EXPECT_EQ(t->frameOf("half"), 30);
  EXPECT_EQ(t->frameOf("long"), 330);
}

TEST_F(SequenceTest, TimeScaleZeroFreezesWaits) {
  t->startSequence("a", t->waitThenNote(1.0f, "done"));
  frames(30);
  e.time().setTimeScale(0.0f);
  // Thirty frames gave 0.5 s, and these 600 add no game time. The last thirty complete the 1 s
  // wait.
  frames(600);
  EXPECT_TRUE(t->log.empty());
  e.time().setTimeScale(1.0f);
  frames(30);
  EXPECT_EQ(t->log, std::vector<std::string>{"done"});
}

TEST_F(SequenceTest, StopByNameStopsEverySequenceOfThatNameOnly) {
  t->startSequence("x", t->waitThenNote(0.1f, "x1"));
  t->startSequence("x", t->waitThenNote(0.2f, "x2"));
  t->startSequence("y", t->waitThenNote(0.1f, "y"));
  EXPECT_TRUE(t->isSequenceRunning("x"));
  t->stopSequence("x");
  EXPECT_FALSE(t->isSequenceRunning("x"));
  // Thirty frames are 0.5 s, well past 0.1 s and 0.2 s, so x1 and x2 would have shown up had they
  // survived.
  frames(30);
  EXPECT_EQ(t->log, std::vector<std::string>{"y"});
}

TEST_F(SequenceTest, NestedStartRunsItsFirstStepAtOnce) {
  t->startSequence("outer", t->outer());
  EXPECT_EQ(t->log, (std::vector<std::string>{"outer.begin", "outer.after-start"}));
  frames(60);
  EXPECT_EQ(t->log, (std::vector<std::string>{"outer.begin", "outer.after-start", "inner.done", "outer.done"}));
  EXPECT_EQ(t->frameOf("inner.done"), 30);
  EXPECT_EQ(t->frameOf("outer.done"), 60);
}

TEST_F(SequenceTest, ASequenceStoppingItselfEndsAtItsNextSuspension) {
  t->startSequence("self", t->stopsItself());
  frames(3);
  EXPECT_EQ(t->log, std::vector<std::string>{"self.begin"});
  EXPECT_EQ(e.runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, SequencesEndWithTheirBehaviourOrObject) {
  t->startSequence("a", t->waitThenNote(0.1f, "a"));
  t->invoke("later", 0.1f, [this] { t->note("invoked"); });
  EXPECT_TRUE(t->isInvoking("later"));
  e.destroy(t->gameObject());
  // The behaviour is gone after the first of these frames, so only the engine is asked afterwards,
  // not t.
  frames(30);
  EXPECT_EQ(e.runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, InvokeCallsOnceAfterItsDelayAndCanBeCancelled) {
  int calls = 0;
  t->invoke("TimeZero", 1.0f, [&] { ++calls; });
  t->invoke("other", 1.0f, [&] { calls += 100; });
  t->cancelInvoke("other");
  // 59 frames are just short of 1 s and two more pass it. A total of exactly 1 shows a single call
  // and no 100 from the cancelled one.
  frames(59);
  EXPECT_EQ(calls, 0);
  frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(t->isInvoking("TimeZero"));
}

} // namespace
