/*
 * Checks a car's engine, skid and crash sounds by stepping a real engine and reading the state of
 * the audio sources, so nothing has to be listened to. The first fixture adds just a controller
 * and the sound component to a bare object, and feeds collisions straight to the sound's handler.
 * The second builds a full car on a ground box, because its revs and tyre slip have to come from
 * driving. In both, a change made through the controller is read back from the sound after at
 * least one frame has run.
 */
#include "vehicle/CarSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactInfo.h"
#include "engine/physics/PhysicsSystem.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using vehicle::CarSound;

class CarSoundTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::PhysicsSystem::of(e);
    engine::GameObject& car = e.createObject("My_Car");
    controller = &car.addComponent<vehicle::VehicleController>();
    sound = &car.addComponent<CarSound>();
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(1.0 / 60.0);
  }
  // Makes a contact whose relative velocity lies wholly along the z axis, the axis of the normal,
  // so the size of speed is the full strength of the impact. The sign can be either.
  engine::ContactInfo hit(float speed) {
    engine::ContactInfo c;
    c.normal = {0, 0, -1};
    c.relativeVelocity = {0, 0, speed};
    c.tag = "Obstacle";
    return c;
  }

  engine::Engine e;
  vehicle::VehicleController* controller = nullptr;
  CarSound* sound = nullptr;
};

TEST_F(CarSoundTest, SourcesLiveUnderAllAudioSourcesWithTheirClips) {
  engine::GameObject* container = e.find(CarSound::kContainerName);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(sound->engineSource()->clip(), "engine");
  EXPECT_TRUE(sound->engineSource()->loop());
  EXPECT_EQ(sound->skidSource()->clip(), "skid");
  EXPECT_EQ(sound->crashSource()->clip(), "crash");
  EXPECT_FALSE(sound->crashSource()->loop());
  // Being a child of the container is what lets one switch on the container silence this source,
  // as the muting test does.
  EXPECT_TRUE(sound->crashSource()->transform().isChildOf(container->transform()));
}

TEST_F(CarSoundTest, EngineIsHeardOnlyWhileRunningWithPitchFromTheRevs) {
  EXPECT_FALSE(sound->engineSource()->isPlaying());
  controller->startEngine();
  frames(10);
  ASSERT_TRUE(sound->engineSource()->isPlaying());
  const float idle = sound->enginePitch();
  // The pitch is compared with a tolerance because the revs need not sit exactly at idle ten
  // frames after the start.
  EXPECT_NEAR(idle, sound->settings.idlePitch, 0.15f);
  EXPECT_EQ(sound->engineSource()->pitch(), idle);
  controller->stopEngine();
  frames(2);
  EXPECT_FALSE(sound->engineSource()->isPlaying());
}

TEST_F(CarSoundTest, SwitchingOffTheContainerSilencesTheCar) {
  controller->startEngine();
  frames(5);
  ASSERT_TRUE(sound->engineSource()->isPlaying());
  e.find(CarSound::kContainerName)->setActive(false);
  frames(1);
  EXPECT_FALSE(sound->audible());
  EXPECT_FALSE(sound->engineSource()->isPlaying());
  // The handler is called directly, so the muted state has to be respected there and not just in
  // the per-frame update.
  sound->onCollisionEnter(hit(8));
  EXPECT_EQ(sound->crashSource()->playCount(), 0) << "no thud from a muted car";
}

TEST_F(CarSoundTest, ACrashThudsOnceForAHardHitAndNotForATouch) {
  sound->onCollisionEnter(hit(0.5f));
  EXPECT_EQ(sound->crashSource()->playCount(), 0);
  // A negative speed must thud as well: the strength of the hit counts, not the direction in which
  // the contact reports it.
  sound->onCollisionEnter(hit(-6));
  EXPECT_EQ(sound->crashSource()->playCount(), 1);
  EXPECT_GT(sound->crashSource()->volume(), 0.5f);
  sound->onCollisionEnter(hit(6)); // the same impact reported again at once
  EXPECT_EQ(sound->crashSource()->playCount(), 1);
  // Half a second is long enough for the next hit to count as a new impact, while the repeat above
  // came with no frame in between and was dropped.
  frames(30);
  sound->onCollisionEnter(hit(6));
  EXPECT_EQ(sound->crashSource()->playCount(), 2);
}

} // namespace

namespace {

// A real car on real ground: revving and sliding tyres.
class CarSoundDriving : public ::testing::Test {
protected:
  void SetUp() override {
    engine::PhysicsSystem::of(e);
    auto& ground = e.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>(glm::vec3(400, 1, 400));
    auto& car = e.createObject("My_Car");
    car.transform().setPosition({0, 0.05f, 0});
    controller = vehicle::buildCar(car, vehicle::CarSettings{}).controller;
    sound = &car.addComponent<CarSound>();
    controller->startEngine();
    frames(30);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(1.0 / 60.0);
  }
  // Sends the input again before every step, so the pedals and wheel stay held for all n frames.
  void drive(float throttle, float brake, float steer, bool handbrake, int n) {
    for (int i = 0; i < n; ++i) {
      controller->setDriverInput({throttle, brake, steer, handbrake});
      frames(1);
    }
  }

  engine::Engine e;
  vehicle::VehicleController* controller = nullptr;
  CarSound* sound = nullptr;
};

TEST_F(CarSoundDriving, RevsRaiseThePitchAndSlidingTyresSqueal) {
  const float idle = sound->enginePitch();
  // 150 frames are 2.5 seconds of full throttle, which also gives the car the speed the handbrake
  // turn below needs.
  drive(1, 0, 0, false, 150);
  EXPECT_GT(sound->enginePitch(), idle + 0.2f) << "rpm " << controller->engineRpm();
  EXPECT_FALSE(sound->skidSource()->isPlaying()) << "straight-line driving does not squeal";
  // A handbrake turn at speed slides the rear.
  float loudest = 0.0f;
  // Drives one frame at a time to catch the loudest moment, as the squeal can fade while the slide
  // slows the car.
  for (int i = 0; i < 90; ++i) {
    drive(0, 0, 1, true, 1);
    loudest = std::max(loudest, sound->skidVolume());
  }
  EXPECT_GT(loudest, 0.3f) << "slip " << controller->wheelSlip();
  // Five seconds of braking bring the car to rest, so a skid sound still playing afterwards would
  // be stuck on.
  drive(0, 1, 0, false, 300);
  EXPECT_FALSE(sound->skidSource()->isPlaying()) << "stopped, silent tyres";
}

} // namespace
