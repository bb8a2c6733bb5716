#include "playarea/CourseDemo.h"

#include "autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "playarea/CourseAutopilot.h"
#include "playarea/CourseWidgets.h"
#include "playarea/PlayArea.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/VehicleController.h"

#include <cmath>
#include <mutex>

namespace {
constexpr float kLineWidth = 0.14f; // m: thin, but a few pixels from the top view's height
constexpr float kLineLift = 0.04f;  // above the floor, clear of the paint
} // namespace

void CourseDemo::registerBindings() { engine::ClassBinding<CourseDemo>("CourseDemo").op("ShowMe", &CourseDemo::ShowMe); }

void CourseDemo::ShowMe() {
  m_noWayLeft = 0.0f;
  m_handBackSeen = false;
  if (m_noWay) m_noWay->setActive(false);
  // Handed to the autopilot again: the badge is back, an old "your car" notice goes.
  m_takenOver = false;
  m_takenOverLeft = 0.0f;
  play::startDemo(engine());
}

void CourseDemo::start() {
  // Under the mission number, which it qualifies; under the clock it sat where the guide
  // arrow floats over the car in the chase view.
  if (engine::GameObject* card = engine().findIncludingInactive("PlayMission")) {
    // On a dark pill like the mission's own, so it reads over a lit ceiling too.
    engine::GameObject& pill =
        menu::rectObject(engine(), "DemoBadge", card, {0.5f, 0.0f}, {96.0f, 30.0f}, {0.0f, -21.0f});
    menu::addImage(pill, engine::Sprite::icon("button"), glm::vec4(0.05f, 0.08f, 0.14f, 0.62f));
    engine::Label& l = menu::childLabel(engine(), "DemoBadgeText", pill, "DEMO", 20.0f, menu::colour::kAccent,
                                        {0.5f, 0.5f}, {96.0f, 28.0f});
    l.bold = true;
    m_badge = &pill;
    m_badge->setActive(false);
    // In the badge's place, for a moment, when no way can be shown from where the car stands.
    engine::GameObject& none =
        menu::rectObject(engine(), "NoWayBadge", card, {0.5f, 0.0f}, {196.0f, 30.0f}, {0.0f, -21.0f});
    menu::addImage(none, engine::Sprite::icon("button"), glm::vec4(0.05f, 0.08f, 0.14f, 0.62f));
    engine::Label& n = menu::childLabel(engine(), "NoWayBadgeText", none, "NO WAY FROM HERE", 18.0f,
                                        menu::colour::kAccent, {0.5f, 0.5f}, {196.0f, 28.0f});
    n.bold = true;
    m_noWay = &none;
    m_noWay->setActive(false);
    // In the same place, for a moment, when the player takes the car back.
    engine::GameObject& mine =
        menu::rectObject(engine(), "TakenOverBadge", card, {0.5f, 0.0f}, {250.0f, 30.0f}, {0.0f, -21.0f});
    menu::addImage(mine, engine::Sprite::icon("button"), glm::vec4(0.05f, 0.08f, 0.14f, 0.62f));
    engine::Label& m = menu::childLabel(engine(), "TakenOverBadgeText", mine, "YOUR CAR - NOT SAVED", 18.0f,
                                        menu::colour::kAccent, {0.5f, 0.5f}, {250.0f, 28.0f});
    m.bold = true;
    m_takenOverNote = &mine;
    m_takenOverNote->setActive(false);
  }
  // The win panel of a demo says why its stars and time were not kept.
  if (engine::GameObject* card = engine().findIncludingInactive("GameWinAlertCard")) {
    engine::Label& l = menu::childLabel(engine(), "DemoNotSaved", *card, "DEMO - NOT SAVED", 18.0f,
                                        menu::colour::kAccent, {0.5f, 1.0f}, {360.0f, 26.0f}, {0.0f, -365.0f});
    l.bold = true;
    m_winNote = &l.gameObject();
    m_winNote->setActive(false);
  }
  m_line = &engine().createObject("AutopilotRoute");
  m_line->addComponent<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(),
                                             engine::Material::create("Unlit/Transparent", {0.2f, 0.9f, 1.0f, 0.9f}))
      .setCastShadows(false);
  m_line->setActive(false);
}

