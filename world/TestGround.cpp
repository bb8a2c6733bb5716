#include "world/TestGround.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "world/CourseProps.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace world {
namespace {

using engine::Mesh;

struct Palette {
  std::shared_ptr<engine::Material> asphalt, concrete, deck, white, yellow, orange, stripe, kerb;
};

Palette makePalette() {
  auto mat = [](glm::vec4 c, float gloss = 0.05f, const char* shader = "Standard") {
    auto m = engine::Material::create(shader, c);
    m->setGlossiness(gloss);
    return m;
  };
  Palette p;
  p.asphalt = mat({0.24f, 0.25f, 0.27f, 1.0f});
  p.concrete = mat({0.66f, 0.65f, 0.62f, 1.0f});
  p.deck = mat({0.50f, 0.50f, 0.49f, 1.0f});
  p.white = mat({0.95f, 0.95f, 0.92f, 1.0f});
  p.yellow = mat({0.98f, 0.80f, 0.12f, 1.0f});
  p.orange = mat({1.0f, 0.42f, 0.05f, 1.0f}, 0.3f);
  p.stripe = mat({1.0f, 1.0f, 1.0f, 1.0f}, 0.2f); // vertex colours give the stripes
  p.kerb = mat({0.80f, 0.78f, 0.74f, 1.0f});
  return p;
}

engine::GameObject& scenery(engine::Engine& e, const std::string& name, Mesh mesh,
                            const std::shared_ptr<engine::Material>& material, glm::vec3 position, float yaw = 0.0f) {
  auto& o = e.createObject(name);
  o.transform().setPosition(position);
  o.transform().setEulerAngles({0.0f, yaw, 0.0f});
  auto& r = o.addComponent<engine::MeshRenderer>(std::make_shared<const Mesh>(std::move(mesh)), material);
  r.setStatic(true);
  return o;
}

engine::GameObject& solidBox(engine::Engine& e, const std::string& name, glm::vec3 size, glm::vec3 center,
                             const std::shared_ptr<engine::Material>& material, float yaw = 0.0f) {
  auto& o = scenery(e, name, Mesh::bevelledBox(size, 0.04f), material, center, yaw);
  o.addComponent<engine::BoxCollider>(size);
  return o;
}

// Surfaces cars drive on keep their collider on a child without a renderer, so
// the see-through ray of a camera looking down never fades the floor away.
engine::GameObject& surfaceCollider(engine::GameObject& surface) {
  return surface.engine().createObject(surface.name() + "Collider", &surface.transform());
}

// Painted lines are thin strips a few millimetres above the surface they sit on.
void paint(Mesh& lines, glm::vec3 center, glm::vec2 size) {
  lines.merge(Mesh::plane(size.x, size.y), glm::translate(glm::mat4(1.0f), center));
}

void floorAndLines(engine::Engine& e, const Palette& p) {
  auto& floor = scenery(e, "Ground", Mesh::box({72.0f, 1.0f, 72.0f}), p.asphalt, {0.0f, -0.5f, 0.0f});
  surfaceCollider(floor).addComponent<engine::BoxCollider>(glm::vec3(72.0f, 1.0f, 72.0f));

  Mesh white;
  Mesh yellow;
  const float y = 0.006f;
  // Two rows of bays in the middle of the ground.
  for (int i = 0; i <= 6; ++i) {
    const float x = -14.0f + 3.0f * static_cast<float>(i);
    paint(white, {x, y, -9.5f}, {0.12f, 5.0f});
    paint(white, {x, y, 9.5f}, {0.12f, 5.0f});
  }
  paint(white, {-5.0f, y, -12.0f}, {18.0f, 0.12f});
  paint(white, {-5.0f, y, 12.0f}, {18.0f, 0.12f});
  // Dashed centre line of the loop road and its edge lines.
  for (float t = -24.0f; t < 24.0f; t += 4.0f) {
    for (float side : {-26.0f, 26.0f}) {
      paint(yellow, {side, y, t + 1.0f}, {0.15f, 2.0f});
      paint(yellow, {t + 1.0f, y, side}, {2.0f, 0.15f});
    }
  }
  for (float side : {-1.0f, 1.0f}) {
    paint(white, {side * 22.5f, y, 0.0f}, {0.15f, 45.0f});
    paint(white, {0.0f, y, side * 22.5f}, {45.0f, 0.15f});
    paint(white, {side * 30.0f, y, 0.0f}, {0.15f, 60.0f});
    paint(white, {0.0f, y, side * 30.0f}, {60.0f, 0.15f});
  }
  // Zebra stripes where the crossing street meets the player's lane.
  for (int i = 0; i < 6; ++i) paint(white, {-10.5f + static_cast<float>(i), y, 4.0f}, {0.5f, 3.0f});
  scenery(e, "Lines", std::move(white), p.white, {0, 0, 0});
  scenery(e, "LaneLines", std::move(yellow), p.yellow, {0, 0, 0});
}

void walls(engine::Engine& e, const Palette& p) {
  const float h = 2.4f;
  solidBox(e, "Wall_N", {72.0f, h, 1.0f}, {0.0f, h / 2, 35.5f}, p.concrete);
  solidBox(e, "Wall_S", {72.0f, h, 1.0f}, {0.0f, h / 2, -35.5f}, p.concrete);
  solidBox(e, "Wall_E", {1.0f, h, 70.0f}, {35.5f, h / 2, 0.0f}, p.concrete);
  solidBox(e, "Wall_W", {1.0f, h, 70.0f}, {-35.5f, h / 2, 0.0f}, p.concrete);
}

// Lamp posts along the outer edge of the loop road.
void lamps(engine::Engine& e, const Palette& p) {
  Mesh post;
  post.merge(Mesh::cylinder(0.09f, 5.0f, 10, {0.35f, 0.36f, 0.38f, 1.0f}),
             glm::translate(glm::mat4(1.0f), {0, 2.5f, 0}));
  post.merge(Mesh::box({0.16f, 0.12f, 1.1f}, {0.35f, 0.36f, 0.38f, 1.0f}),
             glm::translate(glm::mat4(1.0f), {0, 5.0f, 0.5f}));
  post.merge(Mesh::box({0.3f, 0.08f, 0.5f}, {1.0f, 0.95f, 0.8f, 1.0f}),
             glm::translate(glm::mat4(1.0f), {0, 4.92f, 0.9f}));
  const auto mesh = std::make_shared<const Mesh>(std::move(post));
  int n = 0;
  for (float t = -24.0f; t <= 24.0f; t += 16.0f) {
    const glm::vec4 spots[4] = {
        {t, 0, 32.5f, 180.0f}, {t, 0, -32.5f, 0.0f}, {32.5f, 0, t, 270.0f}, {-32.5f, 0, t, 90.0f}};
    for (const auto& s : spots) {
      auto& o = e.createObject("Lamp" + std::to_string(n++));
      o.transform().setPosition(glm::vec3(s));
      o.transform().setEulerAngles({0, s.w, 0});
      o.addComponent<engine::MeshRenderer>(mesh, p.stripe).setStatic(true);
      o.addComponent<engine::CylinderCollider>(0.12f, 5.0f).setCenter({0, 2.5f, 0});
    }
  }
}

// Blocks of the city round the car park: scenery only, beyond the walls.
void city(engine::Engine& e) {
  const glm::vec4 tones[] = {{0.78f, 0.74f, 0.68f, 1},
                             {0.62f, 0.66f, 0.72f, 1},
                             {0.85f, 0.80f, 0.70f, 1},
                             {0.56f, 0.58f, 0.60f, 1},
                             {0.72f, 0.62f, 0.55f, 1}};
  Mesh blocks;
  int k = 0;
  for (int side = 0; side < 4; ++side)
    for (int i = -3; i <= 3; ++i) {
      const float along = static_cast<float>(i) * 16.0f + static_cast<float>((k * 7) % 5);
      const float out = 52.0f + static_cast<float>((k * 3) % 4) * 3.0f;
      const float height = 8.0f + static_cast<float>((k * 11) % 7) * 4.0f;
      const glm::vec3 size{12.0f, height, 10.0f + static_cast<float>(k % 3) * 3.0f};
      glm::vec3 at = side == 0   ? glm::vec3(along, height / 2, out)
                     : side == 1 ? glm::vec3(along, height / 2, -out)
                     : side == 2 ? glm::vec3(out, height / 2, along)
                                 : glm::vec3(-out, height / 2, along);
      const float yaw = side < 2 ? 0.0f : 90.0f;
      glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(yaw), glm::vec3(0, 1, 0));
      blocks.merge(Mesh::box(size, tones[k % 5]), m);
      // A darker band of windows on every floor facing the car park.
      for (float y = 2.5f; y < height - 1.0f; y += 3.0f)
        blocks.merge(Mesh::box({size.x * 0.86f, 1.1f, size.z + 0.08f}, {0.25f, 0.3f, 0.38f, 1}),
                     glm::translate(m, {0, y - height / 2, 0}));
      ++k;
    }
  auto mat = engine::Material::create("Standard", glm::vec4(1.0f));
  scenery(e, "City", std::move(blocks), mat, {0, 0, 0});
  // The street beyond the wall.
  scenery(e, "Street", Mesh::box({200.0f, 0.2f, 200.0f}),
          engine::Material::create("Standard", glm::vec4(0.42f, 0.42f, 0.4f, 1.0f)), {0, -0.15f, 0});
}

