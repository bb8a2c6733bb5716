#pragma once
// Static renderers merged into one mesh per material: one draw call for a
// whole storey's floors, walls and parked cars. A member whose look becomes
// its own for a while (faded by the see-through check, switched off) is held
// out: its triangles are skipped by drawing the batch in runs around them,
// and it is drawn on its own, so no batch is merged again for it.
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class Material;
class MeshRenderer;

class StaticBatches {
public:
  struct Batch {
    std::shared_ptr<Material> material;
    Mesh mesh;
    Bounds bounds;
    std::vector<SubMesh> runs; // what is drawn of the mesh: all of it unless a member is held out
    int rank = 0;              // its members' draw rank (MeshRenderer::drawRank)
  };

  /// Brings the batches up to date with this engine's static renderers: merged
  /// again only when one joins, leaves or changes shape; held-out members are
  /// found again every frame.
  void update(const Engine& engine);
  /// A renderer merged into a batch and drawn there (not held out).
  bool drawnInBatch(const MeshRenderer& r, size_t& cursor) const;

  const std::vector<Batch>& list() const { return m_list; }
  /// World bounds of the batched renderers big enough to stand on (ground under blob shadows).
  const std::vector<Bounds>& groundBounds() const { return m_groundBounds; }
  /// Times the batches were merged (a fade must not cost one).
  int merges() const { return m_merges; }

private:
  struct Part {
    size_t member;
    SubMesh range;
  };
  bool stale(const Engine& engine);
  void rebuild(const Engine& engine);
  void findRuns();

  std::vector<Batch> m_list;
  std::vector<std::vector<Part>> m_parts; // per batch, in index order
  std::vector<const MeshRenderer*> m_members;
  std::vector<char> m_held; // per member
  std::vector<Bounds> m_groundBounds;
  std::vector<const MeshRenderer*> m_scratch;
  uint64_t m_revision = 0;
  const Engine* m_engine = nullptr;
  int m_merges = 0;
};

/// A static renderer can join a batch when nothing about its look is its own.
bool batchable(const MeshRenderer& r);

} // namespace engine
