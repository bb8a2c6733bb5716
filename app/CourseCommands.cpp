// Console commands of the courses: which course is active, where its parking
// place is and which heading it asks for, and every marker with its tag.
#include "app/CourseCommands.h"

#include "app/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/store/PreferenceStore.h"
#include "world/CourseBuilder.h"

#include <fmt/format.h>

namespace app {
namespace {

// The course whose checkpoint group is awake, and its index.
engine::GameObject* activeGroup(engine::Engine& e, int& index) {
  for (int i = 0; i < world::kCourseCount; ++i) {
    engine::GameObject* g = e.findIncludingInactive(world::checkPointGroupName(i));
    if (g && g->activeInHierarchy()) {
      index = i;
      return g;
    }
  }
  return nullptr;
}

std::vector<engine::GameObject*> markersOf(engine::GameObject& group) {
  std::vector<engine::GameObject*> out;
  for (auto* t : group.transform().descendants())
    if (t->gameObject().name() == "Star Yellow") out.push_back(&t->gameObject());
  return out;
}

std::string xyz(glm::vec3 p) { return fmt::format("{:.2f},{:.2f},{:.2f}", p.x, p.y, p.z); }

} // namespace

void addCourseCommands(Console& console) {
  engine::Engine& e = console.engine();

  console.add("course", "course", [&e](const Console::Args& a) {
    if (!a.empty()) return Reply{{}, true};
    int index = -1;
    engine::GameObject* group = activeGroup(e, index);
    if (!group) return Reply::fail("no course is active");
    const auto markers = markersOf(*group);
    // The level controller counts the markers passed; before it runs, none are.
    std::string current = "0";
    if (auto v = engine::Registry::instance().get(e, "PlayArea", "CurrentCheckPoint", nullptr)) current = *v;
    // The course's own parking place, shown or not; a scene may keep it outside the group.
    std::string parking = "none";
    std::vector<engine::GameObject*> places;
    for (auto* t : group->transform().descendants())
      if (t->gameObject().compareTag("ParkingPlace")) places.push_back(&t->gameObject());
    if (places.empty())
      for (auto* o : e.objects())
        if (o->compareTag("ParkingPlace")) places.push_back(o);
    if (!places.empty()) parking = xyz(places.front()->transform().position());
    return Reply::text(fmt::format("course={} markers={} current={} parking={} turnaround={}", index, markers.size(),
                                   current, parking, e.prefs().getInt("TurnAround")));
  });

  console.add("markers", "markers", [&e](const Console::Args& a) {
    if (!a.empty()) return Reply{{}, true};
    int index = -1;
    engine::GameObject* group = activeGroup(e, index);
    if (!group) return Reply::fail("no course is active");
    Reply r;
    const auto markers = markersOf(*group);
    for (size_t i = 0; i < markers.size(); ++i) {
      engine::Transform* first = markers[i]->transform().child(0);
      r.lines.push_back(fmt::format("marker={} at={} tag={} active={}", i, xyz(markers[i]->transform().position()),
                                    first ? first->gameObject().tag() : "none",
                                    markers[i]->activeInHierarchy() ? "true" : "false"));
    }
    return r;
  });
}

} // namespace app
