/*
 * Builds parked cars out of simple shapes, using a table of proportions for each model.
 * buildParkedCar brings model and paint into range, then takes a mesh that is built once per pair
 * and a material common to all cars, and adds a collider sized from the same table. Colours are
 * baked into the mesh's vertices, which is what lets a single white material serve every paint.
 * The inner helpers index their tables unchecked and rely on that range step coming first.
 */
#include "world/ParkedCars.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "world/Course.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <memory>

namespace world {
namespace {

using engine::Mesh;

// The first four are the paints the courses' own parked cars have always worn.
const std::array<glm::vec4, kParkedCarPaints> kPaints = {{
    {0.93f, 0.93f, 0.91f, 1.0f}, // white
    {0.55f, 0.62f, 0.70f, 1.0f}, // steel blue
    {0.18f, 0.55f, 0.34f, 1.0f}, // green
    {0.85f, 0.45f, 0.15f, 1.0f}, // orange
    {0.72f, 0.74f, 0.76f, 1.0f}, // silver
    {0.10f, 0.10f, 0.11f, 1.0f}, // black
    {0.72f, 0.10f, 0.10f, 1.0f}, // red
    {0.12f, 0.20f, 0.45f, 1.0f}, // dark blue
    {0.80f, 0.74f, 0.58f, 1.0f}, // beige
    {0.32f, 0.33f, 0.35f, 1.0f}, // dark grey
}};

const glm::vec4 kGlass{0.07f, 0.09f, 0.12f, 1.0f};
const glm::vec4 kTrim{0.12f, 0.12f, 0.13f, 1.0f};
const glm::vec4 kTyre{0.06f, 0.06f, 0.065f, 1.0f};
const glm::vec4 kHeadLamp{0.95f, 0.93f, 0.84f, 1.0f};
const glm::vec4 kTailLamp{0.75f, 0.08f, 0.06f, 1.0f};
const glm::vec4 kUnderShade{0.04f, 0.04f, 0.045f, 1.0f};

// Sizes in metres. Overall width and length are not here but come from parkedCarSize(), so the two
// must agree for each model. `cabinOffsetZ` moves the cabin of the ordinary cars; the van's cab is
// placed from its nose instead.
struct Shape {
  float bodyBottom, bodyHeight;
  float cabinLength, cabinWidth, cabinHeight, cabinOffsetZ;
  float wheelRadius, wheelBase;
  bool van = false;
};

// The row number is the model number. If the model count grows without a new row, the array still
// compiles and the missing row is all zeros.
const std::array<Shape, kParkedCarModels> kShapes = {{
    {0.34f, 0.54f, 2.2f, 1.52f, 0.52f, -0.15f, 0.31f, 2.55f},          // saloon
    {0.36f, 0.56f, 1.9f, 1.48f, 0.53f, -0.35f, 0.30f, 2.40f},          // hatchback
    {0.40f, 0.58f, 2.6f, 1.60f, 0.56f, -0.40f, 0.34f, 2.70f},          // estate
    {0.38f, 0.95f, 0.9f, 1.84f, 0.62f, 1.70f, 0.34f, 3.00f, true},     // delivery van
}};

glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

// The origin is on the floor under the car's middle, with the nose towards +z.
Mesh carMesh(int model, const glm::vec4& paint) {
  const Shape& s = kShapes[static_cast<size_t>(model)];
  const glm::vec2 size = parkedCarSize(model);
  const float w = size.x, l = size.y;
  const float top = s.bodyBottom + s.bodyHeight;
  Mesh m;
  // A dark patch on the floor under the car sets it down without a shadow of its own.
  m.merge(Mesh::plane(w + 0.1f, l + 0.05f, kUnderShade), at({0, 0.012f, 0}));
  m.merge(Mesh::bevelledBox({w, s.bodyHeight, l}, 0.1f, paint), at({0, s.bodyBottom + s.bodyHeight / 2, 0}));
  if (s.van) {
    // The load box over the body behind the cab, the cab's glass in front of it.
    const float box = l - s.cabinLength - 0.45f;
    m.merge(Mesh::bevelledBox({w, s.cabinHeight + 0.15f, box}, 0.05f, paint),
            at({0, top + (s.cabinHeight + 0.15f) / 2, -l / 2 + box / 2 + 0.05f}));
    m.merge(Mesh::bevelledBox({s.cabinWidth, s.cabinHeight, s.cabinLength}, 0.08f, kGlass),
            at({0, top + s.cabinHeight / 2, l / 2 - s.cabinLength / 2 - 0.4f}));
  } else {
    // The glass stops short to make room for the painted roof, which sinks 2 cm into it so no gap
    // shows. A saloon has 0.45 m of glass.
    const float glass = s.cabinHeight - 0.07f;
    m.merge(Mesh::bevelledBox({s.cabinWidth, glass, s.cabinLength}, 0.1f, kGlass),
            at({0, top + glass / 2, s.cabinOffsetZ}));
    m.merge(Mesh::bevelledBox({s.cabinWidth + 0.04f, 0.08f, s.cabinLength - 0.2f}, 0.03f, paint),
            at({0, top + glass + 0.02f, s.cabinOffsetZ}));
  }
  for (float sz : {-1.0f, 1.0f}) {
    m.merge(Mesh::box({w + 0.03f, 0.16f, 0.18f}, kTrim), at({0, s.bodyBottom + 0.1f, sz * l / 2}));
    for (float sx : {-1.0f, 1.0f})
      m.merge(Mesh::box({0.3f, 0.1f, 0.04f}, sz > 0 ? kHeadLamp : kTailLamp),
              at({sx * (w / 2 - 0.24f), s.bodyBottom + s.bodyHeight * 0.72f, sz * (l / 2 + 0.01f)}));
  }
  // The cylinder's axis is upright, so it is laid along x. This turn must come before the move to
  // the wheel's place, hence its position on the right of the product below.
  const glm::mat4 axleX = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      m.merge(Mesh::cylinder(s.wheelRadius, 0.22f, 10, kTyre),
              at({sx * (w / 2 - 0.1f), s.wheelRadius, sz * s.wheelBase / 2}) * axleX);
  m.markChanged();
  return m;
}

// Model 2 in paint 3 uses slot 2 * 10 + 3 = 23. A slot is filled at its first use and then handed
// out again, so equal cars share one mesh.
const std::shared_ptr<const Mesh>& carLook(int model, int paint) {
  static std::array<std::shared_ptr<const Mesh>, kParkedCarModels * kParkedCarPaints> cache;
  auto& slot = cache[static_cast<size_t>(model * kParkedCarPaints + paint)];
  if (!slot) slot = std::make_shared<const Mesh>(carMesh(model, kPaints[static_cast<size_t>(paint)]));
  return slot;
}

// Shared by all parked cars: changing it for one changes the look of every other.
const std::shared_ptr<engine::Material>& sharedLook() {
  static const std::shared_ptr<engine::Material> m = [] {
    auto mat = engine::Material::create("Standard", glm::vec4(1.0f));
    mat->setGlossiness(0.45f);
    return mat;
  }();
  return m;
}

} // namespace

float parkedCarHeight(int model) {
  const Shape& s = kShapes[static_cast<size_t>(model >= 0 && model < kParkedCarModels ? model : 0)];
  // The last term is the extra height of the van's load box, or an allowance for the roof on the
  // others. A saloon comes to 0.34 + 0.54 + 0.52 + 0.03 = 1.43 m, the van to 2.10 m.
  return s.bodyBottom + s.bodyHeight + s.cabinHeight + (s.van ? 0.15f : 0.03f);
}

void buildParkedCar(engine::GameObject& car, int model, int paint) {
  const int m = model >= 0 && model < kParkedCarModels ? model : 0;
  const int p = paint >= 0 && paint < kParkedCarPaints ? paint : 0;
  auto& r = car.addComponent<engine::MeshRenderer>(carLook(m, p), sharedLook());
  r.setStatic(true);
  // A full car park's cars are many fragments: a storey's are a batch of their own, drawn after the
  // floor that hides them when seen from another storey.
  r.setSplitAtSlabs(true);
  const glm::vec2 size = parkedCarSize(m);
  const float h = parkedCarHeight(m);
  // The collider starts 0.1 m above the floor and ends at the full height: for a saloon it is 1.33
  // m tall with its centre at 0.765 m.
  car.addComponent<engine::BoxCollider>(glm::vec3(size.x, h - 0.1f, size.y), glm::vec3(0.0f, 0.1f + (h - 0.1f) / 2, 0.0f));
}

} // namespace world
