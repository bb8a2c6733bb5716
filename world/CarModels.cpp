#include "world/CarModels.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "world/BrakeLights.h"
#include "world/CarInterior.h"
#include "world/WheelAlignment.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace world {
namespace {

// The proportions that make one car look unlike another (metres, car frame:
// x right, y up from the ground, z forward).
struct Shape {
  glm::vec4 paint;
  float length, width;
  float bodyBottom, bodyHeight;
  float cabinLength, cabinWidth, cabinHeight, cabinOffsetZ;
  float wheelRadius, wheelWidth, wheelBase, track;
  bool spoiler = false;
  bool roofRack = false;
  bool boxyNose = false;
  float frontRake = 0.4f; // length of the sloped windscreen ahead of the cabin
  float rearRake = 0.2f;  // and of the sloped rear window behind it
};

// A player car model: how it looks and how it drives.
struct PlayerModel {
  Shape shape;
  float mass;            ///< kg
  float maxEngineTorque; ///< N m
  float maxSteerAngle;   ///< degrees
  vehicle::DriveType drive = vehicle::DriveType::FrontWheel;
};

// One row per model, in catalogue order. The hatch is light and eager, the coupe quick, the SUV heavier
// with more torque.
const PlayerModel kPlayerModels[] = {
    // 0: a short red hatchback.
    {.shape = {.paint = {0.86f, 0.13f, 0.11f, 1.0f},
               .length = 3.70f, .width = 1.66f,
               .bodyBottom = 0.36f, .bodyHeight = 0.52f,
               .cabinLength = 1.95f, .cabinWidth = 1.46f, .cabinHeight = 0.54f, .cabinOffsetZ = -0.32f,
               .wheelRadius = 0.31f, .wheelWidth = 0.22f, .wheelBase = 2.40f, .track = 1.56f,
               .frontRake = 0.45f, .rearRake = 0.2f},
     .mass = 1050.0f, .maxEngineTorque = 140.0f, .maxSteerAngle = 38.0f},
    // 1: a long, low blue coupe with a spoiler, driven by its rear wheels.
    {.shape = {.paint = {0.12f, 0.36f, 0.86f, 1.0f},
               .length = 4.10f, .width = 1.74f,
               .bodyBottom = 0.34f, .bodyHeight = 0.44f,
               .cabinLength = 1.75f, .cabinWidth = 1.42f, .cabinHeight = 0.44f, .cabinOffsetZ = -0.20f,
               .wheelRadius = 0.32f, .wheelWidth = 0.24f, .wheelBase = 2.60f, .track = 1.62f,
               .spoiler = true,
               .frontRake = 0.65f, .rearRake = 0.6f},
     .mass = 1200.0f, .maxEngineTorque = 185.0f, .maxSteerAngle = 34.0f, .drive = vehicle::DriveType::RearWheel},
    // 2: a tall yellow mini SUV with a roof rack, a raised bonnet and bigger wheels, on all four.
    {.shape = {.paint = {0.98f, 0.74f, 0.10f, 1.0f},
               .length = 3.85f, .width = 1.78f,
               .bodyBottom = 0.44f, .bodyHeight = 0.58f,
               .cabinLength = 2.30f, .cabinWidth = 1.58f, .cabinHeight = 0.62f, .cabinOffsetZ = -0.28f,
               .wheelRadius = 0.36f, .wheelWidth = 0.26f, .wheelBase = 2.46f, .track = 1.66f,
               .roofRack = true, .boxyNose = true,
               .frontRake = 0.3f, .rearRake = 0.0f},
     .mass = 1400.0f, .maxEngineTorque = 200.0f, .maxSteerAngle = 35.0f, .drive = vehicle::DriveType::AllWheel},
};
static_assert(std::size(kPlayerModels) == kPlayerCarModels, "one row per player car model");

const glm::vec4 kTrafficPaints[kTrafficColours] = {
    {0.93f, 0.93f, 0.91f, 1.0f}, // white
    {0.55f, 0.62f, 0.70f, 1.0f}, // steel blue
    {0.18f, 0.55f, 0.34f, 1.0f}, // green
    {0.85f, 0.45f, 0.15f, 1.0f}, // orange
};

const Shape kTrafficShape{.paint = {1, 1, 1, 1},
                              .length = 4.0f, .width = 1.72f,
                              .bodyBottom = 0.36f, .bodyHeight = 0.52f,
                              .cabinLength = 2.2f, .cabinWidth = 1.52f, .cabinHeight = 0.52f, .cabinOffsetZ = -0.15f,
                              .wheelRadius = 0.31f, .wheelWidth = 0.22f, .wheelBase = 2.55f, .track = 1.60f,
                              .frontRake = 0.45f, .rearRake = 0.3f};

constexpr float kSuspension = 0.20f;

glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

std::shared_ptr<engine::Material> material(glm::vec4 colour, float gloss, float emission = 0.0f) {
  auto m = engine::Material::create("Standard", colour);
  m->setGlossiness(gloss);
  m->setEmission(emission);
  return m;
}

// Body, cabin with darker glass, bumpers and lights, one submesh per material:
// paint, glass, trim, head lamps, tail lamps.
std::shared_ptr<const engine::Mesh> bodyMesh(const Shape& s) {
  using engine::Mesh;
  const float top = s.bodyBottom + s.bodyHeight;
  Mesh paint;
  paint.merge(Mesh::bevelledBox({s.width, s.bodyHeight, s.length}, 0.11f), at({0, s.bodyBottom + s.bodyHeight / 2, 0}));
  // A raised bonnet line on the SUV, a slightly lower nose on the others.
  if (s.boxyNose)
    paint.merge(Mesh::bevelledBox({s.width - 0.1f, 0.08f, s.length * 0.30f}, 0.03f),
                at({0, top + 0.04f, s.length * 0.33f}));
  const float glassH = s.cabinHeight - 0.07f;
  const float cz = s.cabinOffsetZ;
  // Roof slab and pillars over the glass, the pillars inside the roof's edge.
  paint.merge(Mesh::bevelledBox({s.cabinWidth + 0.06f, 0.08f, s.cabinLength + 0.04f}, 0.03f),
              at({0, top + s.cabinHeight - 0.04f, cz}));
  for (float sx : {-1.0f, 1.0f})
    for (float dz : {-0.5f, 0.0f, 0.5f})
      paint.merge(Mesh::box({0.07f, glassH, 0.08f}),
                  at({sx * (s.cabinWidth / 2 - 0.01f), top + glassH / 2, cz + dz * (s.cabinLength - 0.08f)}));
  // Mirrors.
  for (float sx : {-1.0f, 1.0f})
    paint.merge(Mesh::bevelledBox({0.14f, 0.09f, 0.1f}, 0.02f),
                at({sx * (s.width / 2 + 0.04f), top + 0.08f, cz + s.cabinLength / 2 - 0.05f}));
  if (s.spoiler) {
    paint.merge(Mesh::bevelledBox({s.width - 0.2f, 0.05f, 0.28f}, 0.02f), at({0, top + 0.2f, -s.length / 2 + 0.18f}));
    for (float sx : {-0.5f, 0.5f})
      paint.merge(Mesh::box({0.05f, 0.18f, 0.08f}), at({sx, top + 0.09f, -s.length / 2 + 0.2f}));
  }

  Mesh glass;
  glass.merge(Mesh::bevelledBox({s.cabinWidth, glassH, s.cabinLength}, 0.1f), at({0, top + glassH / 2, cz}));
  // Raked screens: a wedge is high at -z, so the front one runs down toward the bonnet
  // and the rear one, turned round, toward the boot.
  if (s.frontRake > 0.0f)
    glass.merge(Mesh::wedge({s.cabinWidth - 0.04f, glassH, s.frontRake}),
                at({0, top + glassH / 2, cz + s.cabinLength / 2 + s.frontRake / 2}));
  if (s.rearRake > 0.0f)
    glass.merge(Mesh::wedge({s.cabinWidth - 0.04f, glassH, s.rearRake}),
                glm::rotate(at({0, top + glassH / 2, cz - s.cabinLength / 2 - s.rearRake / 2}), glm::radians(180.0f),
                            glm::vec3(0, 1, 0)));

  Mesh trim;
  for (float sz : {-1.0f, 1.0f})
    trim.merge(Mesh::bevelledBox({s.width + 0.04f, 0.17f, 0.2f}, 0.05f),
               at({0, s.bodyBottom + 0.1f, sz * s.length / 2}));
  trim.merge(Mesh::box({s.width * 0.48f, 0.12f, 0.04f}),
             at({0, s.bodyBottom + s.bodyHeight * 0.52f, s.length / 2 + 0.01f}));
  // Dark sills under the doors and a dark floor pan between the wheels.
  for (float sx : {-1.0f, 1.0f})
    trim.merge(Mesh::box({0.03f, 0.1f, s.wheelBase - s.wheelRadius * 2.4f}),
               at({sx * (s.width / 2 + 0.005f), s.bodyBottom + 0.05f, 0}));
  trim.merge(Mesh::box({s.width - 0.3f, 0.08f, s.length - 0.5f}), at({0, s.bodyBottom - 0.03f, 0}));
  // Seat backs behind the glass, so the cabin reads as a cabin from outside and inside.
  const float backH = s.cabinHeight * 0.55f;
  for (float sx : {-1.0f, 1.0f})
    trim.merge(Mesh::bevelledBox({s.cabinWidth * 0.36f, backH, 0.12f}, 0.03f),
               at({sx * s.cabinWidth * 0.22f, top + backH / 2 - 0.04f, cz + s.cabinLength * 0.02f}));
  trim.merge(Mesh::bevelledBox({s.cabinWidth * 0.84f, backH, 0.12f}, 0.03f),
             at({0, top + backH / 2 - 0.04f, cz - s.cabinLength * 0.36f}));
  if (s.roofRack)
    for (float sx : {-1.0f, 1.0f})
      trim.merge(Mesh::box({0.05f, 0.05f, s.cabinLength * 0.85f}),
                 at({sx * (s.cabinWidth / 2 - 0.1f), top + s.cabinHeight + 0.03f, cz}));

  Mesh head;
  Mesh tail;
  for (float sx : {-1.0f, 1.0f}) {
    head.merge(Mesh::bevelledBox({0.3f, 0.11f, 0.05f}, 0.015f),
               at({sx * (s.width / 2 - 0.24f), s.bodyBottom + s.bodyHeight * 0.72f, s.length / 2}));
    tail.merge(Mesh::bevelledBox({0.28f, 0.11f, 0.05f}, 0.015f),
               at({sx * (s.width / 2 - 0.22f), s.bodyBottom + s.bodyHeight * 0.74f, -s.length / 2}));
  }

  auto m = std::make_shared<Mesh>(std::move(paint));
  m->mergeAsSubmesh(glass);
  m->mergeAsSubmesh(trim);
  m->mergeAsSubmesh(head);
  m->mergeAsSubmesh(tail);
  return m;
}

// A tyre with a rim and spokes that show the wheel turning; axle along x.
std::shared_ptr<const engine::Mesh> wheelMesh(float radius, float width) {
  using engine::Mesh;
  const glm::mat4 axleX = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
  Mesh tyre;
  tyre.merge(Mesh::cylinder(radius, width, 20), axleX);
  for (int i = 0; i < 5; ++i) {
    const glm::mat4 r = glm::rotate(glm::mat4(1.0f), glm::radians(36.0f * static_cast<float>(i)), glm::vec3(1, 0, 0));
    tyre.merge(Mesh::box({width + 0.03f, 0.05f, radius * 1.12f}), r);
  }
  Mesh rim;
  rim.merge(Mesh::cylinder(radius * 0.62f, width + 0.02f, 16), axleX);
  auto m = std::make_shared<Mesh>(std::move(tyre));
  m->mergeAsSubmesh(rim);
  return m;
}

vehicle::CarSettings settingsFor(const Shape& s) {
  vehicle::CarSettings c;
  const float top = s.bodyBottom + s.bodyHeight + s.cabinHeight;
  c.bodySize = {s.width, top - s.bodyBottom, s.length};
  c.bodyCenter = {0.0f, (top + s.bodyBottom) / 2, 0.0f};
  c.centerOfMass = {0.0f, s.bodyBottom + 0.18f, 0.05f};
  c.wheelRadius = s.wheelRadius;
  c.suspensionDistance = kSuspension;
  c.suspensionTarget = 0.5f;
  // Attached so that a car at rest on its springs stands with the tyres on y = 0.
  const float attachY = s.wheelRadius + kSuspension * 0.5f;
  const float hx = s.track / 2;
  const float hz = s.wheelBase / 2;
  c.wheelPositions = {glm::vec3{-hx, attachY, hz}, glm::vec3{hx, attachY, hz}, glm::vec3{-hx, attachY, -hz},
                      glm::vec3{hx, attachY, -hz}};
  return c;
}

struct Looks {
  std::shared_ptr<const engine::Mesh> body;
  std::shared_ptr<const engine::Mesh> wheel;
  std::vector<std::shared_ptr<engine::Material>> bodyMaterials;
  std::vector<std::shared_ptr<engine::Material>> wheelMaterials;
};

Looks makeLooks(const Shape& s) {
  Looks l;
  l.body = bodyMesh(s);
  l.wheel = wheelMesh(s.wheelRadius, s.wheelWidth);
  // Tinted glass lets the in-car view see out, and shows the cabin is hollow from outside.
  auto glass = engine::Material::create("Transparent/Diffuse", glm::vec4(0.06f, 0.08f, 0.11f, 0.8f));
  glass->setGlossiness(0.95f);
  l.bodyMaterials = {material(s.paint, 0.6f), glass, material({0.11f, 0.11f, 0.12f, 1.0f}, 0.1f),
                     material({1.0f, 0.96f, 0.84f, 1.0f}, 0.5f, 0.9f),
                     material({0.9f, 0.06f, 0.05f, 1.0f}, 0.5f, 0.35f)};
  l.wheelMaterials = {material({0.07f, 0.07f, 0.075f, 1.0f}, 0.05f), material({0.78f, 0.79f, 0.81f, 1.0f}, 0.8f)};
  return l;
}

// Looks are built once per model and colour and shared by every car that wears them.
const Looks& playerLooks(int model) {
  static std::map<int, Looks> cache;
  auto it = cache.find(model);
  if (it == cache.end()) it = cache.emplace(model, makeLooks(kPlayerModels[model].shape)).first;
  return it->second;
}

const Looks& trafficLooks(int colour) {
  static std::map<int, Looks> cache;
  auto it = cache.find(colour);
  if (it == cache.end()) {
    Shape s = kTrafficShape;
    s.paint = kTrafficPaints[colour];
    Looks looks = makeLooks(s);
    // Every traffic car rolls on the same wheels, so all of them are one instanced draw.
    if (!cache.empty()) {
      looks.wheel = cache.begin()->second.wheel;
      looks.wheelMaterials = cache.begin()->second.wheelMaterials;
    }
    it = cache.emplace(colour, std::move(looks)).first;
  }
  return it->second;
}

CarModel dress(engine::GameObject& car, const Looks& looks, const vehicle::CarSettings& settings, bool withController) {
  CarModel model;
  model.parts = vehicle::buildCar(car, settings, withController);
  engine::Engine& e = car.engine();

  // The body is drawn by the car's own object, which holds its collider too, so a
  // car between the camera and the player fades like any other obstacle.
  auto& r = car.addComponent<engine::MeshRenderer>(looks.body, looks.bodyMaterials.front());
  r.setSharedMaterials(looks.bodyMaterials);
  r.setCastShadows(true);
  auto& lights = car.addComponent<BrakeLights>();
  lights.wheels = model.parts.wheels;
  // The tail lamps are this car's own: they light with its brakes only.
  lights.lamps = r.materials().back();

  for (size_t i = 0; i < 4; ++i) {
    auto& w = e.createObject(std::string("WheelVisual_") + (vehicle::kWheelNames[i] + 6), &car.transform());
    w.transform().setLocalPosition(settings.wheelPositions[i] - glm::vec3(0, kSuspension * 0.5f, 0));
    auto& wr = w.addComponent<engine::MeshRenderer>(looks.wheel, looks.wheelMaterials.front());
    wr.setSharedMaterials(looks.wheelMaterials);
    auto& align = w.addComponent<WheelAlignment>();
    align.PhysicsWheel = model.parts.wheels[i];
    model.visibleWheels[i] = &align;
  }
  return model;
}

int validModel(int model) {
  if (model >= 0 && model < kPlayerCarModels) return model;
  engine::logWarn("no player car model {}; using model 0", model);
  return 0;
}

} // namespace

