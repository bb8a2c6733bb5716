#pragma once
// Where the chase camera stands, apart from any scene object: it orbits the
// car at a distance and height, turned by a yaw and tilted down by a pitch,
// and follows the car's heading and position with damping that gives the same
// path at any frame rate. It keeps a clear line of sight from just above the
// car's roof to the camera:
//  - under a ceiling the camera stays below it (and comes back up gently
//    once the ceiling ends);
//  - something solid on the line pulls the camera in front of it at once;
//    something that only comes within the margin kept round the camera (a
//    thin post sweeping in beside it as the car turns) draws it in quickly
//    but never in a leap;
//    the line the car will have a moment from now is probed too, so a pillar
//    about to cross it draws the camera in smoothly beforehand instead of
//    making it jump (a moment from now, the car is where it gets: not through
//    the wall it runs into, never under the floor at a ramp's foot, and,
//    stopped, nowhere else);
//  - pulled in closer than the car's length, the camera rises and looks down
//    on the car rather than coming into it;
//  - pulled in anywhere, the pose says how wide the lens must see for the
//    whole car to show (a side view squeezed between walls, a front view
//    at a ramp's mouth), and a view risen over the roof looks down at the
//    floor by the car's near side as the view meets it;
//  - once the way is clear it waits a moment (a row of pillars passing by
//    does not pump it in and out) and eases back out.
// A car moved while no game time passes (a rewind scrubbed at a standstill) is
// met at once, like one that jumps far.
// A cut-away view (the top view) instead stands high over the car with
// everything above a cut between the car's roof and the ceiling over it taken
// away: the pose says where the cut is, and its line of sight, like the
// picture, sees nothing above it. Under the open sky there is no cut.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <limits>
#include <optional>

namespace vehicle {

/// The view the course sets; angles in degrees, lengths in metres.
struct ChaseView {
  /// Behind the car, along the ground.
  float distance = 6.0f;
  /// Above the car.
  float height = 2.2f;
  /// Turn of the view about the car, relative to its heading (0 looks along it, positive turns right).
  float yawAngle = 0.0f;
  /// Downward tilt (90 looks straight down).
  float pitchAngle = 20.0f;
  /// An additional turn about the car, added to the yaw.
  float viewAngle = 0.0f;
  /// Cut away whatever is over the car's storey (see CameraPose::cutHeight), so nothing overhead holds the camera down.
  bool cutAway = false;
  /// A view from overhead (pitch kOverheadPitch or more) keeps north (+z) at the top of the
  /// screen instead of turning with the car; the yaw and view angles are then not used.
  bool northUp = false;
  static constexpr float kOverheadPitch = 80.0f;

  bool operator==(const ChaseView&) const = default;
};

/// How the camera follows; rates are per second, lengths in metres.
struct ChaseFollowSettings {
  /// How fast the view swings round after the car's heading.
  float yawRate = 4.0f;
  /// How fast it catches up with the car's position.
  float positionRate = 12.0f;
  /// How fast it eases back out after being pulled in by a wall.
  float reachOutRate = 2.5f;
  /// The line of sight starts at least this far above the car's origin,
  /// and at least roofClearance over its roof (never above the view's height).
  float sightHeight = 1.0f;
  float roofClearance = 0.25f;
  /// Kept between the camera and whatever blocks the line of sight, and below a ceiling.
  float wallMargin = 0.3f;
  float ceilingMargin = 0.25f;
  /// The camera never comes closer than this to the start of the line of sight.
  float minReach = 0.5f;
  /// A car that jumps further than this in one frame (a reset, a teleport) is met, not chased.
  float snapDistance = 12.0f;
  /// The followed car's length, height and width (m); 0 leaves out what depends on them.
  float carLength = 0.0f;
  float carHeight = 0.0f;
  float carWidth = 0.0f;
  /// Pulled in to nothing, the camera stands this much higher over the roof (m).
  float riseHeight = 2.2f;
  /// How far ahead (s) the line of sight is probed, and how fast the camera
  /// moves in towards what that probe finds.
  float lookAhead = 0.6f;
  float pullInRate = 10.0f;
  float pullInSpeed = 12.0f; ///< m/s at most
  /// How long (s) the way must stay clear before the camera eases back out.
  float holdSeconds = 0.5f;
  /// A cut-away view cuts this far below the ceiling over the car (under the
  /// lamps, pipes and beams hung from it), and at least this far over its roof
  /// (over the guide arrow that floats over it).
  float cutBelowCeiling = 0.5f;
  float cutOverRoof = 0.6f;
  /// Multiplies the rates the view swings round and eases back out at (yawRate,
  /// reachOutRate); under 1 it moves more gently (reduced motion). Pulling in
  /// towards a wall keeps its own rate, so the view never looks through one.
  float easing = 1.0f;
};

struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  /// How much wider the lens should see than it is (1: as it is). A view looking
  /// down that a ceiling holds lower than it wants widens instead, so it still
  /// shows as much of the floor round the car.
  float widen = 1.0f;
  /// World height above which a cut-away view draws nothing; infinite when nothing is cut.
  float cutHeight = std::numeric_limits<float>::infinity();
  /// What the whole car needs on the screen (with a little room round it), as the tangents of the
  /// half-angles across and up from the middle of the view; 0 when the car's size is not known.
  /// A camera pulled in close (a side view between a ramp's walls) shows the whole car by widening
  /// the lens until both fit.
  glm::vec2 fitCar{0.0f};
};

