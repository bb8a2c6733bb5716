// Drawing on demand, on a simulated clock: frames that look the same are not
// presented, the loop sleeps while nothing changes and wakes for input,
// scheduled changes and clips; moving things keep every frame.
#include "engine/render/OnDemandLoop.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "tests/render/SimulatedFrameDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

constexpr double kFrame = OnDemandLoop::kFrameTime;

using testsupport::CountingBackend;

// Moves its object along x at a speed in game time, as traffic does.
struct Mover : Behaviour {
  void update() override {
    transform().setPosition(transform().position() + glm::vec3(engine().time().deltaTime(), 0, 0));
  }
};

// Changes its object's colour every two seconds of game time, as the menu's picture does.
struct Rotator : Behaviour {
  Material* material = nullptr;
  void start() override { startSequence("Rotate", rotate()); }
  Sequence rotate() {
    for (int i = 1;; ++i) {
      co_await Wait{2.0f};
      material->setColor(glm::vec4(0.1f * static_cast<float>(i % 10), 0.5f, 0.5f, 1.0f));
    }
  }
};

struct OnDemandLoopTest : ::testing::Test {
  Engine e;
  int backendFrames = 0;
  RenderSystem* rs = nullptr;
  testsupport::SimulatedFrameDevice device;
  std::shared_ptr<const Mesh> cube = std::make_shared<const Mesh>(Mesh::box(glm::vec3(1.0f)));

  void SetUp() override {
    Screen::setSize(640, 360);
    rs = &e.addSystem(std::make_unique<RenderSystem>(std::make_unique<CountingBackend>(&backendFrames)));
    auto& cam = e.createObject("Camera");
    cam.transform().setPosition({0, 1, -6});
    cam.addComponent<Camera>();
  }
  GameObject& thing(const char* name) {
    auto& o = e.createObject(name);
    o.addComponent<MeshRenderer>(cube, Material::create("Standard"));
    return o;
  }
  void runUntil(OnDemandLoop& loop, double t) { device.runUntil(loop, t); }
};

TEST_F(OnDemandLoopTest, AStillPictureIsPresentedOnceAndTheLoopSleeps) {
  thing("Box");
  OnDemandLoop loop(e, *rs, device);
  runUntil(loop, 10.0);
  EXPECT_EQ(device.presents.size(), 1u);
  EXPECT_EQ(backendFrames, 1);
  EXPECT_LE(loop.framesRun(), 14) << "asleep, not stepping sixty times a second";
  EXPECT_TRUE(loop.idle());
}

TEST_F(OnDemandLoopTest, AScheduledChangeIsPresentedOnTimeAndOnlyThen) {
  auto& o = thing("Picture");
  auto& r = o.addComponent<Rotator>();
  r.material = o.getComponent<MeshRenderer>()->sharedMaterials()[0].get();
  OnDemandLoop loop(e, *rs, device);
  runUntil(loop, 9.0);
  ASSERT_EQ(device.presents.size(), 5u); // the first frame, then at 2, 4, 6 and 8 s
  for (size_t i = 1; i < device.presents.size(); ++i)
    EXPECT_NEAR(device.presents[i], 2.0 * static_cast<double>(i), kFrame) << i;
  EXPECT_LE(loop.framesRun(), 30);
}

