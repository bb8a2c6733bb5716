#pragma once
// The player car's contact handler: a marker touched, a crash, and the
// parking test on the wheels' ground contacts with its progress bar and the
// "turn around" and "clear the checkpoints first" notices. It decides no
// results: it calls the level controller.
//
// Every indicator tells how the car stands in this frame, never how it once
// stood: the bar fills only while all four wheels stand on the bay at an
// accepted heading and the car is (nearly) at rest, its caption says which of
// those it waits for, and it goes as soon as no wheel is on the bay.
#include "engine/core/Behaviour.h"

#include <vector>

namespace engine {
class Image;
class Label;
class RigidBody;
class WheelCollider;
} // namespace engine

class PlayArea;

class CarCollision : public engine::Behaviour {
public:
  /// The car's four wheels: all of them must stand on the bay for the bar to fill.
  std::vector<engine::WheelCollider*> AllWheels;
  /// The parking win can still be triggered.
  bool hited = true;
  /// The last wheel found on the parking place at an accepted heading in this frame (-1: none).
  int checkwheelhit = 0;
  /// The parking progress bar (fill 0..1); its parent object is the bar's panel.
  engine::Image* FillBar = nullptr;
  /// Notices: facing the wrong way; markers still to pass.
  engine::Image* TurnAround = nullptr;
  engine::Image* ClearCheckpoint = nullptr;
  /// The bar's caption: what the bar waits for.
  engine::Label* ParkingBarCaption = nullptr;
  PlayArea* PA = nullptr;
  engine::RigidBody* rigid = nullptr;

  void awake() override;
  void update() override;
  void onTriggerEnter(const engine::ContactInfo& other) override;
  void onCollisionEnter(const engine::ContactInfo& other) override;

  /// The parking test, once a frame while the attempt runs.
  void GetHited(float deltaTime);
  /// The parking progress, 0..1 (kept here too, so the test runs without a drawn bar).
  float fillLevel() const { return m_fill; }
  /// Captions of the bar: filling (or about to, once the car stops), and a wheel over the bay's line.
  static constexpr const char* kHoldStill = "PARKING... HOLD STILL";
  static constexpr const char* kInsideLines = "PARK INSIDE THE LINES";
  /// Below this speed (km/h) the car counts as standing still and the bar may fill.
  static constexpr float kStillKmh = 1.0f;

  /// Whether a yaw (degrees, 0..360) is an accepted parking heading for the stored "TurnAround".
  static bool headingAccepted(int turnAround, float yawDegrees);

  static void registerBindings();

private:
  void setFill(float level);
  void showBar(bool shown);
  void setCaption(const char* text);
  static void showImage(engine::Image* image, bool shown);
  float m_fill = 0.0f;
};