void CourseDemo::rebuildLine() {
  auto mesh = std::make_shared<engine::Mesh>();
  autopilot::Autopilot* pilot = play::courseAutopilot(engine());
  if (pilot) m_routeSeen = pilot->replans();
  if (pilot && pilot->grid()) {
    const auto& pts = pilot->route().points;
    const autopilot::LayeredGrid& grid = *pilot->grid();
    for (size_t i = 0; i + 1 < pts.size(); i += 2) {
      const auto& a = pts[i];
      const auto& b = pts[std::min(i + 2, pts.size() - 1)];
      const glm::vec2 pa{a.rear.x, a.rear.z}, pb{b.rear.x, b.rear.z};
      const glm::vec2 d = pb - pa;
      if (glm::length(d) < 1e-4f) continue;
      const glm::vec2 side = glm::vec2(d.y, -d.x) / glm::length(d) * (kLineWidth * 0.5f);
      const float ya = grid.heightAt(a.layer, pa.x, pa.y) + kLineLift;
      const float yb = grid.heightAt(b.layer, pb.x, pb.y) + kLineLift;
      const auto base = static_cast<uint32_t>(mesh->vertices.size());
      for (const glm::vec3 p : {glm::vec3(pa.x - side.x, ya, pa.y - side.y), glm::vec3(pa.x + side.x, ya, pa.y + side.y),
                                glm::vec3(pb.x + side.x, yb, pb.y + side.y), glm::vec3(pb.x - side.x, yb, pb.y - side.y)}) {
        engine::Vertex v;
        v.position = p;
        mesh->vertices.push_back(v);
      }
      // Both windings: seen from above whichever way the route turns.
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u}) mesh->indices.push_back(base + k);
    }
  }
  mesh->markChanged();
  m_mesh = mesh;
  if (m_line) m_line->getComponent<engine::MeshRenderer>()->setMesh(m_mesh);
}

void CourseDemo::lateUpdate() {
  PlayArea* pa = PlayArea::instance;
  const bool demo = pa && pa->Demo;
  // Without a way from here the button would seem to do nothing: the badge says so once, stays up
  // while the autopilot tries again, and for a moment after it hands the car back.
  autopilot::Autopilot* asked = pa && pa->PlayerController
                                    ? pa->PlayerController->gameObject().getComponent<autopilot::Autopilot>()
                                    : nullptr;
  if (autopilot::Autopilot* p = asked) {
    const bool trying = p->engaged() && p->failedPlans() > 0;
    if (trying || (p->gaveUp() && !m_handBackSeen)) m_noWayLeft = kNoWayShown;
    if (p->gaveUp()) m_handBackSeen = true;
    if (p->engaged() && p->failedPlans() == 0 && !p->planning() && p->route().ok) m_noWayLeft = 0.0f;
  }
  if (m_noWayLeft > 0.0f) m_noWayLeft -= engine().time().unscaledDeltaTime();
  if (m_noWay && m_noWay->activeSelf() != (m_noWayLeft > 0.0f)) m_noWay->setActive(m_noWayLeft > 0.0f);
  autopilot::Autopilot* pilot = demo ? play::courseAutopilot(engine()) : nullptr;
  const bool driving = pilot && pilot->engaged();
  // Let go of while the attempt runs on, and not given up by the autopilot: the player took it back.
  const bool gaveUp = asked && asked->gaveUp();
  if (m_wasDriving && !driving && demo && !pa->GameOver && !gaveUp) {
    m_takenOver = true;
    m_takenOverLeft = kTakenOverShown;
  }
  m_wasDriving = driving;
  if (m_takenOverLeft > 0.0f) m_takenOverLeft -= engine().time().unscaledDeltaTime();
  const bool noteShown = m_takenOverLeft > 0.0f && demo;
  if (m_takenOverNote && m_takenOverNote->activeSelf() != noteShown) m_takenOverNote->setActive(noteShown);
  const bool badge = demo && !m_takenOver;
  if (m_badge && m_badge->activeSelf() != badge) m_badge->setActive(badge);
  if (m_winNote && m_winNote->activeSelf() != demo) m_winNote->setActive(demo);
  if (driving && pilot->replans() != m_routeSeen) rebuildLine();
  // The line is for the view from above, where the way through the course reads at a glance.
  // The chase camera shares this camera object in a course scene; the search, which walks every
  // object of all thirty courses, is only for a scene put together otherwise, and only during a demo.
  const vehicle::ChaseCamera* chase = driving ? gameObject().getComponent<vehicle::ChaseCamera>() : nullptr;
  if (driving && !chase) chase = engine().findObjectOfType<vehicle::ChaseCamera>();
  const bool show = chase && chase->view().pitchAngle > 60.0f;
  if (m_line && m_line->activeSelf() != show) m_line->setActive(show);
}

namespace course {

engine::GameObject& showMeButton(engine::Engine& e, engine::GameObject& row, const Targets& t) {
  static std::once_flag once;
  std::call_once(once, CourseDemo::registerBindings);
  engine::GameObject& b = rowButton(e, "ShowMeButton", row, "show_me", "SHOW ME", t, "ResumeClick");
  auto* demo = t.playArea.gameObject().getComponent<CourseDemo>();
  if (!demo) demo = &t.playArea.gameObject().addComponent<CourseDemo>();
  b.getComponent<engine::Button>()->addBinding(*demo, "CourseDemo", "ShowMe");
  return b;
}

} // namespace course
