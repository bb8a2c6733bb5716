#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// The six planes of a view-projection matrix (pointing inwards).
struct Frustum {
  std::array<glm::vec4, 6> planes;
  explicit Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  }
  bool outside(const Bounds& b) const {
    const glm::vec3 c = b.center(), e = b.size() * 0.5f;
    for (const glm::vec4& p : planes) {
      const float r = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return true;
    }
    return false;
  }
};

// From a point to the nearest point of a box; 0 inside it.
float nearestDistance(const Bounds& b, glm::vec3 p) {
  return glm::length(glm::max(glm::max(b.min - p, p - b.max), glm::vec3(0.0f)));
}

bool sameEngine(const MeshRenderer& r, const Engine& engine) { return &r.gameObject().engine() == &engine; }

// The quality level shortens how far a camera sees.
float drawDistance(const Camera& camera) {
  return std::max(std::max(1e-3f, camera.nearClip) * 1.01f, camera.farClip * QualitySettings::current().drawDistance);
}

glm::mat4 projection(const Camera& camera, float aspect) {
  const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
  return glm::perspectiveLH_NO(glm::radians(fov), std::max(1e-3f, aspect), std::max(1e-3f, camera.nearClip),
                               drawDistance(camera));
}

// A soft blob on the highest static surface below each shadow caster.
// None on ground above the cut height, which is not drawn.
std::vector<ShadowBlob> shadowBlobs(const Engine& engine, const std::vector<Bounds>& ground, glm::vec3 sun,
                                    float strength, float cut) {
  // Blobs lean a little away from the sun, so they peek out on the shaded side.
  const float sunDown = std::max(0.35f, -sun.y);
  const glm::vec2 lean = glm::vec2(sun.x, sun.z) / sunDown;
  std::vector<ShadowBlob> blobs;
  for (const MeshRenderer* r : MeshRenderer::all()) {
    if (!r->castShadows() || !sameEngine(*r, engine) || !r->visible()) continue;
    const Bounds wb = r->worldBounds();
    const glm::vec3 c = wb.center();
    float groundY = 0.0f;
    bool found = false;
    for (const Bounds& g : ground) {
      if (c.x < g.min.x || c.x > g.max.x || c.z < g.min.z || c.z > g.max.z) continue;
      if (g.max.y > wb.min.y + 0.05f) continue; // above the caster's underside: not what it stands on
      if (!found || g.max.y > groundY) groundY = g.max.y;
      found = true;
    }
    if (!found) groundY = std::min(0.0f, wb.min.y);
    const float height = std::max(0.0f, wb.min.y - groundY);
    if (height > 3.0f || groundY >= cut) continue; // flying high, or over the cut: no blob
    const Transform& t = r->transform();
    const Bounds local = r->mesh()->bounds();
    const glm::vec3 scale = t.lossyScale();
    ShadowBlob blob;
    const glm::vec2 shift = lean * std::min(0.6f, 0.25f * (wb.max.y - groundY));
    blob.center = {c.x + shift.x, groundY + 0.015f, c.z + shift.y};
    blob.halfSize = glm::vec2(std::abs(local.size().x * scale.x) * 0.75f, std::abs(local.size().z * scale.z) * 0.7f);
    const glm::vec3 right = t.right();
    const glm::vec2 axis(right.x, right.z);
    blob.axis = glm::length(axis) > 1e-4f ? glm::normalize(axis) : glm::vec2(1.0f, 0.0f);
    // Fainter the higher the object is off the ground.
    blob.strength = strength * std::clamp(1.0f - height / 3.0f, 0.0f, 1.0f);
    blobs.push_back(blob);
  }
  return blobs;
}

} // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : m_backend(std::move(backend)), m_batches(std::make_unique<StaticBatches>()) {}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::drawing() const { return m_backend && m_backend->drawing(); }

float RenderSystem::currentRenderScale() const {
  const float fixed = QualitySettings::current().renderScale;
  return fixed > 0.0f ? fixed : m_renderScale.scale();
}

