#include "world/CarPark.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "world/CarParkBuild.h"
#include "world/CarParkTextures.h"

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
  carpark::Build b{engine, {}, {}};
  auto set = [&](Look l, std::shared_ptr<engine::Material> m) { b.materials[static_cast<size_t>(l)] = std::move(m); };
  set(Look::Floor, material("CarParkFloor", carpark::floorTexture(), 0.0f));
  set(Look::Ramp, material("CarParkRamp", carpark::rampTexture(), 0.0f));
  set(Look::Concrete, material("CarParkConcrete", carpark::wallTexture(), 0.0f));
  set(Look::Paint, material("CarParkPaint", nullptr, 0.0f));
  set(Look::Lamp, material("CarParkLamp", nullptr, 0.0f, 1.0f));
  set(Look::City, material("City", carpark::facadeTexture(), 0.0f));
  set(Look::Street, material("Street", carpark::rampTexture(), 0.0f));

  carpark::buildStructure(b);
  carpark::buildPaint(b);
  carpark::buildSurroundings(b);

  // One static renderer per look: the renderer merges them into a draw call each.
  const char* names[] = {"Floors", "Ramps", "Concrete", "Paint", "Lamps", "City", "Street"};
  for (size_t i = 0; i < b.meshes.size(); ++i) {
    if (b.meshes[i].vertices.empty()) continue;
    b.meshes[i].markChanged();
    auto& o = engine.createObject(std::string("CarPark_") + names[i]);
    o.addComponent<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(std::move(b.meshes[i])), b.materials[i])
        .setStatic(true);
  }
}

} // namespace world
