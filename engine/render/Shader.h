#pragma once
// Shaders are looked up by name, as game code asks for them ("Standard",
// "Transparent/Diffuse"). A shader here is a description of how a material is
// drawn; the GL programs behind it belong to the renderer.
#include <string>
#include <string_view>

namespace engine {

enum class ShaderKind {
  Lit,   // diffuse under the sun and ambient light, fogged
  Unlit, // material colour as is (glowing markers), fogged
};

class Shader {
public:
  const std::string& name() const { return m_name; }
  ShaderKind kind() const { return m_kind; }
  /// Blended with what is behind it, drawn after opaque objects, back to front.
  bool transparent() const { return m_transparent; }
  /// Draw order: opaque 2000, transparent 3000.
  int renderQueue() const { return m_transparent ? 3000 : 2000; }

  /// The stock shader of that name, or null (logged once per unknown name).
  /// Stock shaders: "Standard", "Diffuse" (= Standard), "Transparent/Diffuse",
  /// "Unlit/Color", "Unlit/Transparent".
  static const Shader* find(std::string_view name);

  Shader(std::string name, ShaderKind kind, bool transparent)
      : m_name(std::move(name)), m_kind(kind), m_transparent(transparent) {}

private:
  std::string m_name;
  ShaderKind m_kind;
  bool m_transparent;
};

} // namespace engine
