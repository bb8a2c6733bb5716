/*
 * Draws a route by merging a thin box per leg and a sphere per later waypoint into one mesh, shown
 * by a separate object. That object is created on the first draw and reused, with its mesh
 * replaced each time. Showing always redraws, while hiding only deactivates the object.
 */
#include "world/RouteGizmo.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr float kLineWidth = 0.06f;
constexpr float kSphereRadius = 0.1f;
} // namespace

void RouteGizmo::DrawGizmo() {
  std::vector<glm::vec3> points;
  for (engine::Transform* t : transform().descendants())
    if (t->gameObject().activeInHierarchy()) points.push_back(t->position());
  engine::Mesh mesh;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const glm::vec3 a = points[i];
    const glm::vec3 b = points[i + 1];
    const glm::vec3 d = b - a;
    const float len = glm::length(d);
    // Coincident waypoints have no direction, and the pitch below would divide by zero.
    if (len <= 0.0f) continue;
    const float yaw = std::atan2(d.x, d.z);
    // Negated because a positive turn about x tips +z downwards: d = (0,3,4) gives about -37
    // degrees, raising the far end.
    const float pitch = -std::asin(d.y / len);
    glm::mat4 m = glm::translate(glm::mat4(1.0f), (a + b) * 0.5f);
    m = glm::rotate(m, yaw, glm::vec3(0, 1, 0));
    m = glm::rotate(m, pitch, glm::vec3(1, 0, 0));
    mesh.merge(engine::Mesh::box({kLineWidth, kLineWidth, len}), m);
  }
  for (size_t i = 1; i < points.size(); ++i)
    mesh.merge(engine::Mesh::sphere(kSphereRadius, 6, 10), glm::translate(glm::mat4(1.0f), points[i]));

  // A root object of its own, in world space: under the container it would count as a waypoint.
  if (!m_drawing) {
    m_drawing = &engine().createObject(gameObject().name() + " route");
    m_drawing->addComponent<engine::MeshRenderer>();
  }
  auto* r = m_drawing->getComponent<engine::MeshRenderer>();
  r->setMesh(std::make_shared<const engine::Mesh>(std::move(mesh)));
  r->setSharedMaterial(engine::Material::create("Unlit/Color", glm::vec4(1.0f)));
  // A redraw while hidden updates the mesh but leaves it invisible.
  m_drawing->setActive(m_shown);
}

void RouteGizmo::setShown(bool shown) {
  m_shown = shown;
  // Waypoints moved since the last draw are picked up here.
  if (shown)
    DrawGizmo();
  else if (m_drawing)
    m_drawing->setActive(false);
}

int RouteGizmo::showAll(engine::Engine& engine, bool shown) {
  int n = 0;
  for (engine::GameObject* o : engine.objects())
    if (auto* g = o->getComponent<RouteGizmo>()) {
      g->setShown(shown);
      ++n;
    }
  return n;
}