TEST_F(OnDemandLoopTest, AnInputEventIsPresentedWithinAFrameAndAClipItStartsPlaysAtFullRate) {
  auto& box = thing("Box");
  auto& anim = box.addComponent<Animation>();
  AnimationClip grow;
  grow.name = "Grow";
  // Holds still for a moment in the middle: the clip asks for its frames.
  grow.curve(AnimProperty::ScaleX, {{0.0f, 1.0f}, {0.2f, 1.5f}, {0.3f, 1.5f}, {0.5f, 2.0f}});
  anim.addClip(grow);
  device.at(3.3, [&] { anim.play("Grow"); });
  device.at(6.0, nullptr);
  OnDemandLoop loop(e, *rs, device);
  runUntil(loop, 8.0);
  EXPECT_EQ(device.presentedBetween(0.1, 3.3), 0);
  ASSERT_GE(device.presentedBetween(3.3, 3.3 + kFrame), 1) << "the frame after the event";
  EXPECT_GE(device.presentedBetween(3.3, 3.5), 10) << "the clip from its start, at sixty frames a second";
  EXPECT_GE(device.presentedBetween(3.61, 3.8), 10) << "and on after it held still";
  EXPECT_EQ(device.presentedBetween(3.9, 6.0), 0) << "asleep again once the clip ended";
  EXPECT_EQ(device.presentedBetween(6.0, 6.0 + kFrame), 1) << "an event that changes nothing still gets its frame";
  EXPECT_EQ(device.presentedBetween(6.1, 8.0), 0);
}

TEST_F(OnDemandLoopTest, TimeStoppedAfterAClipEndsPresentsNothingUntilATouch) {
  thing("Car").addComponent<Mover>();
  auto& panel = thing("PausePanel");
  auto& anim = panel.addComponent<Animation>();
  AnimationClip open;
  open.name = "Open";
  open.curve(AnimProperty::Scale, {{0.0f, 0.85f}, {0.25f, 1.0f}});
  anim.addClip(open);
  // Paused at 1 s: the panel opens, and a second later time stands still.
  struct Pauser : Behaviour {
    Animation* anim = nullptr;
    void start() override { startSequence("Pause", pause()); }
    Sequence pause() {
      co_await Wait{1.0f};
      anim->play("Open");
      invoke("TimeZero", 1.0f, [this] { engine().time().setTimeScale(0.0f); });
    }
  };
  panel.addComponent<Pauser>().anim = &anim;
  device.at(5.0, nullptr);
  OnDemandLoop loop(e, *rs, device);
  runUntil(loop, 8.0);
  EXPECT_GE(device.presentedBetween(0.0, 2.0), 110) << "the course moves at sixty frames a second";
  EXPECT_EQ(device.presentedBetween(2.1, 5.0), 0) << "paused, nothing moves";
  EXPECT_EQ(device.presentedBetween(5.0, 5.0 + kFrame), 1) << "a touch wakes it at once";
  EXPECT_EQ(device.presentedBetween(5.1, 8.0), 0);
}

// Moves its object in fixed steps only, as the physics moves a car.
struct StepMover : Behaviour {
  void fixedUpdate() override { transform().setPosition(transform().position() + glm::vec3(0.01f, 0, 0)); }
};

TEST_F(OnDemandLoopTest, AFrameThatMissesAFixedStepDoesNotStallSomethingThatMoves) {
  // A frame a little shorter than the fixed step runs no step: it looks like
  // the one before although the car moves on. The loop must not sleep on it.
  thing("Car").addComponent<StepMover>();
  struct ShortFrames : testsupport::SimulatedFrameDevice {
    int sleeps = 0;
    void sleep(double seconds) override {
      // Every tenth rest of a frame ends early, as a busy machine's timer may.
      testsupport::SimulatedFrameDevice::sleep(++sleeps % 10 == 0 ? seconds * 0.5 : seconds);
    }
  } shortFrames;
  OnDemandLoop loop(e, *rs, shortFrames);
  shortFrames.runUntil(loop, 3.0);
  for (size_t i = 1; i < shortFrames.presents.size(); ++i)
    ASSERT_LT(shortFrames.presents[i] - shortFrames.presents[i - 1], 2.5 * kFrame) << "a gap after " << shortFrames.presents[i - 1];
  EXPECT_GE(shortFrames.presentedBetween(0.0, 3.0), 150);
}

TEST_F(OnDemandLoopTest, WithoutDrawingOnDemandEveryFrameIsDrawn) {
  // Headless screenshots, scripts and fixed-frame runs draw as they always did.
  thing("Box");
  for (int i = 0; i < 10; ++i) e.step(kFrame);
  EXPECT_EQ(backendFrames, 10);
}

} // namespace
