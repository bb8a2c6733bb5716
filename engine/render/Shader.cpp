/*
 * Resolves shader names against a fixed table that is built on the first lookup. The pointers
 * handed out lead into that static table, so callers share them and never free them.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"

#include <array>
#include <set>

namespace engine {
namespace {

const std::array<Shader, 5>& stock() {
  static const std::array<Shader, 5> shaders{
      Shader("Standard", ShaderKind::Lit, false),           Shader("Diffuse", ShaderKind::Lit, false),
      Shader("Transparent/Diffuse", ShaderKind::Lit, true), Shader("Unlit/Color", ShaderKind::Unlit, false),
      Shader("Unlit/Transparent", ShaderKind::Unlit, true),
  };
  return shaders;
}

} // namespace

const Shader* Shader::find(std::string_view name) {
  for (const Shader& s : stock())
    if (s.name() == name) return &s;
  // One line per unknown name: a per-frame lookup must not flood the log.
  static std::set<std::string, std::less<>> reported;
  // The std::less<> comparator lets the set be searched with a string_view directly.
  if (reported.find(name) == reported.end()) {
    reported.emplace(name);
    logWarn("render: no shader named \"{}\"", name);
  }
  return nullptr;
}

} // namespace engine