std::vector<DrawItem> RenderSystem::buildDrawList(const Engine& engine, const Camera& camera, float aspect) {
  m_batches->update(engine);
  m_instances.clear();
  const glm::mat4 view = camera.viewMatrix();
  const Frustum frustum(projection(camera, aspect) * view);
  const glm::vec3 eye = camera.transform().position();
  // A cut-away view leaves out what lies wholly above the cut and cuts what reaches over it.
  const float cut = camera.cutHeight;
  const auto aboveCut = [cut](const Bounds& b) { return b.min.y >= cut; };
  const auto acrossCut = [cut](const Bounds& b) { return b.max.y > cut; };

  std::vector<DrawItem> opaque, transparent;
  int culled = 0;
  const StaticBatches& b = *m_batches;
  for (size_t i = 0; i < b.list().size(); ++i) {
    const auto& batch = b.list()[i];
    if (batch.runs.empty()) continue;
    if (frustum.outside(batch.bounds) || aboveCut(batch.bounds)) {
      ++culled;
      continue;
    }
    DrawItem item;
    item.material = batch.material.get();
    item.batch = static_cast<int>(i);
    item.distance = glm::length(batch.bounds.center() - eye);
    item.nearest = nearestDistance(batch.bounds, eye);
    item.cut = acrossCut(batch.bounds);
    item.rank = batch.rank;
    item.bounds = batch.bounds;
    (item.material->transparent() ? transparent : opaque).push_back(item);
  }
  size_t nextMember = 0; // batch members are a subsequence of all(), in the same order
  for (const MeshRenderer* r : MeshRenderer::all()) {
    if (b.drawnInBatch(*r, nextMember)) continue;
    if (!sameEngine(*r, engine) || !r->visible()) continue;
    const Bounds wb = r->worldBounds();
    if (frustum.outside(wb) || aboveCut(wb)) {
      ++culled;
      continue;
    }
    const float distance = glm::length(wb.center() - eye);
    const float nearest = nearestDistance(wb, eye);
    const auto& mats = r->sharedMaterials();
    for (int s = 0; s < r->mesh()->submeshCount(); ++s) {
      const Material* m = mats.empty() ? nullptr : mats[std::min(static_cast<size_t>(s), mats.size() - 1)].get();
      if (!m) continue; // nothing assigned: nothing to draw with
      DrawItem item;
      item.renderer = r;
      item.submesh = s;
      item.material = m;
      item.distance = distance;
      item.nearest = nearest;
      item.cut = r->cutByView() && acrossCut(wb);
      item.rank = r->drawRank();
      item.bounds = wb;
      (m->transparent() ? transparent : opaque).push_back(item);
    }
  }
  orderBehindSlabs(opaque, eye);
  groupInstances(opaque);
  // Opaque: near to far, batches among the rest, so the depth test saves shading behind what is
  // drawn first. Near is the bounds' nearest point, not their centre: a floor's pillars, a wall
  // round the building or the city beyond it are big, and their centres say nothing of what
  // hides what.
  // Surfaces behind what stands on them (floors, ceilings), then the backdrop (the city), go last.
  std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& x, const DrawItem& y) {
    return x.order != y.order ? x.order < y.order : x.nearest < y.nearest;
  });
  // Transparent: far to near, so each blends over what is behind it.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const DrawItem& x, const DrawItem& y) { return x.distance > y.distance; });
  m_stats.culled = culled;
  m_stats.opaqueItems = static_cast<int>(opaque.size());
  m_stats.transparentItems = static_cast<int>(transparent.size());
  m_stats.staticBatches = static_cast<int>(b.list().size());
  opaque.insert(opaque.end(), transparent.begin(), transparent.end());
  m_stats.cutItems =
      static_cast<int>(std::count_if(opaque.begin(), opaque.end(), [](const DrawItem& i) { return i.cut; }));
  return opaque;
}

