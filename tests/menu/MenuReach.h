#pragma once
// Which of the menu's buttons a player can press right now, and where.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace menutest {

struct Shown {
  std::string name;
  engine::Rect rect;
};

inline bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

inline bool inside(const engine::UiNode& n, glm::vec2 p) {
  return n.canvasRect.contains(p) && (!n.clipped || n.clip.contains(p));
}

/// The object that a press at p lands on: the topmost one that catches presses.
inline engine::GameObject* pressed(const std::vector<engine::UiNode>& nodes, glm::vec2 p) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    const auto* b = it->object->getComponent<engine::Button>();
    const auto* g = it->object->getComponent<engine::Graphic>();
    const bool catches = (b && b->isActiveAndEnabled()) || (g && g->isActiveAndEnabled() && g->raycastTarget);
    if (catches && inside(*it, p)) return it->object;
  }
  return nullptr;
}

/// Controls of type T (buttons unless told) a player can press now: drawn, visible, with room, and on top where they sit.
template <class T = engine::Button>
inline std::vector<Shown> reachableButtons(engine::Engine& e) {
  const auto nodes = engine::collectUi(e);
  std::vector<Shown> out;
  for (const auto& n : nodes) {
    const auto* b = n.object->getComponent<T>();
    if (!b || !b->canReceive() || n.alpha < 0.3f || n.canvasRect.width <= 0.0f) continue;
    engine::GameObject* hit = pressed(nodes, n.canvasRect.center());
    for (auto* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
      if (&t->gameObject() == n.object) {
        out.push_back({n.object->name(), n.canvasRect});
        break;
      }
  }
  return out;
}

/// Pairs of buttons that overlap, as "A/B".
inline std::vector<std::string> overlappingPairs(const std::vector<Shown>& buttons) {
  std::vector<std::string> out;
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j)
      if (overlaps(buttons[i].rect, buttons[j].rect)) out.push_back(buttons[i].name + "/" + buttons[j].name);
  return out;
}

/// The buttons on screen lie inside the safe area, are at least 48 units a
/// side and apart (except pairs `overlapAllowed` accepts, as "A/B"), and the
/// named ones can be pressed.
inline void expectUsable(engine::Engine& e, const std::string& where, const std::vector<std::string>& mustShow,
                         const std::function<bool(const std::string&)>& overlapAllowed = {}) {
  const auto buttons = reachableButtons(e);
  const engine::SafeArea safe = engine::Screen::safeArea();
  const float k = engine::Canvas::scaleFactor();
  const engine::Rect safeRect{safe.x / k, safe.y / k, safe.width / k, safe.height / k};
  for (const std::string& name : mustShow) {
    bool found = false;
    for (const Shown& s : buttons) found = found || s.name == name;
    EXPECT_TRUE(found) << name << " cannot be pressed in " << where;
  }
  for (const Shown& a : buttons) {
    EXPECT_GE(std::min(a.rect.width, a.rect.height), 48.0f) << a.name << " in " << where;
    EXPECT_TRUE(a.rect.xMin() >= safeRect.xMin() - 0.5f && a.rect.xMax() <= safeRect.xMax() + 0.5f &&
                a.rect.yMin() >= safeRect.yMin() - 0.5f && a.rect.yMax() <= safeRect.yMax() + 0.5f)
        << a.name << " leaves the safe area in " << where;
  }
  for (const std::string& pair : overlappingPairs(buttons))
    EXPECT_TRUE(overlapAllowed && overlapAllowed(pair)) << pair << " overlap in " << where;
}

} // namespace menutest
