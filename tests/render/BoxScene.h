// The small scene the GL renderer tests draw: a camera looking down at a red
// box on a grey ground under a sun, the sky behind.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

namespace engine::scenes {

// Returns the box's renderer, for tests that change how it is drawn.
inline MeshRenderer& buildBoxScene(Engine& e) {
  auto& cam = e.createObject("Main Camera");
  cam.transform().setPosition({0, 2, -6});
  cam.transform().lookAt({0, 0.5f, 0});
  cam.addComponent<Camera>().clearColor = {0.6f, 0.75f, 0.9f, 1.0f};
  auto& sun = e.createObject("Sun");
  sun.transform().setEulerAngles({50, -30, 0});
  sun.addComponent<Light>();
  e.createObject("Ground")
      .addComponent<MeshRenderer>(std::make_shared<const Mesh>(Mesh::plane(40, 40)),
                                  Material::create("Standard", glm::vec4(0.35f, 0.35f, 0.37f, 1.0f)))
      .setStatic(true);
  auto& box = e.createObject("Box");
  box.transform().setPosition({0, 0.5f, 0});
  return box.addComponent<MeshRenderer>(std::make_shared<const Mesh>(Mesh::bevelledBox({1.5f, 1, 1.5f}, 0.08f)),
                                        Material::create("Standard", glm::vec4(0.9f, 0.1f, 0.1f, 1.0f)));
}

} // namespace engine::scenes
