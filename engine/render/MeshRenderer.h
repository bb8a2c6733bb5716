#pragma once
// Draws a mesh with one material per submesh. sharedMaterial() is the
// material as assigned (possibly used by many renderers); material() makes
// this renderer's own copy the first time it is called, so a change (a fade,
// a tint) affects only this object.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

class Material;

class MeshRenderer : public Component {
public:
  MeshRenderer();
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);
  ~MeshRenderer() override;

  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  /// Enabled, on a live object that is active in the hierarchy.
  bool visible() const;

  const std::shared_ptr<const Mesh>& mesh() const { return m_mesh; }
  void setMesh(std::shared_ptr<const Mesh> mesh);

  /// The first material as assigned; null when none.
  Material* sharedMaterial() const;
  std::shared_ptr<Material> sharedMaterialPtr() const;
  void setSharedMaterial(std::shared_ptr<Material> material);
  /// This renderer's own copy of its first material (made on first call).
  Material& material();
  /// Every material, one per submesh.
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  /// This renderer's own copies of every material.
  std::vector<Material*> materials();
  /// True once material() or materials() gave this renderer copies of its own.
  bool hasOwnMaterials() const { return m_ownMaterials; }
  /// Drops the copies material() or materials() made and goes back to the
  /// materials shared before (a fade that is over); nothing when it has none.
  void restoreSharedMaterials();

  /// A soft dark blob is drawn on the ground under objects that cast a shadow.
  bool castShadows() const { return m_castShadows; }
  void setCastShadows(bool cast) { m_castShadows = cast; }
  /// A cut-away view (Camera::cutHeight) cuts this renderer with the building round it. Guides drawn
  /// for the player (the arrow over the car, the markers) are never cut in two: reaching across the
  /// cut they are drawn whole (wholly over it, they are left out like anything else).
  bool cutByView() const { return m_cutByView; }
  void setCutByView(bool cut) { m_cutByView = cut; }
  /// Opaque renderers are drawn near to far, and those with a higher rank after
  /// all of a lower one: a surface behind whatever stands on or under it (a
  /// floor's slab, a ceiling: 1) or a backdrop behind all of that (the city
  /// beyond the walls: 2), so the depth test spares shading what of it is hidden.
  int drawRank() const { return m_drawRank; }
  void setDrawRank(int rank);
  /// A static renderer split at slabs joins a batch of its storey only (between the heights of
  /// the rank 1 renderers, a car park's floors): a view from another storey then draws it after
  /// the floor that hides it. Worth a draw call a storey for what is costly to shade (parked cars).
  bool splitAtSlabs() const { return m_splitAtSlabs; }
  void setSplitAtSlabs(bool split);
  /// Static renderers never move once shown; those sharing a material are
  /// merged into one draw call. Moving one afterwards needs setStatic(false).
  bool isStatic() const { return m_static; }
  void setStatic(bool isStatic);

  /// Mesh bounds in world space (now).
  Bounds worldBounds() const;

  /// Every renderer alive, in creation order (the render system walks this).
  static const std::vector<MeshRenderer*>& all();
  /// Bumped whenever something a static batch depends on changes.
  static uint64_t staticRevision();

private:
  std::shared_ptr<const Mesh> m_mesh;
  std::vector<std::shared_ptr<Material>> m_materials;
  std::vector<std::shared_ptr<Material>> m_sharedBeforeOwn; // while it has copies of its own
  bool m_enabled = true;
  bool m_ownMaterials = false;
  bool m_castShadows = false;
  bool m_cutByView = true;
  bool m_static = false;
  int m_drawRank = 0;
  bool m_splitAtSlabs = false;
};

} // namespace engine