void RenderSystem::orderBehindSlabs(std::vector<DrawItem>& opaque, glm::vec3 eye) {
  // A slab (rank 1: a floor, a ceiling) the camera stands over or under hides what lies wholly
  // beyond it, the storeys below a floor or above a ceiling: drawn after the slabs, that fails the
  // depth test instead of being shaded and then covered. Order only: nothing is left out.
  constexpr float kMargin = 0.05f;
  m_slabsBelow.clear();
  m_slabsAbove.clear();
  for (const DrawItem& i : opaque) {
    const Bounds& s = i.bounds;
    if (i.rank != 1 || eye.x < s.min.x || eye.x > s.max.x || eye.z < s.min.z || eye.z > s.max.z) continue;
    if (s.max.y < eye.y) m_slabsBelow.push_back(s.max.y);
    if (s.min.y > eye.y) m_slabsAbove.push_back(s.min.y);
  }
  for (DrawItem& i : opaque) {
    i.order = i.rank * 2;
    if (i.rank != 0) continue;
    for (const float top : m_slabsBelow)
      if (i.bounds.max.y <= top + kMargin) i.order = 3;
    for (const float underside : m_slabsAbove)
      if (i.bounds.min.y >= underside - kMargin) i.order = 3;
  }
}

void RenderSystem::groupInstances(std::vector<DrawItem>& opaque) {
  // Opaque draws of one submesh of one mesh with one shared material (every wheel
  // of a car look, say) become one instanced draw, placed where its nearest copy is.
  const auto same = [](const DrawItem& x, const DrawItem& y) {
    return x.renderer && y.renderer && x.renderer->mesh() == y.renderer->mesh() && x.submesh == y.submesh &&
           x.material == y.material && x.cut == y.cut && x.order == y.order;
  };
  size_t kept = 0;
  for (size_t i = 0; i < opaque.size(); ++i) {
    DrawItem& head = opaque[i];
    if (!head.renderer || head.instanceCount < 0) {
      if (!head.renderer) opaque[kept++] = head;
      continue; // a batch is kept as it is; a copy already taken into an earlier draw is dropped
    }
    const auto first = static_cast<int>(m_instances.size());
    int count = 0;
    for (size_t j = i + 1; j < opaque.size(); ++j) {
      DrawItem& other = opaque[j];
      if (other.instanceCount < 0 || !same(head, other)) continue;
      if (count == 0) m_instances.push_back(head.renderer->transform().localToWorldMatrix()), count = 1;
      m_instances.push_back(other.renderer->transform().localToWorldMatrix());
      ++count;
      head.nearest = std::min(head.nearest, other.nearest);
      head.distance = std::min(head.distance, other.distance);
      other.instanceCount = -1;
    }
    if (count > 0) {
      head.instanceFirst = first;
      head.instanceCount = count;
    }
    opaque[kept++] = head;
  }
  opaque.resize(kept);
}

std::uint64_t RenderSystem::frameSignature(const FrameSetup& frame, const std::vector<DrawItem>& items,
                                           const StaticBatches& b, const std::vector<ShadowBlob>& blobs,
                                           const OverlayList& overlay) const {
  FrameSignature s;
  s.add(frame);
  for (const DrawItem& item : items) {
    s.add(*item.material);
    s.add(item.batch);
    if (item.batch >= 0) {
      const auto& batch = b.list()[static_cast<size_t>(item.batch)];
      s.add(batch.mesh.revision());
      for (const SubMesh& run : batch.runs) s.add(run.firstIndex), s.add(run.indexCount);
    } else if (item.instanceCount > 0) {
      s.add(item.renderer->mesh()->revision());
      s.add(item.submesh);
      for (int i = 0; i < item.instanceCount; ++i) s.add(m_instances[static_cast<size_t>(item.instanceFirst + i)]);
    } else {
      s.add(item.renderer->mesh()->revision());
      s.add(item.submesh);
      s.add(item.renderer->transform().localToWorldMatrix());
    }
  }
  for (const ShadowBlob& blob : blobs) s.add(blob);
  for (const OverlayQuad& q : overlay) s.add(q);
  return s.value();
}

