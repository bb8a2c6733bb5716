/*
 * Flattens one engine's shown panels into a list in drawing order. Enabled panels are traced up to
 * their roots, the roots are sorted, and each is walked depth first. Placement, alpha, clip and
 * holding panel are passed down by value, so one branch does not affect its siblings.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/Engine.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectMask.h"

#include <algorithm>

namespace engine {
namespace {

Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin());
  const float y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax());
  const float y1 = std::min(a.yMax(), b.yMax());
  // Disjoint rectangles give size zero, not a negative one: x spans 0..10 and 20..30 give x0 = 20,
  // x1 = 10, width 0.
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walker {
  std::vector<UiNode>& out;

  void visit(GameObject& o, Panel* holder, bool clipped, Rect clip, float parentAlpha, int depth,
             RectTransform::Placement parent) {
    if (!o.activeInHierarchy()) return;
    if (Panel* own = o.getComponent<Panel>()) {
      if (!own->enabled()) return; // a hidden panel hides its whole subtree
      holder = own;
    }
    float alpha = parentAlpha;
    const RectTransform* rt = o.getComponent<RectTransform>();
    // An object without a RectTransform hands its parent's placement on to its children unchanged.
    if (rt) parent = rt->placeIn(parent.rect, parent.frame);
    // Objects above the first panel still affect placement, but add no node and no alpha.
    if (holder) {
      if (rt) alpha *= rt->alpha();
      if (const Panel* p = o.getComponent<Panel>()) alpha *= p->alpha();
      UiNode n;
      n.object = &o;
      n.panel = holder;
      n.canvasRect = rt ? parent.canvasRect() : Rect{};
      n.size = rt ? glm::vec2(parent.rect.width, parent.rect.height) : glm::vec2(0.0f);
      n.clipped = clipped;
      n.clip = clip;
      n.alpha = alpha;
      n.depth = depth;
      if (rt && o.getComponent<RectMask>()) {
        // Changed after n took its copy, so a mask clips its descendants but not its own object.
        clip = clipped ? intersect(clip, n.canvasRect) : n.canvasRect;
        clipped = true;
      }
      out.push_back(n);
    }
    for (Transform* c : o.transform().children()) visit(c->gameObject(), holder, clipped, clip, alpha, depth + 1, parent);
  }
};

} // namespace

std::vector<UiNode> collectUi(const Engine& engine) {
  struct Root {
    GameObject* object;
    int sortOrder;
  };
  // The roots that hold a shown panel; a root with none draws nothing.
  std::vector<GameObject*> holders;
  for (const Panel* p : Panel::enabledPanels()) {
    if (&p->engine() != &engine) continue;
    GameObject* root = &p->gameObject();
    while (Transform* t = root->transform().parent()) root = &t->gameObject();
    // Several panels can share a root, which must be walked only once or its contents would appear
    // twice.
    if (root->activeInHierarchy() && std::find(holders.begin(), holders.end(), root) == holders.end())
      holders.push_back(root);
  }
  std::sort(holders.begin(), holders.end(),
            [](const GameObject* a, const GameObject* b) { return a->creationOrder() < b->creationOrder(); });
  std::vector<Root> roots;
  roots.reserve(holders.size());
  for (GameObject* o : holders) roots.push_back({o, o->getComponentInChildren<Panel>()->sortOrder});
  // Must be stable to keep creation order on ties: sort orders 5, 0, 5 draw as second, first,
  // third.
  std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.sortOrder < b.sortOrder; });
  std::vector<UiNode> out;
  Walker w{out};
  for (const Root& r : roots) w.visit(*r.object, nullptr, false, Rect{}, 1.0f, 0, RectTransform::canvasPlacement());
  return out;
}

} // namespace engine