// A ramp rising 2 m over 12 m (about 9.5 degrees) southward onto a deck with a railing.
void rampAndDeck(engine::Engine& e, const Palette& p) {
  const float rise = 2.0f;
  const glm::vec3 rampSize{6.0f, rise, 12.0f};
  // The wedge is high at -z: it climbs from z = 0 to the deck's edge at z = -12.
  Mesh wedge = Mesh::wedge(rampSize);
  auto& ramp = scenery(e, "Ramp", wedge, p.deck, {13.0f, rise / 2, -6.0f});
  std::vector<glm::vec3> vertices;
  for (const auto& v : wedge.vertices) vertices.push_back(v.position);
  surfaceCollider(ramp).addComponent<engine::MeshCollider>(std::move(vertices), wedge.indices);

  // Side walls along the ramp, a hand high above its surface, so a wheel cannot drop off the edge.
  for (float x : {9.85f, 16.15f}) {
    Mesh side = Mesh::wedge({0.3f, rise + 0.35f, rampSize.z});
    std::vector<glm::vec3> sv;
    for (const auto& v : side.vertices) sv.push_back(v.position);
    auto& wall = scenery(e, "RampSide", side, p.kerb, {x, (rise + 0.35f) / 2, -6.0f});
    wall.addComponent<engine::MeshCollider>(std::move(sv), side.indices);
  }

  const glm::vec3 deckSize{16.0f, rise, 10.0f};
  const glm::vec3 deckCenter{12.0f, rise / 2, -17.0f};
  solidBox(e, "Deck", deckSize, deckCenter, p.deck);
  Mesh marks;
  for (int i = 0; i <= 5; ++i)
    paint(marks, {5.0f + 3.0f * static_cast<float>(i), rise + 0.006f, -19.0f}, {0.12f, 5.0f});
  paint(marks, {12.5f, rise + 0.006f, -16.5f}, {15.0f, 0.12f});
  scenery(e, "DeckLines", std::move(marks), p.white, {0, 0, 0});
  // Yellow and black bands on the deck's face either side of the ramp, so its edge reads from afar.
  Mesh bands;
  const float face = deckCenter.z + deckSize.z / 2 + 0.01f;
  for (float x0 : {deckCenter.x - deckSize.x / 2, 16.0f}) {
    const float x1 = x0 < 10.0f ? 10.0f : deckCenter.x + deckSize.x / 2;
    int k = 0;
    for (float x = x0; x < x1 - 0.01f; x += 0.5f, ++k)
      bands.merge(
          Mesh::box({0.5f, 0.35f, 0.02f}, k % 2 ? glm::vec4(0.1f, 0.1f, 0.1f, 1) : glm::vec4(1.0f, 0.8f, 0.1f, 1)),
          glm::translate(glm::mat4(1.0f), {x + 0.25f, rise - 0.25f, face}));
  }
  scenery(e, "DeckBands", std::move(bands), p.stripe, {0, 0, 0});

  // Railings round the deck, open where the ramp arrives.
  const float top = rise + 0.45f;
  const float north = deckCenter.z + deckSize.z / 2 - 0.15f;
  solidBox(e, "Rail_S", {deckSize.x, 0.9f, 0.3f}, {deckCenter.x, top, deckCenter.z - deckSize.z / 2 + 0.15f}, p.kerb);
  solidBox(e, "Rail_W", {0.3f, 0.9f, deckSize.z}, {deckCenter.x - deckSize.x / 2 + 0.15f, top, deckCenter.z}, p.kerb);
  solidBox(e, "Rail_E", {0.3f, 0.9f, deckSize.z}, {deckCenter.x + deckSize.x / 2 - 0.15f, top, deckCenter.z}, p.kerb);
  solidBox(e, "Rail_NW", {6.0f, 0.9f, 0.3f}, {7.0f, top, north}, p.kerb);
  solidBox(e, "Rail_NE", {4.0f, 0.9f, 0.3f}, {18.0f, top, north}, p.kerb);
}

