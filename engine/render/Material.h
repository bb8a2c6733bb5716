#pragma once
// A material: a shader (looked up by name), a colour with alpha and an
// optional texture. Renderers share materials; MeshRenderer::material()
// gives a renderer its own copy so a change affects only that object.
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Shader;
class Texture;

class Material {
public:
  /// Uses "Standard" when shader is null.
  explicit Material(const Shader* shader = nullptr, glm::vec4 color = glm::vec4(1.0f));

  /// A new shared material; an unknown shader name falls back to "Standard".
  static std::shared_ptr<Material> create(std::string_view shaderName, glm::vec4 color = glm::vec4(1.0f));
  /// Same, with the colour given as 8-bit r, g, b, a.
  static std::shared_ptr<Material> create(std::string_view shaderName, int r, int g, int b, int a = 255);

  const Shader* shader() const { return m_shader; }
  /// Null keeps the current shader.
  void setShader(const Shader* shader);
  glm::vec4 color() const { return m_color; }
  void setColor(glm::vec4 color) { m_color = color; }
  const std::shared_ptr<Texture>& texture() const { return m_texture; }
  void setTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
  /// How much the sun's highlight shows (0 matte .. 1 glossy paint).
  float glossiness() const { return m_glossiness; }
  void setGlossiness(float g) { m_glossiness = g; }
  /// Colour added regardless of light (lamps, markers), multiplied by the colour's rgb.
  float emission() const { return m_emission; }
  void setEmission(float e) { m_emission = e; }
  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }

  bool transparent() const;
  int renderQueue() const;

private:
  const Shader* m_shader;
  glm::vec4 m_color;
  std::shared_ptr<Texture> m_texture;
  float m_glossiness = 0.0f;
  float m_emission = 0.0f;
  std::string m_name;
};

} // namespace engine
