/*
 * Resolves shader names and colours into materials, falling back to "Standard" whenever a lookup
 * or argument gives no shader.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"

#include <algorithm>

namespace engine {
namespace {
const Shader* standard() { return Shader::find("Standard"); }
} // namespace

Material::Material(const Shader* shader, glm::vec4 color) : m_shader(shader ? shader : standard()), m_color(color) {}

std::shared_ptr<Material> Material::create(std::string_view shaderName, glm::vec4 color) {
  // Shader::find logs the unknown name; the material still draws, as "Standard".
  return std::make_shared<Material>(Shader::find(shaderName), color);
}

std::shared_ptr<Material> Material::create(std::string_view shaderName, int r, int g, int b, int a) {
  // Clamps before scaling to 0..1: 300 counts as 255 and gives 1.0, -5 gives 0.0.
  const auto c = [](int v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; };
  return create(shaderName, glm::vec4(c(r), c(g), c(b), c(a)));
}

void Material::setShader(const Shader* shader) {
  // transparent() and renderQueue() dereference m_shader unchecked, so a null must not replace it.
  if (shader) m_shader = shader;
}

bool Material::transparent() const { return m_shader->transparent(); }
int Material::renderQueue() const { return m_shader->renderQueue(); }

} // namespace engine
