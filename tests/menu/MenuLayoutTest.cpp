// The menu's layout in every state a player can reach: the buttons on screen
// are inside the safe area, big enough for a thumb, apart from each other,
// and each one gets the press aimed at its middle.
#include "MenuFixture.h"

#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"

namespace menutest {
namespace {

struct Shown {
  std::string name;
  engine::Rect rect;
};

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

bool inside(const engine::UiNode& n, glm::vec2 p) { return n.canvasRect.contains(p) && (!n.clipped || n.clip.contains(p)); }

struct LayoutTest : MenuFixture {
  void TearDown() override {
    engine::Screen::setSize(1032, 600);
    engine::Screen::setInsets(0, 0, 0, 0);
    MenuFixture::TearDown();
  }

  /// The object that a press at p lands on: the topmost one that catches presses.
  engine::GameObject* pressed(const std::vector<engine::UiNode>& nodes, glm::vec2 p) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
      const auto* b = it->object->getComponent<engine::Button>();
      const auto* g = it->object->getComponent<engine::Graphic>();
      const bool catches = (b && b->isActiveAndEnabled()) || (g && g->isActiveAndEnabled() && g->raycastTarget);
      if (catches && inside(*it, p)) return it->object;
    }
    return nullptr;
  }

  /// Buttons a player can press now: drawn, visible, with room, and on top where they sit.
  std::vector<Shown> reachableButtons() {
    const auto nodes = engine::collectUi(e);
    std::vector<Shown> out;
    for (const auto& n : nodes) {
      const auto* b = n.object->getComponent<engine::Button>();
      if (!b || !b->canReceive() || n.alpha < 0.5f || n.canvasRect.width <= 0.0f) continue;
      engine::GameObject* hit = pressed(nodes, n.canvasRect.center());
      for (auto* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == n.object) {
          out.push_back({n.object->name(), n.canvasRect});
          break;
        }
    }
    return out;
  }

  void expectUsable(const std::string& state, const std::vector<std::string>& mustShow) {
    const auto buttons = reachableButtons();
    const engine::SafeArea safe = engine::Screen::safeArea();
    const float k = engine::Canvas::scaleFactor();
    const engine::Rect safeRect{safe.x / k, safe.y / k, safe.width / k, safe.height / k};
    for (const std::string& name : mustShow) {
      bool found = false;
      for (const Shown& s : buttons) found = found || s.name == name;
      EXPECT_TRUE(found) << name << " cannot be pressed in " << state;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
      const Shown& a = buttons[i];
      EXPECT_GE(std::min(a.rect.width, a.rect.height), 48.0f) << a.name << " in " << state;
      EXPECT_TRUE(a.rect.xMin() >= safeRect.xMin() - 0.5f && a.rect.xMax() <= safeRect.xMax() + 0.5f &&
                  a.rect.yMin() >= safeRect.yMin() - 0.5f && a.rect.yMax() <= safeRect.yMax() + 0.5f)
          << a.name << " leaves the safe area in " << state;
      for (size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_FALSE(overlaps(a.rect, buttons[j].rect)) << a.name << " overlaps " << buttons[j].name << " in " << state;
    }
  }

  void walkEveryPanel(const std::string& screen) {
    open();
    expectUsable(screen + " modes", {"Mode1", "Mode2", "Mode3", "SettingButton", "RateButton", "ShareButton",
                                     "MoreGamesButtonFace", "ExitButton", "moregamesImage"});
    op("ModeSelect", 1);
    seconds(0.6);
    expectUsable(screen + " sub-modes",
                 {"SubMode1", "SubMode2", "SubMode3", "SubMode4", "SubMode5", "BackSubModeButton"});
    op("SubModeClick", 1);
    seconds(0.6);
    expectUsable(screen + " levels 1-5", {"Level1", "Level5", "LeftArrow", "RightArrow", "BackLevelButton"});
    for (const auto& b : reachableButtons()) EXPECT_NE(b.name, "Level6") << screen;
    op("RightArrowClick");
    seconds(0.6);
    expectUsable(screen + " levels 6-10", {"Level6", "Level10", "LeftArrow", "RightArrow"});
    for (const auto& b : reachableButtons()) EXPECT_NE(b.name, "Level1") << screen;
    op("SettingClick");
    seconds(0.6);
    expectUsable(screen + " settings",
                 {"musicImg", "soundImg", "arrowImg", "tiltImg", "steeringImg", "SettingCloseButton"});
    op("SettingcloseClick");
    op("ExitButtonClick");
    seconds(0.6);
    expectUsable(screen + " exit", {"ExitYesButton", "ExitNoButton"});
    op("ExitNoClick");
    seconds(0.6);
    ChooseMode::setPanelEnabled(menu().NoInternetAlert, true);
    frames(1);
    expectUsable(screen + " no internet", {"NoInternetAlertOkButton"});
    op("CloseInternetAlert");
    menu().bg->play("Open");
    seconds(0.6);
    expectUsable(screen + " poster", {"posterImage", "ClosePosterButton"});
  }
};

TEST_F(LayoutTest, EveryPanelOnTheReferenceScreen) {
  engine::Clock::setFixed(engine::LocalDateTime{2022, 1, 1, 12, 0, 0}); // more games shown
  walkEveryPanel("1032x600");
}

TEST_F(LayoutTest, EveryPanelOnAWidePhoneWithANotch) {
  engine::Clock::setFixed(engine::LocalDateTime{2022, 1, 1, 12, 0, 0});
  engine::Screen::setSize(2400, 1080);
  engine::Screen::setInsets(96, 0, 0, 40);
  walkEveryPanel("2400x1080");
}

} // namespace
} // namespace menutest
