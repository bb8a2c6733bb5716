// The rewind: the recorders' rings, the arithmetic of the offer's range and
// stop point, scrubbing, the resume, and a crash before the first sample.
#include "CourseFixture.h"

#include "engine/physics/RigidBody.h"
#include "engine/ui/Slider.h"
#include "playarea/SampleRing.h"
#include "playarea/TimeKeeper_AI.h"
#include "vehicle/VehicleController.h"
#include "world/AICarDriving.h"

namespace {

TEST(SampleRing, KeepsTheNewestSamplesOldestFirst) {
  SampleRing<int, 4> ring;
  for (int i = 0; i < 6; ++i) ring.push_back(i);
  ASSERT_EQ(ring.size(), 4u);
  EXPECT_EQ(ring[0], 2);
  EXPECT_EQ(ring[3], 5);
  ring.pop_front();
  EXPECT_EQ(ring[0], 3);
  ring.clear();
  EXPECT_TRUE(ring.empty());
  ring.pop_front(); // nothing to drop: no harm
  EXPECT_TRUE(ring.empty());
}

// A player car and a traffic car that move one metre along x each frame, and the level controller with its slider.
struct Bench {
  engine::Engine e;
  engine::GameObject* player = nullptr;
  engine::GameObject* traffic = nullptr;
  PlayArea* pa = nullptr;
  engine::Slider* slider = nullptr;
  int frame = 0;

