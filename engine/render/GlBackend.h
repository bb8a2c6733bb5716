#pragma once
// The OpenGL ES 3.0 renderer behind RenderSystem: lit and unlit programs,
// meshes drawn from GlMeshCache, the scaled world from GlSceneTarget, blob shadows and the 2D
// overlay batched by texture. Needs a current context (the window's).
#include "engine/render/RenderBackend.h"

#include <memory>

namespace engine {

class GlBackend : public RenderBackend {
public:
  GlBackend();
  ~GlBackend() override;
  /// False when the programs did not compile (logged); nothing is drawn then.
  bool drawing() const override;
  void beginFrame(const FrameSetup& frame) override;
  void draw(const Mesh& mesh, const SubMesh& submesh, const Material& material, const glm::mat4& model) override;
  void drawInstanced(const Mesh& mesh, const SubMesh& submesh, const Material& material, const glm::mat4* models,
                     int count) override;
  void setCutting(bool on) override;
  void drawSky() override;
  void drawShadows(const std::vector<ShadowBlob>& blobs) override;
  void drawOverlay(const OverlayList& overlay) override;
  void endFrame() override;
  void beginTarget(const FrameSetup& frame, Texture& target) override;
  void endTarget() override;
  int drawCalls() const override;
  void setCountingShades(bool on) override;
  double shadesPerPixel() const override;

private:
  bool prepareDraw(const Mesh& mesh, const SubMesh& submesh, const Material& material, const glm::mat4* model);
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

} // namespace engine
