/*
 * Keeps a list of live renderers and tracks which materials each one draws with. Constructors add
 * to the list and the destructor takes out, so all() holds no dead pointers. Changes that static
 * batches depend on raise one counter shared by all renderers, which staticRevision() exposes for
 * comparison. Materials are either shared or the renderer's own copies, with the shared list set
 * aside until it is restored or replaced.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {
namespace {
// A function-local static is built on first use, so even a renderer created during static
// initialisation finds it ready.
std::vector<MeshRenderer*>& registry() {
  static std::vector<MeshRenderer*> renderers;
  return renderers;
}
uint64_t g_staticRevision = 1;
} // namespace

MeshRenderer::MeshRenderer() { registry().push_back(this); }

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : m_mesh(std::move(mesh)) {
  if (material) m_materials.push_back(std::move(material));
  registry().push_back(this);
}

MeshRenderer::~MeshRenderer() {
  auto& r = registry();
  // std::remove keeps the others in creation order; the search is linear in the number of
  // renderers.
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  if (m_static) ++g_staticRevision;
}

// Switching a batched renderer off or on, or giving it materials of its own, does
// not merge the batches again: the render system holds it out of its batch meanwhile.
void MeshRenderer::setEnabled(bool enabled) { m_enabled = enabled; }

bool MeshRenderer::visible() const {
  const GameObject& o = gameObject();
  return m_enabled && m_mesh && !o.isDestroyed() && o.activeInHierarchy();
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> mesh) {
  m_mesh = std::move(mesh);
  if (m_static) ++g_staticRevision;
}

Material* MeshRenderer::sharedMaterial() const { return m_materials.empty() ? nullptr : m_materials.front().get(); }

std::shared_ptr<Material> MeshRenderer::sharedMaterialPtr() const {
  return m_materials.empty() ? nullptr : m_materials.front();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
  if (m_materials.empty())
    m_materials.push_back(std::move(material));
  else
    m_materials.front() = std::move(material);
  m_ownMaterials = false;
  m_sharedBeforeOwn.clear();
  if (m_static) ++g_staticRevision;
}

Material& MeshRenderer::material() {
  // Saved only while still shared; a later call would otherwise overwrite the shared list with the
  // copies.
  if (!m_ownMaterials) m_sharedBeforeOwn = m_materials;
  if (m_materials.empty() || !m_materials.front()) {
    // Nothing assigned: a plain "Standard" material of its own.
    if (m_materials.empty()) m_materials.emplace_back();
    m_materials.front() = std::make_shared<Material>();
  } else if (!m_ownMaterials) {
    materials();
  }
  m_ownMaterials = true;
  return *m_materials.front();
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  m_materials = std::move(materials);
  m_ownMaterials = false;
  m_sharedBeforeOwn.clear();
  if (m_static) ++g_staticRevision;
}

std::vector<Material*> MeshRenderer::materials() {
  if (!m_ownMaterials) {
    m_sharedBeforeOwn = m_materials;
    // Null entries stay null, so material i still belongs to submesh i.
    for (auto& m : m_materials)
      if (m) m = std::make_shared<Material>(*m);
    m_ownMaterials = true;
  }
  // The pointers are borrowed from m_materials: restoring or replacing the materials can leave
  // them dangling.
  std::vector<Material*> out;
  for (auto& m : m_materials) out.push_back(m.get());
  return out;
}

void MeshRenderer::restoreSharedMaterials() {
  if (!m_ownMaterials) return;
  // Moving the saved list back releases this renderer's hold on its copies.
  m_materials = std::move(m_sharedBeforeOwn);
  m_sharedBeforeOwn.clear();
  m_ownMaterials = false;
}

void MeshRenderer::setSplitAtSlabs(bool split) {
  if (split != m_splitAtSlabs && m_static) ++g_staticRevision;
  m_splitAtSlabs = split;
}

void MeshRenderer::setDrawRank(int rank) {
  if (rank != m_drawRank && m_static) ++g_staticRevision;
  m_drawRank = rank;
}

void MeshRenderer::setStatic(bool isStatic) {
  // Counts both ways, since a renderer joining the static ones and one leaving them each alter the
  // batches.
  if (isStatic != m_static) ++g_staticRevision;
  m_static = isStatic;
}

Bounds MeshRenderer::worldBounds() const {
  // Without a mesh the box has no size and sits at the object's position.
  if (!m_mesh) return Bounds{transform().position(), transform().position()};
  return m_mesh->bounds().transformed(transform().localToWorldMatrix());
}

const std::vector<MeshRenderer*>& MeshRenderer::all() { return registry(); }
uint64_t MeshRenderer::staticRevision() { return g_staticRevision; }

} // namespace engine
