#pragma once
// What the render system hands to the GPU side. The GL backend draws; the
// null backend (headless) ignores everything.
#include "engine/render/Mesh.h"
#include "engine/render/Overlay.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Material;
class Texture;

/// Everything a frame needs that does not change per draw.
struct FrameSetup {
  int width = 1, height = 1; // drawable pixels
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec3 sunDirection{0.0f, -1.0f, 0.0f}; // direction the light travels
  glm::vec3 sunColor{1.0f};
  glm::vec3 ambientSky{0.5f};
  glm::vec3 ambientGround{0.3f};
  glm::vec3 fogColor{0.7f};
  float fogStart = 1e6f, fogEnd = 2e6f; // no fog when start >= 1e6
  bool specular = true;
  /// Background sky gradient from clearColor (horizon) up to skyZenith; off when sky is false.
  bool sky = false;
  glm::vec3 skyZenith{0.3f, 0.5f, 0.8f};
  /// The camera's cut height: nothing above it is drawn (infinite: no cut).
  float cutHeight = std::numeric_limits<float>::infinity();
  /// The world's resolution as a fraction of width x height (the overlay is drawn at full size).
  float renderScale = 1.0f;
  /// Multisampling of the world (0: none). A window that has its own draws the world into
  /// itself with that; one without draws it into a multisampled picture, so the full-screen
  /// passes after it (the interface, the scaled world's stretch) pay for one sample a pixel.
  int samples = 0;
};

/// A blob shadow: a soft ellipse on the ground plane at height y.
struct ShadowBlob {
  glm::vec3 center{0.0f};
  glm::vec2 halfSize{1.0f};   // along the object's right and forward (metres)
  glm::vec2 axis{1.0f, 0.0f}; // the object's right direction, in XZ
  float strength = 0.5f;
};

class RenderBackend {
public:
  virtual ~RenderBackend() = default;
  virtual bool drawing() const = 0;
  virtual void beginFrame(const FrameSetup&) {}
  /// Draws one submesh. The GPU copy of a mesh is keyed on its revision,
  /// which is unique per content, so a changed or new mesh is uploaded again.
  virtual void draw(const Mesh&, const SubMesh&, const Material&, const glm::mat4& /*model*/) {}
  /// Draws `count` copies of one submesh in one call, copy i placed by models[i]
  /// (rigid placements). A backend without instancing draws them one by one.
  virtual void drawInstanced(const Mesh& mesh, const SubMesh& submesh, const Material& material,
                             const glm::mat4* models, int count) {
    for (int i = 0; i < count; ++i) draw(mesh, submesh, material, models[i]);
  }
  /// The sky gradient (FrameSetup::sky) where the opaque world drawn so far left the screen empty.
  virtual void drawSky() {}
  /// The draws that follow reach above the frame's cut height (on) or lie wholly below it (off).
  virtual void setCutting(bool /*on*/) {}
  virtual void drawShadows(const std::vector<ShadowBlob>&) {}
  /// Draws the 2D layer over everything, in list order, with alpha blending.
  virtual void drawOverlay(const OverlayList&) {}
  virtual void endFrame() {}
  /// A camera's picture (Camera::targetTexture), drawn before the frame: the draws between
  /// beginTarget and endTarget go into `target` at its own size (frame.width x height).
  virtual void beginTarget(const FrameSetup& /*frame*/, Texture& /*target*/) {}
  virtual void endTarget() {}
  /// Draw calls issued since beginFrame.
  virtual int drawCalls() const { return 0; }
  /// Counting mode (the overdraw bench): every fragment shaded adds one to its
  /// pixel instead of drawing its colour; the geometry, order and depth test
  /// stay as they are. Slow (the frame is read back): never in play.
  virtual void setCountingShades(bool /*on*/) {}
  /// Fragments shaded per pixel in the last frame drawn while counting; 0 otherwise.
  virtual double shadesPerPixel() const { return 0.0; }
};

class NullRenderBackend : public RenderBackend {
public:
  bool drawing() const override { return false; }
};

} // namespace engine
