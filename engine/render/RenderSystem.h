#pragma once
// The 3D renderer, plugged into the frame loop: in render() it draws the
// world as the active camera sees it. Opaque objects first (static ones
// merged into batches per material), then blob shadows, then transparent
// objects back to front. Without a GL context (headless) it draws nothing.
#include "engine/core/System.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderScale.h"
#include "engine/render/StaticBatches.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Light;
struct QualityPreset;
class Material;
class MeshRenderer;

/// One draw the frame will make, in order.
struct DrawItem {
  const MeshRenderer* renderer = nullptr; // null for a static batch
  int submesh = 0;
  const Material* material = nullptr;
  int batch = -1;        // index of the static batch, or -1
  float distance = 0.0f; // from the camera to the bounds' centre (metres)
  float nearest = 0.0f;  // from the camera to the bounds' nearest point (metres; 0 inside them)
  bool cut = false;      // reaches above the camera's cut height: drawn cut off there
  int rank = 0;          // opaque draws of a higher rank go after those of a lower (MeshRenderer::drawRank)
  int order = 0;         // where among the opaque draws: by rank, what a slab hides after the slabs
  Bounds bounds;         // in world space
  int instanceFirst = 0; // an instanced draw: its copies' matrices in the render system's list
  int instanceCount = 0; // copies in one instanced draw (0: an ordinary draw)
};

struct RenderStats {
  int drawCalls = 0;
  int opaqueItems = 0;
  int transparentItems = 0;
  int shadowBlobs = 0;
  int staticBatches = 0;
  long long triangles = 0;
  int culled = 0;
  int cutItems = 0; // draws cut off at the camera's cut height (those wholly above it are culled)
  double shadesPerPixel = 0.0; // fragments shaded per pixel, while counting them (setCountingShades)
  float renderScale = 1.0f;    // the world's resolution as a fraction of the screen's
  int pictures = 0;            // cameras drawn into pictures before the screen (Camera::targetTexture)
};

class RenderSystem : public System {
public:
  /// With no backend (or a null one) nothing is drawn, even when asked.
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
  ~RenderSystem() override;

  void render(Engine& engine) override;
  void objectDestroyed(Engine& engine, GameObject& object) override;

  /// The ordered draw list for a camera at this aspect: culled, opaque items
  /// (batches first) then transparent ones far to near. Pure CPU work.
  std::vector<DrawItem> buildDrawList(const Engine& engine, const Camera& camera, float aspect);
  /// Statistics of the last drawn frame.
  const RenderStats& stats() const { return m_stats; }
  /// Times the static batches were merged (they are not merged again for a fade).
  int batchMerges() const { return m_batches->merges(); }
  /// The 2D layer of this frame: filled in late steps, drawn after the world, then cleared.
  OverlayList& overlay() { return m_overlay; }
  /// True when frames go to a real GPU context.
  bool drawing() const;

  /// Drawing on demand: a frame that would look exactly like the last one
  /// drawn is not drawn (windowed play; off by default, so every frame is drawn).
  void setDrawOnDemand(bool on) { m_onDemand = on; }
  /// The last render() drew a frame, to be presented.
  bool drewLastFrame() const { return m_drewLastFrame; }
  /// The next frame is drawn even if it looks the same (an event, the window uncovered).
  void requestRedraw() { m_redraw = true; }
  /// Frames are stepped but not drawn while held: a page's console runs many
  /// frames inside one of the browser's, and only the state after them shows.
  /// Letting go draws the next frame.
  void setHeld(bool held) {
    m_held = held;
    if (!held) m_redraw = true;
  }

  /// Counting mode for the overdraw bench: frames show each pixel's count of
  /// shaded fragments instead of colour, and stats() gives their mean.
  void setCountingShades(bool on) {
    if (m_backend) m_backend->setCountingShades(on);
  }

  /// The 3D view's resolution: fix it here (the window layer may), or let it
  /// follow the frame times the frame loop reports. A quality level that names
  /// a scale overrides both.
  RenderScale& renderScale() { return m_renderScale; }
  /// The scale the next frame's world is drawn at.
  float currentRenderScale() const;

  /// A renderer for the current GL context (the window's), or null when no context.
  static std::unique_ptr<RenderBackend> makeGlBackend();

private:
  void groupInstances(std::vector<DrawItem>& opaque);
  void orderBehindSlabs(std::vector<DrawItem>& opaque, glm::vec3 eye);
  /// The world's draws in list order, the sky and the blob shadows among them; returns the triangles.
  long long drawWorld(const std::vector<DrawItem>& items, const std::vector<ShadowBlob>& blobs);
  /// Draws every live camera's picture (Camera::targetTexture); returns how many.
  int drawPictures(Engine& engine, const QualityPreset& q, const Light* light);
  std::uint64_t frameSignature(const FrameSetup& frame, const std::vector<DrawItem>& items, const StaticBatches& b,
                               const std::vector<ShadowBlob>& blobs, const OverlayList& overlay) const;

  std::unique_ptr<RenderBackend> m_backend;
  std::unique_ptr<StaticBatches> m_batches;
  std::vector<glm::mat4> m_instances; // the matrices of this frame's instanced draws
  std::vector<float> m_slabsBelow, m_slabsAbove; // this frame's slabs round the camera (heights)
  RenderStats m_stats;
  RenderScale m_renderScale;
  OverlayList m_overlay;
  bool m_onDemand = false;
  bool m_drewLastFrame = false;
  bool m_redraw = true;
  bool m_held = false;
  std::uint64_t m_lastSignature = 0;
};

} // namespace engine