  void build() {
    e.registerScene("Bench", [this](engine::Engine& en) {
      player = &en.createObject("Car");
      player->setTag("Player");
      player->addComponent<TimeKeeper>();
      traffic = &en.createObject("Traffic");
      traffic->setTag("AICar");
      traffic->addComponent<TimeKeeper_AI>();
      auto& camera = en.createObject("Main Camera");
      camera.addComponent<PlayArea>();
      pa = camera.getComponent<PlayArea>();
      slider = &en.createObject("RewindSlider").addComponent<engine::Slider>();
      // At or above every index the rewind is given, so the first range change puts it at the end.
      slider->setMaxValue(1000.0f);
      slider->setValue(1000.0f);
      pa->RewindSlider = slider;
    });
    e.loadSceneNow("Bench");
    step();
    TimeKeeper::isRecording = true; // what the engine start does
  }
  void step() {
    ++frame;
    player->transform().setPosition({static_cast<float>(frame), 0, 0});
    traffic->transform().setPosition({1000.0f + static_cast<float>(frame), 0, 0});
    e.step(1.0 / 60.0);
  }
  TimeKeeper_AI& ai() { return *traffic->getComponent<TimeKeeper_AI>(); }
};

struct RewindBench : ::testing::Test, Bench {
  void SetUp() override { build(); }
};

TEST_F(RewindBench, TheOfferWindsBackOverHalfOfWhatWasRecorded) {
  struct Case {
    int recorded;
    int samples, index, sliderMax, rewindTill;
  };
  // The range change moves the knob to the end, and that scrub step takes one sample before rewindTill is read.
  const Case cases[] = {{80, 80, 80, 79, 39}, {300, 199, 200, 199, 99}, {199, 199, 199, 198, 98}, {2, 2, 2, 1, 0}};
  for (const auto& c : cases) {
    Bench b;
    b.build();
    for (int i = 0; i < c.recorded; ++i) b.step();
    EXPECT_EQ(TimeKeeper::sampleCount(), c.samples) << c.recorded;
    EXPECT_EQ(TimeKeeper::indexVal, c.index) << c.recorded;
    // The crash stops recording; the offer is accepted.
    TimeKeeper::isRecording = false;
    b.ai().isRecording = false;
    b.pa->AI_Rewind = {&b.ai()};
    b.pa->Rewind();
    EXPECT_EQ(b.slider->minValue(), 1.0f);
    EXPECT_EQ(b.slider->maxValue(), static_cast<float>(c.sliderMax)) << c.recorded;
    EXPECT_EQ(TimeKeeper::rewindTill, c.rewindTill) << c.recorded;
    int guard = 0;
    while (TimeKeeper::isRewinding && ++guard < 1000) b.e.step(1.0 / 60.0);
    EXPECT_LE(TimeKeeper::indexVal, c.rewindTill) << c.recorded;
    EXPECT_GE(TimeKeeper::indexVal, c.rewindTill - 2) << c.recorded;
    // The car stands where its recording says at that index.
    EXPECT_EQ(b.player->transform().position(), TimeKeeper::positionVal[static_cast<std::size_t>(TimeKeeper::indexVal)]);
  }
}

TEST_F(RewindBench, ScrubbingPutsThePlayerOneSampleAndTrafficTwoSamplesBeforeTheKnob) {
  for (int i = 0; i < 120; ++i) step();
  TimeKeeper::isRecording = false;
  ai().isRecording = false;
  pa->AI_Rewind = {&ai()};
  pa->Rewind();
  int guard = 0;
  while ((TimeKeeper::isRewinding || ai().isRewinding) && ++guard < 1000) e.step(1.0 / 60.0);
  for (int v : {30, 90, 12}) {
    slider->setValue(static_cast<float>(v)); // as a drag would
    EXPECT_EQ(player->transform().position(), TimeKeeper::positionVal[static_cast<std::size_t>(v - 1)]) << v;
    EXPECT_EQ(traffic->transform().position(), ai().positionVal[static_cast<std::size_t>(v - 2)]) << v;
  }
}

TEST_F(RewindBench, AFrameOfOverASecondWindsOneSampleFurther) {
  for (int i = 0; i < 100; ++i) step();
  TimeKeeper::isRecording = false;
  TimeKeeper::indexVal = 80;
  TimeKeeper::rewindTill = 10;
  TimeKeeper::isRewinding = true;
  auto& keeper = *player->getComponent<TimeKeeper>();
  keeper.step(1.0f / 60.0f);
  EXPECT_EQ(TimeKeeper::indexVal, 79);
  keeper.step(1.2f);
  EXPECT_EQ(TimeKeeper::indexVal, 77);
}

using Rewind = CourseFixture;

TEST_F(Rewind, CrashRewindResumeKeepsTheClockAndStartsFreshRecordings) {
  start();
  car().getComponent<vehicle::VehicleController>()->setInputOverride(vehicle::DriverInput{0.5f, 0.0f, 0.0f, false});
  seconds(3.0);
  const float before = pa().TimerCounter;
  pa().startGameCrash();
  contacts().rigid->setKinematic(true);
  EXPECT_TRUE(pa().GameOver);
  EXPECT_FALSE(TimeKeeper::isRecording);
  seconds(1.6);
  EXPECT_FLOAT_EQ(pa().TimerCounter, before); // the clock waits while the crash is shown
  EXPECT_EQ(pa().OneTimeRewind, 0);
  ASSERT_EQ(pa().AI_Rewind.size(), 3u); // the course's car and the test ground's two
  for (TimeKeeper_AI* k : pa().AI_Rewind) {
    EXPECT_TRUE(k->rb->isKinematic());
    EXPECT_FALSE(k->AICar->IsRunnable);
  }

  const glm::vec3 crashedAt = car().transform().position();
  pa().ShowAddRewind();
  int guard = 0;
  while (TimeKeeper::isRewinding && ++guard < 600) frames(1);
  EXPECT_LT(car().transform().position().x, crashedAt.x - 1.0f); // wound back along the lane
  pa().ResumeRewind();
  EXPECT_FALSE(pa().GameOver);
  EXPECT_FLOAT_EQ(pa().TimerCounter, before);
  EXPECT_EQ(TimeKeeper::sampleCount(), 0);
  for (TimeKeeper_AI* k : pa().AI_Rewind) {
    EXPECT_EQ(k->sampleCount(), 0);
    EXPECT_FALSE(k->rb->isKinematic());
    EXPECT_TRUE(k->AICar->IsRunnable);
  }
  EXPECT_FALSE(contacts().rigid->isKinematic());
  EXPECT_TRUE(pa().PlayerController->canControl());
  frames(30);
  EXPECT_GT(pa().TimerCounter, before);
  EXPECT_EQ(TimeKeeper::sampleCount(), 30);
}

TEST_F(Rewind, DriveOnResumesThePlayersCarAtRest) {
  start();
  auto* car = pa().PlayerController;
  car->setInputOverride(vehicle::DriverInput{0.8f, 0.0f, 0.0f, false});
  seconds(3.0);
  ASSERT_GT(car->speedKmh(), 10.0f);
  pa().startGameCrash();
  contacts().rigid->setKinematic(true);
  seconds(1.6);
  pa().ShowAddRewind();
  seconds(3.0);
  car->setInputOverride(std::nullopt); // the player's hands are off the pedals
  pa().ResumeRewind();
  frames(30);
  EXPECT_LT(car->speedKmh(), 1.0f) << "no roll on at the recorded speed";
}

TEST_F(Rewind, ACrashBeforeTheFirstSampleHasNothingToWindAndResumesWhereTheCarStands) {
  start(1, 1, 4); // many rewinds
  seconds(2.0);
  pa().startGameCrash();
  seconds(1.6);
  pa().ShowAddRewind();
  seconds(3.0);
  pa().ResumeRewind();
  // Crashed again before a frame has recorded anything.
  ASSERT_EQ(TimeKeeper::sampleCount(), 0);
  pa().startGameCrash();
  seconds(1.6);
  const glm::vec3 standing = car().transform().position();
  pa().ShowAddRewind();
  EXPECT_GE(TimeKeeper::indexVal, 0);
  seconds(1.0);
  EXPECT_EQ(car().transform().position(), standing);
  pa().ResumeRewind();
  EXPECT_FALSE(pa().GameOver);
  EXPECT_TRUE(pa().PlayerController->canControl());
}

TEST_F(Rewind, ABurstOfCrashContactsYieldsOneOffer) {
  start();
  seconds(1.0);
  pa().startGameCrash();
  pa().startGameCrash();
  frames(1);
  pa().startGameCrash();
  seconds(1.6);
  EXPECT_EQ(pa().OneTimeRewind, 0);
  EXPECT_FALSE(pa().isSequenceRunning("GameCrashMethod"));
  EXPECT_TRUE(pa().GameOver);
}

TEST_F(Rewind, TheSecondCrashOfAnAttemptInSubModeOneIsALoss) {
  start();
  seconds(1.0);
  pa().startGameCrash();
  seconds(1.6);
  pa().ShowAddRewind();
  seconds(2.0);
  pa().ResumeRewind();
  seconds(0.5);
  pa().startGameCrash();
  EXPECT_FALSE(pa().GameOver); // the no-rewind branch leaves play as it is for the 1.5 s
  seconds(1.6);
  EXPECT_TRUE(pa().GameOver);
  EXPECT_EQ(pa().OneTimeRewind, 0);
}

} // namespace

namespace {

TEST_F(Rewind, ASecondRewindGoesBackOnlyOverWhatWasRecordedSinceTheResume) {
  e.prefs().setInt("Mode", 1);
  e.prefs().setInt("Level", 1);
  e.prefs().setInt("SubMode", 4);
  e.registerScene("ParkingCityFixture", play::buildParkingCityFixtureScene);
  e.loadSceneNow("ParkingCityFixture");
  auto& slider = e.createObject("RewindSlider").addComponent<engine::Slider>();
  slider.wholeNumbers = true;
  slider.setMaxValue(200.0f);
  slider.setValueWithoutNotify(200.0f);
  pa().RewindSlider = &slider;
  seconds(3.0);
  pa().startGameCrash();
  seconds(1.6);
  pa().ShowAddRewind();
  seconds(3.0);
  slider.setValue(50.0f); // the player scrubs somewhere, then drives on
  pa().ResumeRewind();
  frames(60);
  EXPECT_EQ(TimeKeeper::sampleCount(), 60);
  pa().startGameCrash();
  seconds(1.6);
  pa().ShowAddRewind();
  EXPECT_EQ(slider.maxValue(), 59.0f);
  EXPECT_EQ(TimeKeeper::rewindTill, 29);
}

} // namespace