void obstacles(engine::Engine& e, const Palette& p) {
  // A slalom of cones west of the bays and a few loose ones near the ramp.
  const glm::vec3 cones[] = {{-19.0f, 0, -6.0f}, {-19.0f, 0, 0.0f}, {-19.0f, 0, 6.0f},  {-19.0f, 0, 12.0f},
                             {8.5f, 0, 0.5f},    {17.5f, 0, 0.5f},  {-1.0f, 0, -18.0f}, {1.0f, 0, -18.0f}};
  for (size_t i = 0; i < std::size(cones); ++i) {
    auto& c = scenery(e, "Cone" + std::to_string(i), coneMesh(), p.stripe, cones[i]);
    c.setTag("Obstacle");
    c.addComponent<engine::CylinderCollider>(0.22f, 0.8f).setCenter({0, 0.4f, 0});
  }
  struct Barrier {
    glm::vec3 at;
    float yaw;
  };
  const Barrier barriers[] = {{{-3.0f, 0, 17.0f}, 0.0f}, {{21.5f, 0, 10.0f}, 90.0f}, {{-12.0f, 0, -20.0f}, 0.0f}};
  for (size_t i = 0; i < std::size(barriers); ++i) {
    auto& b = scenery(e, "Barrier" + std::to_string(i), barrierMesh(2.4f), p.stripe, barriers[i].at, barriers[i].yaw);
    b.setTag("Obstacle");
    b.addComponent<engine::BoxCollider>(glm::vec3(2.4f, 1.0f, 0.3f)).setCenter({0, 0.5f, 0});
  }
}