/// Distance from `from` to the first solid thing on the way to `to`, or nothing when the way is clear.
using SightProbe = std::function<std::optional<float>(glm::vec3 from, glm::vec3 to)>;

class ChaseRig {
public:
  ChaseRig() = default;
  explicit ChaseRig(ChaseFollowSettings settings) : m_settings(settings) {}

  /// The camera pose after dt seconds following a car at `carPosition` heading `carYaw` degrees.
  /// Without a probe nothing ever blocks the view.
  CameraPose update(glm::vec3 carPosition, float carYaw, const ChaseView& view, float dt, const SightProbe& probe = {});
  /// The next update goes straight to the car (a new target, a restart).
  void snap() { m_haveState = false; }
  /// The pose with no damping and nothing in the way.
  static CameraPose idealPose(glm::vec3 carPosition, float carYaw, const ChaseView& view);

  const ChaseFollowSettings& settings() const { return m_settings; }
  void setSettings(const ChaseFollowSettings& s) { m_settings = s; }
  /// Current length of the line of sight (m).
  float reach() const { return m_reach; }
  /// Highest the camera may stand now, above the car (m): the ceiling less its margin, or the view's own height.
  float headroom() const { return m_headroom; }
  /// The camera stands still now but will move once a wait runs out (the
  /// moment before it eases back out, a look-ahead limit it keeps, or a
  /// higher cut it has yet to take): the frames until then must run even
  /// though each looks like the last.
  bool waiting() const { return m_waiting; }

private:
  struct Sight {
    glm::vec3 from{0.0f};   // start of the line of sight, over the roof
    glm::vec3 wanted{0.0f}; // the camera's place with nothing in the way but the ceiling
    float full = 0.0f;      // length of the line
    float allowed = 0.0f;   // how far along it the camera may stand, keeping its margin all round
    float open = 0.0f;      // how far the line itself is clear (past the camera's place when nothing is in the way)
  };
  /// The line of sight for a car at `car` heading `yaw`, under `headroom`, and how much of it is clear.
  Sight sight(glm::vec3 car, float yaw, const ChaseView& view, float headroom, const SightProbe& probe) const;
  /// Headroom over a car at `car` (m): below the first thing over it, at most `wanted`.
  float probeHeadroom(glm::vec3 car, float wanted, const SightProbe& probe) const;
  /// The cut of a cut-away view over a car at `car` heading `yaw`: under the lowest thing found over its
  /// middle and its ends within `reach`, infinite when there is none. A lower cut is taken at once, a much
  /// higher one (the car drives out from under a ceiling) only once it has held for holdSeconds.
  float followCut(glm::vec3 car, float yaw, float reach, float dt, bool jump, const SightProbe& probe);
  /// How far the car at `car` moving at `velocity` gets in the look-ahead time: not through what it runs
  /// into, and never lower than it is.
  glm::vec3 travel(glm::vec3 car, glm::vec3 velocity, const SightProbe& probe) const;
  /// The view's rotation, tilted to keep the car in frame when the camera stands elsewhere than the ideal pose.
  /// `over` (0..1): how far the camera has risen over the roof; the more, the
  /// more it looks down at the floor by the car's near end.
  glm::quat aim(const CameraPose& ideal, glm::vec3 position, glm::vec3 car, float yaw, float over) const;
  /// CameraPose::fitCar for a car at `car` heading `carYaw` seen from `pose`.
  glm::vec2 fitCar(const CameraPose& pose, glm::vec3 car, float carYaw) const;

  ChaseFollowSettings m_settings;
  bool m_haveState = false;
  glm::vec3 m_followed{0.0f}; // damped car position
  glm::vec3 m_lastCar{0.0f};  // the car's position in the last update
  glm::vec3 m_velocity{0.0f}; // the car's velocity, averaged over the last few frames
  float m_yaw = 0.0f;         // damped car heading
  float m_reach = 0.0f;
  float m_headroom = 0.0f;
  float m_clearFor = 0.0f; // seconds the line of sight has been clear
  float m_aheadLimit = 0.0f; // reach the look-ahead found, kept for m_aheadLeft seconds
  float m_aheadLeft = 0.0f;
  bool m_waiting = false;
  float m_cut = std::numeric_limits<float>::infinity();
  float m_cutWait = 0.0f; // seconds a higher cut has been waiting
  ChaseView m_lastView;
};

} // namespace vehicle
