/*
 * Fading is held by repetition: BeTransparent drops the opacity to its target on each call, and
 * update writes that opacity into the materials' alpha, then raises it. The first call also saves
 * shaders and colours. Once calls stop, the opacity climbs to 1, where update restores the saved
 * or shared look and removes the component.
 */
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
  const engine::Shader* see = engine::Shader::find("Transparent/Diffuse");
  m_hadOwnMaterials = r->hasOwnMaterials();
  m_saved.clear();
  for (engine::Material* m : r->materials()) {
    if (!m) continue;
    m_saved.push_back({m->shader(), m->color()});
    m->setShader(see);
  }
  m_OldShader = m_saved.front().shader;
  m_OldColor = m_saved.front().color;
}

void AutoTransparent::update() {
  engine::MeshRenderer* r = renderer();
  const bool faded = r && r->sharedMaterial() && m_OldShader;
  if (m_Transparency < 1.0f) {
    if (faded)
      for (engine::Material* m : r->materials()) {
        if (!m) continue;
        glm::vec4 c = m->color();
        c.w = m_Transparency;
        m->setColor(c);
      }
  } else {
    if (faded && !m_hadOwnMaterials) {
      // Back to the look it shares (a parked car rejoins its batch as it was).
      r->restoreSharedMaterials();
    } else if (faded) {
      // Counts only non-null materials, as the saving loop did, so each gets its own entry back.
      size_t i = 0;
      for (engine::Material* m : r->materials()) {
        if (!m || i >= m_saved.size()) continue;
        m->setShader(m_saved[i].shader);
        m->setColor(m_saved[i].color);
        ++i;
      }
    }
    gameObject().removeComponent(*this);
  }
  // Stepped after the alpha is written. With a 0.02 s frame it adds 0.7 * 0.02 / 0.1 = 0.14, so
  // 0.3 reaches 1 in about five frames.
  m_Transparency += (1.0f - m_TargetTransparancy) * engine().time().deltaTime() / m_FallOff;
}