namespace {

// What a camera sees, for a picture of w x h pixels.
void viewSetup(FrameSetup& frame, const Camera* camera, int w, int h, const QualityPreset& q) {
  frame.width = w;
  frame.height = h;
  frame.specular = q.specular;
  if (!camera) {
    // No camera: a plain backdrop, as a phone shows before the first camera exists.
    frame.clearColor = {0.08f, 0.09f, 0.11f, 1.0f};
    return;
  }
  frame.view = camera->viewMatrix();
  frame.projection = projection(*camera, static_cast<float>(w) / static_cast<float>(h));
  const float farClip = drawDistance(*camera);
  frame.cameraPosition = camera->transform().position();
  frame.clearColor = camera->clearColor;
  frame.sky = camera->skyGradient;
  frame.skyZenith = camera->skyZenith;
  frame.cutHeight = camera->cutHeight;
  frame.fogColor = camera->fogColor.w > 0.0f ? glm::vec3(camera->fogColor) : glm::vec3(camera->clearColor);
  if (camera->fog && q.fog) {
    // The far edge always fades out, even when the quality level draws less far.
    frame.fogEnd = std::min(camera->fogEnd, farClip);
    frame.fogStart = std::min(camera->fogStart, frame.fogEnd * 0.7f);
  }
}

void lightSetup(FrameSetup& frame, const Light* light) {
  if (light) {
    frame.sunDirection = light->direction();
    frame.sunColor = light->color * light->intensity;
    frame.ambientSky = light->ambientSky;
    frame.ambientGround = light->ambientGround;
  } else {
    frame.sunColor = glm::vec3(0.0f);
    frame.ambientSky = glm::vec3(0.9f);
    frame.ambientGround = glm::vec3(0.6f);
  }
}

} // namespace

long long RenderSystem::drawWorld(const std::vector<DrawItem>& items, const std::vector<ShadowBlob>& blobs) {
  const StaticBatches& b = *m_batches;
  long long triangles = 0;
  bool shadowsDrawn = false;
  bool cutting = false;
  for (const DrawItem& item : items) {
    // The sky and the blob shadows after opaque objects, before anything see-through.
    if (!shadowsDrawn && item.material->transparent()) {
      shadowsDrawn = true;
      m_backend->drawSky();
      if (!blobs.empty()) m_backend->drawShadows(blobs);
    }
    if (item.cut != cutting) {
      cutting = item.cut;
      m_backend->setCutting(cutting);
    }
    if (item.batch >= 0) {
      const auto& batch = b.list()[static_cast<size_t>(item.batch)];
      for (const SubMesh& run : batch.runs) {
        m_backend->draw(batch.mesh, run, *item.material, glm::mat4(1.0f));
        triangles += run.indexCount / 3;
      }
    } else if (item.instanceCount > 0) {
      const Mesh& mesh = *item.renderer->mesh();
      const SubMesh sm = mesh.submesh(item.submesh);
      m_backend->drawInstanced(mesh, sm, *item.material, &m_instances[static_cast<size_t>(item.instanceFirst)],
                               item.instanceCount);
      triangles += static_cast<long long>(sm.indexCount / 3) * item.instanceCount;
    } else {
      const Mesh& mesh = *item.renderer->mesh();
      const SubMesh sm = mesh.submesh(item.submesh);
      m_backend->draw(mesh, sm, *item.material, item.renderer->transform().localToWorldMatrix());
      triangles += sm.indexCount / 3;
    }
  }
  if (cutting) m_backend->setCutting(false);
  if (!shadowsDrawn) {
    m_backend->drawSky();
    if (!blobs.empty()) m_backend->drawShadows(blobs);
  }
  return triangles;
}

