#pragma once
// The GLSL ES programs of the GL backend and their uniforms: the lit/unlit
// mesh program (and its cutting twin for cut-away views), the blob-shadow
// program and the overlay program.
#include "engine/render/RenderBackend.h"

#include <glm/glm.hpp>

namespace engine {

class Material;

class GlPrograms {
public:
  /// Compiles and links everything; false (logged) on failure. Counting
  /// programs output 1/255 per fragment instead of a colour (the overdraw bench).
  bool build(bool counting = false);
  bool counting() const { return m_counting; }
  void release();
  /// Per-frame uniforms: camera, sun, ambient, fog.
  void setFrame(const FrameSetup& frame);
  /// The mesh program useMesh takes from now on: the cutting one (on) or the plain one.
  void setCutting(bool on);
  /// The mesh program for one material; `model` is the draw's matrix, or null
  /// for an instanced draw whose matrices come per instance (attributes 4-7).
  void useMesh(const Material& material, const glm::mat4* model);
  void useShadow();
  void useOverlay();
  /// The sky program, with this frame's camera and colours set.
  void useSky();

private:
  struct MeshUniforms {
    int model = -1, instanced = -1, normalMatrix = -1, viewProj = -1, color = -1, lit = -1, gloss = -1, emission = -1;
    int sunDir = -1, sunColor = -1, skyAmbient = -1, groundAmbient = -1, fogColor = -1, fogRange = -1, eye = -1;
    int specular = -1, tex = -1, cut = -1;
  };
  struct MeshProgram {
    unsigned id = 0;
    MeshUniforms u;
  };
  MeshProgram m_plain, m_cutting;
  const MeshProgram* m_mesh = &m_plain; // the one useMesh takes
  unsigned m_shadow = 0, m_overlay = 0, m_sky = 0;
  int m_skyInvViewProj = -1, m_skyEye = -1, m_skyHorizon = -1, m_skyZenith = -1;
  int m_shadowViewProj = -1, m_overlayTex = -1;
  FrameSetup m_frame;
  unsigned m_current = 0;
  bool m_counting = false;
};

} // namespace engine
