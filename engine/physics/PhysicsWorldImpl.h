#pragma once
// Private to engine/physics: the Bullet objects behind PhysicsSystem.
#include "engine/physics/PhysicsSystem.h"

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class RigidBody;
class WheelCollider;
struct BodyRec;

/// What a Bullet collision object stands for (its user pointer).
struct ObjectOwner {
  BodyRec* body = nullptr;                // the body it belongs to (null: static)
  struct ColliderRec* collider = nullptr; // a stand-alone collider (static or trigger), else null
};

struct ColliderRec {
  Collider* collider = nullptr;
  int id = 0;
  BodyRec* owner = nullptr; // body it moves with
  // Stand-alone Bullet object (static colliders and every trigger).
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionShape> innerShape; // the shape a scaled or offset wrapper holds
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  ObjectOwner ownerTag;
  glm::vec3 lastPos{0.0f};
  glm::quat lastRot{1, 0, 0, 0};
  glm::vec3 lastScale{1.0f};
  bool inWorld = false;
  bool shapeDirty = true;
  bool trigger = false; // as placed in the world
  bool badPoseLogged = false;
  // A static solid box kept as twelve triangles for exact ray tests: wheel rays
  // skip the mesh's tree and test only the triangles of the faces they cross.
  bool exactBox = false;
  btVector3 boxHalf{0, 0, 0};
  std::array<std::uint8_t, 12> boxTriangleFace{}; // axis * 2 + (1 on the + side)
  std::uint64_t seenStamp = 0;                    // transform change stamp last looked at (static colliders)
  // Pose relative to the owner's body frame (bullet frame at the centre of mass).
  btTransform localToBody;
};

struct BodyRec {
  RigidBody* body = nullptr;
  int id = 0;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty; // a body without solid colliders
  std::vector<ColliderRec*> solids;    // compound child order
  std::vector<ColliderRec*> triggers;
  std::vector<WheelCollider*> wheels;
  ObjectOwner ownerTag;
  btVector3 comLocal{0, 0, 0}; // centre of mass in the object's frame, scaled (m)
  glm::vec3 lastPos{0.0f};     // pose last read from or written to the transform
  glm::quat lastRot{1, 0, 0, 0};
  glm::vec3 lastScale{1.0f};
  bool inWorld = false;
  bool dirty = true; // shape, mass or kinematic flag changed
  bool kinematic = false;
  std::uint64_t seenStamp = 0; // transform change stamp when the pose was last read or written
};

// Components stay in memory until the end of the frame, so a pair may point at
// them while its exit event is delivered.
struct ContactPair {
  int idA = 0, idB = 0; // idA < idB
  Collider* a = nullptr;
  Collider* b = nullptr;
  RigidBody* bodyA = nullptr;
  RigidBody* bodyB = nullptr;
  bool trigger = false;
  glm::vec3 point{0.0f};
  glm::vec3 normalOnB{0, 1, 0}; // from B towards A
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
  ContactPair pair;
  ContactPhase phase;
};

struct PhysicsSystem::Impl {
  Impl();
  ~Impl();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btOverlapFilterCallback> filter;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  Engine* engine = nullptr;
  int nextId = 1;
  std::vector<std::unique_ptr<BodyRec>> bodies;        // registration order
  std::vector<std::unique_ptr<ColliderRec>> colliders; // registration order
  std::vector<WheelCollider*> wheels;                  // registration order
  std::vector<ContactPair> pairs;                      // sorted by (idA, idB)
  std::vector<ContactPair> nextPairs;                  // this step's, before delivery (storage kept)
  std::vector<ContactEvent> events;                    // this step's, in delivery order (storage kept)
  bool structureDirty = true;
  long long steps = 0;
  int delivering = 0;
  std::vector<ContactPair> pendingExits;
  std::vector<int> wokenStatics; // static colliders moved since the last step, awake for it

  BodyRec* findBody(const RigidBody& b) const;
  ColliderRec* findCollider(const Collider& c) const;
  BodyRec* ownerFor(const Collider& c) const;
  BodyRec* ownerFor(const WheelCollider& w) const;

  void sync();
  void resolveOwners();
  void rebuildBody(BodyRec& b);
  void placeStatic(ColliderRec& c, bool force);
  void placeAttachedTriggers(BodyRec& b);
  void sleepStatics();
  void removeFromWorld(ColliderRec& c);
  void removeFromWorld(BodyRec& b);
  void readBodyPoses();
  void writeBodyPoses();
  void stepWheels(float dt);
  void collectContacts(std::vector<ContactPair>& out);
  void deliver(std::vector<ContactPair>& next);
  void endPairsOf(const ColliderRec* c, const BodyRec* b);
  void flushExits();
  void sendEvent(const ContactPair& p, ContactPhase phase);
  ColliderRec* colliderById(int id) const;

  /// The collider a Bullet object and child index stand for.
  ColliderRec* colliderOf(const btCollisionObject* o, int childIndex) const;
};

// Conversions.
inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

/// Builds a collider's Bullet shape for the given object scale; null for a
/// collider that cannot be built (logged).
void buildShape(ColliderRec& rec, glm::vec3 scale, bool isStatic);

} // namespace engine
