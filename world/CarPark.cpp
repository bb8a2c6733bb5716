#include "world/CarPark.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "world/CarParkBuild.h"
#include "world/CarParkCulling.h"
#include "world/CarParkLayout.h"
#include "world/CarParkTextures.h"

#include <array>
#include <string>

namespace world {
namespace {

using carpark::Look;

std::shared_ptr<engine::Material> material(const char* name, std::shared_ptr<engine::Texture> texture, float gloss,
                                           float emission = 0.0f) {
  auto m = engine::Material::create("Standard", glm::vec4(1.0f));
  m->setName(name);
  m->setTexture(std::move(texture));
  m->setGlossiness(gloss);
  m->setEmission(emission);
  return m;
}

} // namespace

void buildCarPark(engine::Engine& engine) {
  carpark::Build b{engine, {}, {}, {}, {}};
  auto set = [&](Look l, std::shared_ptr<engine::Material> m) { b.materials[static_cast<size_t>(l)] = std::move(m); };
  set(Look::Floor, material("CarParkFloor", carpark::floorTexture(), 0.0f));
  set(Look::Ramp, material("CarParkRamp", carpark::rampTexture(), 0.0f));
  set(Look::Concrete, material("CarParkConcrete", carpark::wallTexture(), 0.0f));
  set(Look::Paint, material("CarParkPaint", nullptr, 0.0f));
  set(Look::Lamp, material("CarParkLamp", nullptr, 0.0f, 1.0f));
  set(Look::City, material("City", carpark::facadeTexture(), 0.0f));
  set(Look::Street, material("Street", carpark::rampTexture(), 0.0f));

  // One static renderer per look, which the renderer merges into a draw call each, and one for each floor's
  // surface and ceiling, which the culling switches. The looks are made before the pieces' own objects
  // (pillars, posts), so their batches are drawn first.
  auto renderer = [&](const std::string& name) -> engine::MeshRenderer& {
    return engine.createObject("CarPark_" + name).addComponent<engine::MeshRenderer>();
  };
  auto& culling = engine.createObject("CarPark").addComponent<CarParkCulling>();
  for (int k = carpark::kFloors - 1; k >= 0; --k) culling.floors[static_cast<size_t>(k)] = &renderer("Floor" + std::to_string(k + 1));
  for (int k = 0; k + 1 < carpark::kFloors; ++k)
    culling.ceilings[static_cast<size_t>(k)] = &renderer("Ceiling" + std::to_string(k + 1));
  const Look order[] = {Look::Concrete, Look::Ramp, Look::Paint, Look::Lamp, Look::City, Look::Street};
  const char* names[] = {"Floors", "Ramps", "Concrete", "Paint", "Lamps", "City", "Street"};
  std::array<engine::MeshRenderer*, static_cast<size_t>(Look::Count)> looks{};
  for (const Look l : order) looks[static_cast<size_t>(l)] = &renderer(names[static_cast<size_t>(l)]);

  carpark::buildStructure(b);
  carpark::buildPaint(b);
  carpark::buildSurroundings(b);

  auto fill = [](engine::MeshRenderer* r, engine::Mesh& mesh, const std::shared_ptr<engine::Material>& material,
                 bool isStatic) {
    if (!r) return;
    mesh.markChanged();
    r->setMesh(std::make_shared<const engine::Mesh>(std::move(mesh)));
    r->setSharedMaterial(material);
    r->setStatic(isStatic);
  };
  // The switched ones stay out of the static batches: switching a batched renderer merges them all again.
  for (size_t k = 0; k < b.floorSurfaces.size(); ++k)
    fill(culling.floors[k], b.floorSurfaces[k], b.material(Look::Floor), false);
  for (size_t k = 0; k < b.ceilings.size(); ++k) fill(culling.ceilings[k], b.ceilings[k], b.material(Look::Concrete), false);
  for (size_t i = 0; i < b.meshes.size(); ++i) fill(looks[i], b.meshes[i], b.materials[i], true);
  // Floors and ceilings lie behind everything that stands on or under them, and the city and its
  // street behind all of it: drawn after the rest, their hidden parts are not shaded (a floor is most
  // of a chase view's pixels). The city surrounds the camera, so near to far would put it first.
  for (engine::MeshRenderer* r : culling.floors)
    if (r) r->setDrawRank(1);
  for (engine::MeshRenderer* r : culling.ceilings)
    if (r) r->setDrawRank(1);
  for (const Look l : {Look::City, Look::Street})
    if (engine::MeshRenderer* r = looks[static_cast<size_t>(l)]) r->setDrawRank(2);
}

} // namespace world