int RenderSystem::drawPictures(Engine& engine, const QualityPreset& q, const Light* light) {
  int drawn = 0;
  for (const Camera* c : Camera::all()) {
    const GameObject& o = c->gameObject();
    if (!c->targetTexture || &o.engine() != &engine || o.isDestroyed() || !c->isActiveAndEnabled()) continue;
    Texture& target = *c->targetTexture;
    const int w = std::max(1, target.width()), h = std::max(1, target.height());
    FrameSetup frame;
    viewSetup(frame, c, w, h, q);
    lightSetup(frame, light);
    // Drawn upside down, as the overlay reads pictures from the top row, and mirrored
    // when asked: both axes flipped is a half turn, which keeps the faces' winding.
    frame.projection =
        glm::scale(glm::mat4(1.0f), glm::vec3(c->mirror ? -1.0f : 1.0f, -1.0f, 1.0f)) * frame.projection;
    // Drawn at once: the next draw list reuses the instance buffer.
    const std::vector<DrawItem> items = buildDrawList(engine, *c, static_cast<float>(w) / static_cast<float>(h));
    std::vector<ShadowBlob> blobs;
    if (light && q.shadows)
      blobs = shadowBlobs(engine, m_batches->groundBounds(), light->direction(), light->shadowStrength, c->cutHeight);
    m_backend->beginTarget(frame, target);
    drawWorld(items, blobs);
    m_backend->endTarget();
    ++drawn;
  }
  return drawn;
}

void RenderSystem::render(Engine& engine) {
  // Headless: nothing to draw into, so no CPU spent on it either.
  m_drewLastFrame = false;
  if (!drawing() || m_held) {
    m_overlay.clear();
    return;
  }
  const int width = std::max(1, Screen::width()), height = std::max(1, Screen::height());
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const QualityPreset& q = QualitySettings::current();
  const Light* light = Light::active(engine);

  // Cameras that draw into pictures go first, so the frame's overlay shows this frame's pictures;
  // a frame with a live picture is always drawn, as the picture changes with what its camera sees.
  const int pictures = drawPictures(engine, q, light);
  if (pictures > 0) m_redraw = true;

  FrameSetup frame;
  const Camera* camera = Camera::active(engine);
  viewSetup(frame, camera, width, height, q);
  lightSetup(frame, light);
  frame.renderScale = currentRenderScale();
  // A screen with no camera is only the interface: nothing to multisample.
  frame.samples = camera ? q.msaaSamples : 0;
  std::vector<DrawItem> items;
  if (camera) items = buildDrawList(engine, *camera, aspect);

  const StaticBatches& b = *m_batches;
  std::vector<ShadowBlob> blobs;
  if (camera && light && q.shadows)
    blobs = shadowBlobs(engine, b.groundBounds(), light->direction(), light->shadowStrength, camera->cutHeight);
  if (m_onDemand) {
    const std::uint64_t signature = frameSignature(frame, items, b, blobs, m_overlay);
    if (signature == m_lastSignature && !m_redraw) {
      m_overlay.clear();
      return; // the picture on screen is this frame's already
    }
    m_lastSignature = signature;
    m_redraw = false;
  }
  m_drewLastFrame = true;
  m_backend->beginFrame(frame);
  const long long triangles = drawWorld(items, blobs);
  m_backend->drawOverlay(m_overlay);
  m_backend->endFrame();
  m_stats.drawCalls = m_backend->drawCalls();
  m_stats.shadesPerPixel = m_backend->shadesPerPixel();
  m_stats.renderScale = frame.renderScale;
  m_stats.triangles = triangles;
  m_stats.shadowBlobs = static_cast<int>(blobs.size());
  m_stats.pictures = pictures;
  m_overlay.clear();
}

void RenderSystem::objectDestroyed(Engine&, GameObject&) {
  // Renderers leave MeshRenderer::all() when they are destroyed; the batches
  // notice on the next frame (the member list no longer matches).
}

} // namespace engine