vehicle::CarSettings playerCarSettings(int model) {
  const int m = validModel(model);
  const PlayerModel& row = kPlayerModels[m];
  vehicle::CarSettings c = settingsFor(row.shape);
  c.mass = row.mass;
  c.maxEngineTorque = row.maxEngineTorque;
  c.maxSteerAngle = row.maxSteerAngle;
  c.drive = row.drive;
  return c;
}

glm::vec3 driverEye(int model) {
  // In the left seat (the seat backs stand at a fifth of the cabin's width from
  // the middle), a head's length in front of the seat back, a hand under the roof.
  const Shape& s = kPlayerModels[validModel(model)].shape;
  const float top = s.bodyBottom + s.bodyHeight;
  const float seatBack = s.cabinOffsetZ + s.cabinLength * 0.02f;
  return {-s.cabinWidth * 0.22f, top + s.cabinHeight - 0.2f, seatBack + 0.22f};
}

CabinShape cabinShape(int model) {
  const int m = validModel(model);
  const Shape& s = kPlayerModels[m].shape;
  CabinShape c;
  c.paint = s.paint;
  c.width = s.width;
  c.length = s.length;
  c.belt = s.bodyBottom + s.bodyHeight;
  c.roof = c.belt + s.cabinHeight - 0.07f;
  c.cabinWidth = s.cabinWidth;
  c.screenTopZ = s.cabinOffsetZ + s.cabinLength / 2;
  c.screenBaseZ = c.screenTopZ + s.frontRake;
  c.eye = driverEye(m);
  return c;
}

