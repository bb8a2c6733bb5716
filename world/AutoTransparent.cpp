#include "world/AutoTransparent.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

engine::MeshRenderer* AutoTransparent::renderer() const { return gameObject().getComponent<engine::MeshRenderer>(); }

void AutoTransparent::BeTransparent() {
  m_Transparency = m_TargetTransparancy;
  if (m_OldShader) return; // already fading: the saved look must stay the object's own
  engine::MeshRenderer* r = renderer();
  if (!r || !r->sharedMaterial()) return;
  engine::Material& m = r->material();
  m_OldShader = m.shader();
  m_OldColor = m.color();
  m.setShader(engine::Shader::find("Transparent/Diffuse"));
}

void AutoTransparent::update() {
  engine::MeshRenderer* r = renderer();
  if (m_Transparency < 1.0f) {
    if (r && r->sharedMaterial() && m_OldShader) {
      engine::Material& m = r->material();
      glm::vec4 c = m.color();
      c.w = m_Transparency;
      m.setColor(c);
    }
  } else {
    if (r && r->sharedMaterial() && m_OldShader) {
      engine::Material& m = r->material();
      m.setShader(m_OldShader);
      m.setColor(m_OldColor);
    }
    gameObject().removeComponent(*this);
  }
  m_Transparency += (1.0f - m_TargetTransparancy) * engine().time().deltaTime() / m_FallOff;
}
