// A bump the player feels and hears: a hit above a few km/h thuds and shakes
// the chase camera briefly; a touch at a crawl does neither, and a paused game
// never shakes.
#include "CarFixture.h"

#include "engine/audio/AudioSource.h"
#include "vehicle/CarSound.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/CrashShake.h"

#include <cstdio>

namespace vehicle_test {
namespace {

class CrashShakeTest : public CarFixture {
protected:
  vehicle::ChaseCamera* chase = nullptr;
  vehicle::CrashShake* shake = nullptr;
  vehicle::CarSound* sound = nullptr;

  /// Drives at `kmh` into a wall 8 m ahead; returns the largest shake offset seen in the second after.
  float hitAt(float kmh) {
    ground();
    auto& wall = e.createObject("Wall");
    wall.transform().setPosition({0, 1, 8});
    wall.addComponent<engine::BoxCollider>(glm::vec3(8, 2, 0.5f));
    car();
    shake = &parts.body->gameObject().addComponent<vehicle::CrashShake>();
    sound = &parts.body->gameObject().addComponent<vehicle::CarSound>();
    chase = &e.createObject("Main Camera").addComponent<vehicle::ChaseCamera>();
    chase->setTarget(&parts.body->transform());
    seconds(0.5f);
    // Held at the speed wanted until the bumper touches.
    float worst = 0.0f;
    for (int i = 0; i < 600 && shake->shakes() == 0; ++i) {
      if (parts.body->velocity().z < kmh / 3.6f) parts.body->setVelocity({0, 0, kmh / 3.6f});
      e.step(1.0 / 60.0);
    }
    for (int i = 0; i < 60; ++i) {
      e.step(1.0 / 60.0);
      worst = std::max(worst, glm::length(chase->shakeOffset()));
    }
    return worst;
  }
};

TEST_F(CrashShakeTest, AHitAtTwentyShakesTheViewBrieflyAndSlightly) {
  const float worst = hitAt(20.0f);
  std::printf("[ crash shake ] at 20 km/h: up to %.3f m\n", worst);
  EXPECT_EQ(shake->shakes(), 1);
  // The physics reports the contact once its solver has stopped the car; the
  // thud still hears the speed the car hit at.
  EXPECT_EQ(sound->crashSource()->playCount(), 1);
  EXPECT_GT(worst, 0.02f);
  EXPECT_LT(worst, 0.15f) << "small: well inside the margin the camera keeps from walls";
  EXPECT_EQ(chase->shakeOffset(), glm::vec3(0.0f)) << "over within a second";
}

TEST_F(CrashShakeTest, ATouchAtACrawlDoesNotShake) {
  EXPECT_EQ(hitAt(3.0f), 0.0f);
  EXPECT_EQ(shake->shakes(), 0);
  EXPECT_EQ(sound->crashSource()->playCount(), 0);
}

TEST_F(CrashShakeTest, APausedGameHoldsTheViewStill) {
  ground();
  car();
  chase = &e.createObject("Main Camera").addComponent<vehicle::ChaseCamera>();
  chase->setTarget(&parts.body->transform());
  seconds(0.5f);
  const glm::vec3 still = chase->transform().position();
  e.time().setTimeScale(0.0f);
  chase->shake(1.0f);
  seconds(0.2f);
  EXPECT_EQ(chase->shakeOffset(), glm::vec3(0.0f));
  EXPECT_EQ(chase->transform().position(), still);
  e.time().setTimeScale(1.0f);
  seconds(1.0f / 60.0f);
  EXPECT_GT(glm::length(chase->shakeOffset()), 0.0f) << "the shake waits for the game, not the clock";
}

} // namespace
} // namespace vehicle_test