engine::Transform* route(engine::Engine& e, const std::string& name, const std::vector<glm::vec3>& points) {
  auto& group = e.createObject(name);
  for (size_t i = 0; i < points.size(); ++i) {
    auto& wp = e.createObject(name + "_" + std::to_string(i), &group.transform());
    wp.transform().setPosition(points[i]);
  }
  return &group.transform();
}

} // namespace

TestGroundLayout buildTestGround(engine::Engine& engine) {
  TestGroundLayout layout;
  const Palette p = makePalette();
  floorAndLines(engine, p);
  walls(engine, p);
  lamps(engine, p);
  city(engine);
  rampAndDeck(engine, p);
  obstacles(engine, p);
  // Clockwise round the ground (right turns), corners cut so the cars turn smoothly.
  const float r = 26.0f;
  const float c = 21.0f;
  layout.loopRoute = route(engine, "TrafficRoute",
                           {{-r, 0, 0},
                            {-r, 0, c},
                            {-c, 0, r},
                            {0, 0, r},
                            {c, 0, r},
                            {r, 0, c},
                            {r, 0, 0},
                            {r, 0, -c},
                            {c, 0, -r},
                            {0, 0, -r},
                            {-c, 0, -r},
                            {-r, 0, -c}});
  // The crossing street: west along z = 4, past the player's lane, then north.
  layout.crossingRoute =
      route(engine, "CrossingRoute",
            {{14.0f, 0, 4.0f}, {0.0f, 0, 4.0f}, {-12.0f, 0, 4.0f}, {-15.5f, 0, 6.0f}, {-16.0f, 0, 20.0f}});
  return layout;
}

} // namespace world
