#include "engine/render/StaticBatches.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace engine {
namespace {
bool sameEngine(const MeshRenderer& r, const Engine& engine) { return &r.gameObject().engine() == &engine; }
} // namespace

bool batchable(const MeshRenderer& r) {
  if (!r.isStatic() || !r.visible() || r.hasOwnMaterials() || !r.cutByView() || r.sharedMaterials().empty())
    return false;
  for (const auto& m : r.sharedMaterials())
    if (!m || m->transparent()) return false;
  return true;
}

bool StaticBatches::stale(const Engine& engine) {
  if (m_engine != &engine || m_revision != MeshRenderer::staticRevision()) return true;
  // Members are a subsequence of all(), in its order. One that can no longer be
  // batched is held out; a renderer that could be and is not a member means a merge.
  bool heldChanged = false;
  size_t next = 0;
  for (const MeshRenderer* r : MeshRenderer::all()) {
    if (next < m_members.size() && m_members[next] == r) {
      const char held = batchable(*r) ? 0 : 1;
      heldChanged |= held != m_held[next];
      m_held[next++] = held;
      continue;
    }
    if (sameEngine(*r, engine) && batchable(*r)) return true;
  }
  if (next != m_members.size()) return true;
  if (heldChanged) findRuns();
  return false;
}

void StaticBatches::update(const Engine& engine) {
  if (stale(engine)) rebuild(engine);
}

void StaticBatches::rebuild(const Engine& engine) {
  ++m_merges;
  m_list.clear();
  m_parts.clear();
  m_members.clear();
  for (const MeshRenderer* r : MeshRenderer::all())
    if (sameEngine(*r, engine) && batchable(*r)) m_members.push_back(r);
  m_held.assign(m_members.size(), 0);
  m_groundBounds.clear();
  m_revision = MeshRenderer::staticRevision();
  m_engine = &engine;
  // Renderers split at slabs (rank 1: a car park's floors) join their storey's batch: a storey's
  // parked cars are then a batch of their own, which a view from another storey draws after the
  // floor that hides them (RenderSystem::orderBehindSlabs).
  std::vector<float> edges;
  for (const MeshRenderer* r : MeshRenderer::all())
    if (sameEngine(*r, engine) && r->drawRank() == 1 && r->mesh()) edges.push_back(r->worldBounds().max.y);
  std::map<std::tuple<const Material*, int, int>, size_t> byLook;
  // Within a batch, small members first: a storey's pillars stand in front of its walls far more
  // often than behind them, so the walls behind them then fail the depth test instead of being shaded.
  std::vector<size_t> order(m_members.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::vector<float> extent(m_members.size());
  for (size_t k = 0; k < order.size(); ++k) {
    const glm::vec3 size = m_members[k]->worldBounds().size();
    extent[k] = std::max(size.x, size.z);
  }
  std::stable_sort(order.begin(), order.end(), [&extent](size_t a, size_t b) { return extent[a] < extent[b]; });
  for (const size_t k : order) {
    const MeshRenderer* r = m_members[k];
    const Bounds wb = r->worldBounds();
    const float foot = wb.min.y + 0.05f;
    const int band = r->splitAtSlabs()
                         ? static_cast<int>(std::count_if(edges.begin(), edges.end(), [foot](float e) { return e <= foot; }))
                         : -1;
    const glm::mat4 model = r->transform().localToWorldMatrix();
    const Mesh& mesh = *r->mesh();
    // Only surfaces a car could stand on take blob shadows: cones and posts are skipped.
    if (wb.size().x * wb.size().z >= 4.0f) m_groundBounds.push_back(wb);
    for (int i = 0; i < mesh.submeshCount(); ++i) {
      const auto& mats = r->sharedMaterials();
      const auto& mat = mats[std::min(static_cast<size_t>(i), mats.size() - 1)];
      auto [it, added] = byLook.try_emplace({mat.get(), r->drawRank(), band}, m_list.size());
      if (added) {
        m_list.push_back({mat, Mesh{}, Bounds{}, {}, r->drawRank()});
        m_parts.emplace_back();
      }
      // Only this submesh's triangles join the batch.
      const SubMesh sm = mesh.submesh(i);
      Mesh part;
      part.vertices = mesh.vertices;
      part.indices.assign(mesh.indices.begin() + sm.firstIndex, mesh.indices.begin() + sm.firstIndex + sm.indexCount);
      Mesh& merged = m_list[it->second].mesh;
      const auto first = static_cast<uint32_t>(merged.indices.size());
      merged.merge(part, model);
      m_parts[it->second].push_back({k, {first, static_cast<uint32_t>(merged.indices.size()) - first}});
    }
  }
  for (auto& batch : m_list) batch.bounds = batch.mesh.bounds();
  findRuns();
}

void StaticBatches::findRuns() {
  for (size_t i = 0; i < m_list.size(); ++i) {
    std::vector<SubMesh>& runs = m_list[i].runs;
    runs.clear();
    for (const Part& p : m_parts[i]) {
      if (m_held[p.member] || p.range.indexCount == 0) continue;
      if (!runs.empty() && runs.back().firstIndex + runs.back().indexCount == p.range.firstIndex)
        runs.back().indexCount += p.range.indexCount;
      else
        runs.push_back(p.range);
    }
  }
}

bool StaticBatches::drawnInBatch(const MeshRenderer& r, size_t& cursor) const {
  if (cursor >= m_members.size() || m_members[cursor] != &r) return false;
  return !m_held[cursor++];
}

} // namespace engine