vehicle::CarSettings trafficCarSettings() {
  vehicle::CarSettings c = settingsFor(kTrafficShape);
  c.mass = 1200.0f;
  return c;
}

CarModel buildPlayerCar(engine::GameObject& car, int model) {
  const int m = validModel(model);
  CarModel built = dress(car, playerLooks(m), playerCarSettings(m), true);
  CarInterior::build(car, cabinShape(m));
  return built;
}

std::vector<engine::Material*> buildGhostCar(engine::GameObject& car, int model) {
  const int m = validModel(model);
  const Looks& looks = playerLooks(m);
  const vehicle::CarSettings settings = playerCarSettings(m);
  const engine::Shader* see = engine::Shader::find("Transparent/Diffuse");
  std::vector<engine::Material*> faded;
  auto seeThrough = [&](engine::MeshRenderer& r) {
    for (engine::Material* mat : r.materials()) {
      mat->setShader(see);
      // Paler than the car, and glowing a little, so it reads as a ghost and not as traffic.
      const glm::vec4 c = mat->color();
      mat->setColor(glm::vec4(glm::mix(glm::vec3(c), glm::vec3(0.78f, 0.92f, 1.0f), 0.55f), c.w));
      mat->setEmission(std::max(mat->emission(), 0.35f));
      faded.push_back(mat);
    }
  };
  auto& body = car.addComponent<engine::MeshRenderer>(looks.body, looks.bodyMaterials.front());
  body.setSharedMaterials(looks.bodyMaterials);
  seeThrough(body);
  for (size_t i = 0; i < 4; ++i) {
    auto& w = car.engine().createObject(std::string("GhostWheel_") + (vehicle::kWheelNames[i] + 6), &car.transform());
    // Where a wheel stands with the car at rest on its springs.
    w.transform().setLocalPosition(settings.wheelPositions[i] - glm::vec3(0, kSuspension * 0.5f, 0));
    auto& wr = w.addComponent<engine::MeshRenderer>(looks.wheel, looks.wheelMaterials.front());
    wr.setSharedMaterials(looks.wheelMaterials);
    seeThrough(wr);
  }
  return faded;
}

CarModel buildTrafficCar(engine::GameObject& car, int colour) {
  const int c = colour >= 0 && colour < kTrafficColours ? colour : 0;
  return dress(car, trafficLooks(c), trafficCarSettings(), false);
}

} // namespace world
