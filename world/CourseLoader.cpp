/*
 * Turns the text of a course file into a checked Course, or into a list of faults that name the
 * file, the course and the field. loadCourseFile reads the text and hands it to parseCourse, which
 * parses the JSON while a callback notes repeated keys, then passes one Reader through markers,
 * objects, traffic and fill. The Reader's helpers record a fault and give back nothing or a
 * fallback instead of stopping, so one run reports many mistakes. The readers may therefore leave
 * half-filled entries in the course, which is handed out only if no fault was recorded.
 */
#include "world/CourseLoader.h"

#include "state/GameConstants.h"
#include "world/CourseText.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>

namespace world {
namespace {

using Json = nlohmann::json;

// Bounds on what a course file may hold: all thirty courses live in one
// scene, so one swollen file would slow every level. Far above any real course.
constexpr size_t kMostMarkers = 32;
constexpr size_t kMostObjects = 256;
constexpr size_t kMostTraffic = 16;
constexpr size_t kMostWaypoints = 64;
constexpr size_t kMostTitle = 200;
constexpr size_t kMostTeaches = 200;
constexpr size_t kMostKeptBays = 4 * 96; // every bay of the car park
// Every position lies within this of the car park's centre, in metres; every yaw within a turn each way.
constexpr double kFarthest = 1000.0;
constexpr double kMostYaw = 360.0;
// A traffic trigger's sides, in metres.
constexpr double kSmallestTrigger = 0.5;
constexpr double kLargestTrigger = 50.0;

// Walks one course's JSON, collecting a fault for everything it cannot use.
class Reader {
public:
  // The fault list is held by reference and belongs to the caller, so it must outlive the Reader.
  // parseCourse passes the list inside the CourseLoad it returns.
  Reader(std::string file, std::vector<std::string>& faults) : m_file(std::move(file)), m_faults(faults) {}

  void setCourse(std::string name) { m_course = std::move(name); }
  void fault(const std::string& field, const std::string& message) {
    m_faults.push_back(courseFault(m_file, m_course, field, message));
  }
  // Compares the list's length with the one noted by `begin`, so `begin` has to run before the
  // first check whose fault should count.
  bool ok() const { return m_faults.size() == m_before; }
  void begin() { m_before = m_faults.size(); }

  // Every key of an object must be one the format knows: a misspelt key would
  // otherwise be silently ignored and its default used.
  void onlyKeys(const Json& object, const std::string& field, std::initializer_list<const char*> keys) {
    const std::set<std::string> known(keys.begin(), keys.end());
    for (const auto& item : object.items())
      if (!known.count(item.key())) fault(join(field, item.key()), "unknown field");
  }

  // Gives a pointer into the parsed tree, valid as long as that tree lives. Null means the key is
  // absent, which is a fault only when it is required. A key holding JSON null is present, so the
  // type check of the calling helper refuses it.
  const Json* member(const Json& object, const std::string& field, const char* key, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
      if (required) fault(join(field, key), "missing");
      return nullptr;
    }
    return &*it;
  }

  // An empty result means absent or unusable. Callers need not tell the two apart: they keep the
  // default, and in the second case the recorded fault already holds the course back.
  std::optional<double> number(const Json& object, const std::string& field, const char* key, bool required) {
    const Json* v = member(object, field, key, required);
    if (!v) return std::nullopt;
    return numberValue(*v, join(field, key));
  }
  std::optional<double> numberValue(const Json& v, const std::string& field) {
    // The text passes through markNonFinite before it is parsed, and JSON itself has no NaN or
    // infinity. A value equal to the marker gets its own message here instead of "must be a
    // number".
    if (v.is_string() && v.get<std::string>() == kNonFinite) {
      fault(field, "is not a finite number");
      return std::nullopt;
    }
    if (!v.is_number()) {
      fault(field, "must be a number");
      return std::nullopt;
    }
    const double d = v.get<double>();
    if (!std::isfinite(d)) {
      fault(field, "is not a finite number");
      return std::nullopt;
    }
    return d;
  }
  std::optional<int> integer(const Json& object, const std::string& field, const char* key, bool required) {
    const Json* v = member(object, field, key, required);
    if (!v) return std::nullopt;
    // The type follows how the number is written, so 3.0 is refused although its value is whole.
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, hence
    // the two comparisons below: 2147483648 takes the unsigned one and is one too large for an
    // int.
    if (!v->is_number_integer()) {
      fault(join(field, key), "must be a whole number");
      return std::nullopt;
    }
    // Past an int it would wrap round into some other, perhaps valid, number.
    const bool fits = v->is_number_unsigned()
                          ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                v->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
      fault(join(field, key), "is out of range");
      return std::nullopt;
    }
    return v->get<int>();
  }
  std::optional<bool> flag(const Json& object, const std::string& field, const char* key) {
    const Json* v = member(object, field, key, false);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
      fault(join(field, key), "must be true or false");
      return std::nullopt;
    }
    return v->get<bool>();
  }
  std::optional<std::string> text(const Json& object, const std::string& field, const char* key, bool required) {
    const Json* v = member(object, field, key, required);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
      fault(join(field, key), "must be a text");
      return std::nullopt;
    }
    return v->get<std::string>();
  }
  // `most` limits each coordinate by itself, so the allowed area is a square and not a circle.
  // Both numbers are read before either is judged, so two bad ones give two faults. The limit is a
  // parameter because triggerSize uses the same check with 50 m.
  std::optional<glm::vec2> pair(const Json& v, const std::string& field, double most = kFarthest) {
    if (!v.is_array() || v.size() != 2) {
      fault(field, "must be [x, z]");
      return std::nullopt;
    }
    auto x = numberValue(v[0], field + "[0]");
    auto z = numberValue(v[1], field + "[1]");
    if (!x || !z) return std::nullopt;
    if (std::abs(*x) > most || std::abs(*z) > most) {
      fault(field, fmt::format("must lie within {} m of the car park's centre", most));
      return std::nullopt;
    }
    return glm::vec2(static_cast<float>(*x), static_cast<float>(*z));
  }
  /// A yaw in degrees, within a turn each way.
  std::optional<double> yaw(const Json& object, const std::string& field, bool required) {
    auto y = number(object, field, "yaw", required);
    if (y && std::abs(*y) > kMostYaw) {
      fault(join(field, "yaw"), "must be -360..360 degrees");
      return std::nullopt;
    }
    return y;
  }
  /// A list of at most `most` items, or null (with its fault).
  const Json* list(const Json& object, const std::string& field, const char* key, bool required, size_t most) {
    const Json* v = member(object, field, key, required);
    if (!v) return nullptr;
    if (!v->is_array()) {
      fault(join(field, key), "must be a list");
      return nullptr;
    }
    // An overlong list is refused whole and its items are not walked, which also keeps a huge file
    // from producing a fault for each of them. A list of exactly `most` items passes.
    if (v->size() > most) {
      fault(join(field, key), fmt::format("has {} items; a course holds at most {}", v->size(), most));
      return nullptr;
    }
    return v;
  }
  std::optional<glm::vec2> pair(const Json& object, const std::string& field, const char* key, bool required) {
    const Json* v = member(object, field, key, required);
    if (!v) return std::nullopt;
    return pair(*v, join(field, key));
  }
  // The fallback comes back for an absent floor and for a bad one, and is not range-checked
  // itself. readTraffic relies on that: it passes 0, which no file can give, to mark a
  // triggerFloor that was left out.
  int floor(const Json& object, const std::string& field, int fallback, const char* key = "floor") {
    auto f = integer(object, field, key, false);
    if (!f) return fallback;
    if (*f < 1 || *f > 4) {
      fault(join(field, key), "must be 1..4");
      return fallback;
    }
    return *f;
  }

  // Fields of the root have an empty parent and so no dot: "" and "mode" give "mode", while
  // "markers[2]" and "at" give "markers[2].at".
  static std::string join(const std::string& field, const std::string& key) {
    return field.empty() ? key : field + "." + key;
  }

private:
  std::string m_file;
  std::string m_course = "?";
  std::vector<std::string>& m_faults;
  size_t m_before = 0;
};

// The list is required but may be empty. A marker with a bad point is still added at its default
// position, which does no harm because its fault keeps the course from being returned.
void readMarkers(Reader& r, const Json& root, Course& c, int defaultFloor) {
  const Json* list = r.list(root, "", "markers", true, kMostMarkers);
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string field = fmt::format("markers[{}]", i);
    const Json& m = (*list)[i];
    if (!m.is_object()) {
      r.fault(field, "must be an object");
      continue;
    }
    r.onlyKeys(m, field, {"at", "floor"});
    CoursePoint p;
    if (auto at = r.pair(m, field, "at", true)) p.at = *at;
    p.floor = r.floor(m, field, defaultFloor);
    c.markers.push_back(p);
  }
}

// The kind is read first because it decides which other keys are allowed. An object whose kind is
// missing or unknown is skipped, so its other fields are not reported until the kind is right.
void readObjects(Reader& r, const Json& root, Course& c, int defaultFloor) {
  const Json* list = r.list(root, "", "objects", true, kMostObjects);
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string field = fmt::format("objects[{}]", i);
    const Json& o = (*list)[i];
    if (!o.is_object()) {
      r.fault(field, "must be an object");
      continue;
    }
    auto kindName = r.text(o, field, "kind", true);
    if (!kindName) continue;
    auto kind = courseObjectKindFromName(*kindName);
    if (!kind) {
      r.fault(field + ".kind", "unknown object kind \"" + *kindName + "\"");
      continue;
    }
    CourseObject obj;
    obj.kind = *kind;
    // Each kind has its own set of keys, so one that belongs to another kind is a fault: a cone
    // with a yaw or an arrow with a length is refused. A new field has to be added here as well as
    // read below.
    switch (*kind) {
    case CourseObjectKind::ParkingPlace:
      r.onlyKeys(o, field, {"kind", "at", "floor", "yaw", "heading"});
      break;
    case CourseObjectKind::ParkedCar:
      r.onlyKeys(o, field, {"kind", "at", "floor", "yaw", "colour", "model"});
      break;
    case CourseObjectKind::Barrier:
      r.onlyKeys(o, field, {"kind", "at", "floor", "yaw", "length"});
      break;
    case CourseObjectKind::Cone:
      r.onlyKeys(o, field, {"kind", "at", "floor"});
      break;
    case CourseObjectKind::Arrow:
      r.onlyKeys(o, field, {"kind", "at", "floor", "yaw"});
      break;
    }
    if (auto at = r.pair(o, field, "at", true)) obj.where.at = *at;
    obj.where.floor = r.floor(o, field, defaultFloor);
    // A cone looks the same from every side, so it needs no yaw; if one is given, the key check
    // above has already faulted it.
    const bool needsYaw = *kind != CourseObjectKind::Cone;
    if (auto yaw = r.yaw(o, field, needsYaw)) obj.yaw = static_cast<float>(*yaw);
    // Length, colour and model are looked up for every kind without asking which one it is. Where
    // the kind does not take them, the key check has already recorded a fault, so the value cannot
    // reach a returned course.
    if (auto len = r.number(o, field, "length", false)) {
      if (*len < 0.5 || *len > 12.0)
        r.fault(field + ".length", "must be 0.5..12 m");
      else
        obj.length = static_cast<float>(*len);
    }
    if (auto colour = r.integer(o, field, "colour", false)) obj.colour = *colour;
    if (auto model = r.integer(o, field, "model", false)) obj.model = *model;
    // The heading is asked for as required, so reading it for other kinds would report it missing
    // on each of them.
    if (*kind == CourseObjectKind::ParkingPlace)
      if (auto h = r.integer(o, field, "heading", true)) obj.heading = *h;
    c.objects.push_back(obj);
  }
}

// Unlike markers and objects, traffic may be left out, and the course then has no moving cars.
void readTraffic(Reader& r, const Json& root, Course& c, int defaultFloor) {
  const Json* list = r.list(root, "", "traffic", false, kMostTraffic);
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string field = fmt::format("traffic[{}]", i);
    const Json& t = (*list)[i];
    if (!t.is_object()) {
      r.fault(field, "must be an object");
      continue;
    }
    r.onlyKeys(t, field,
               {"start", "floor", "yaw", "route", "loop", "running", "speed", "colour", "trigger", "triggerSize",
                "triggerFloor"});
    CourseTraffic car;
    if (auto at = r.pair(t, field, "start", true)) car.start.at = *at;
    car.start.floor = r.floor(t, field, defaultFloor);
    if (auto yaw = r.yaw(t, field, true)) car.yaw = static_cast<float>(*yaw);
    if (const Json* route = r.list(t, field, "route", true, kMostWaypoints)) {
      // A waypoint that cannot be used is reported and left out, and the rest are still checked.
      if (route->empty())
        r.fault(field + ".route", "must list at least one waypoint");
      else
        for (size_t k = 0; k < route->size(); ++k)
          if (auto p = r.pair((*route)[k], fmt::format("{}.route[{}]", field, k))) car.route.push_back(*p);
    }
    if (auto loop = r.flag(t, field, "loop")) car.loop = *loop;
    if (auto running = r.flag(t, field, "running")) car.running = *running;
    if (auto speed = r.number(t, field, "speed", false)) {
      if (*speed < 3.0 || *speed > 40.0)
        r.fault(field + ".speed", "must be 3..40 km/h");
      else
        car.speed = static_cast<float>(*speed);
    }
    if (auto colour = r.integer(t, field, "colour", false)) car.colour = *colour;
    car.trigger = r.pair(t, field, "trigger", false);
    car.triggerFloor = r.floor(t, field, 0, "triggerFloor");
    // The value is fetched with `member` so that `pair` can be called with the 50 m limit. `pair`
    // compares sizes without their sign, so a side of -10 passes it and is stopped by the lower
    // bound of 0.5 below.
    if (const Json* size = r.member(t, field, "triggerSize", false)) {
      const std::string sizeField = field + ".triggerSize";
      if (auto sides = r.pair(*size, sizeField, kLargestTrigger)) {
        if (sides->x < kSmallestTrigger || sides->y < kSmallestTrigger)
          r.fault(sizeField, fmt::format("each side must be {}..{} m", kSmallestTrigger, kLargestTrigger));
        else
          car.triggerSize = *sides;
      }
    }
    if (!car.running && !car.trigger) r.fault(field + ".trigger", "missing: a waiting car needs its start trigger");
    c.traffic.push_back(std::move(car));
  }
}

// Keys met twice in one object: JSON readers keep only the last, so a
// course would silently lose the first "at". Each is named by its field.
class DuplicateKeys {
public:
  // The parser calls this for each event in document order, and m_frames mirrors the objects and
  // arrays open at that moment. It returns true because false would make the parser drop the value
  // from the result.
  bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
    switch (event) {
    case Json::parse_event_t::object_start:
    case Json::parse_event_t::array_start:
      // The new object or array is itself an element of the array around it, so that array's index
      // must move on before the new frame covers it.
      countElement();
      m_frames.push_back({event == Json::parse_event_t::object_start, {}, {}, -1});
      break;
    case Json::parse_event_t::object_end:
    case Json::parse_event_t::array_end:
      if (!m_frames.empty()) m_frames.pop_back();
      break;
    case Json::parse_event_t::key:
      if (!m_frames.empty() && parsed.is_string()) {
        Frame& top = m_frames.back();
        top.key = parsed.get<std::string>();
        // The key is stored in the frame first, so `path` already ends in it. A key given three
        // times is listed twice.
        if (!top.keys.insert(top.key).second) m_found.push_back(path());
      }
      break;
    case Json::parse_event_t::value: countElement(); break;
    }
    return true;
  }
  const std::vector<std::string>& found() const { return m_found; }

private:
  // One open object or array. `keys` and `key` serve objects, with `key` the latest one met;
  // `index` serves arrays and starts at -1, so that the first element brings it to 0.
  struct Frame {
    bool object;
    std::set<std::string> keys;
    std::string key;
    long index;
  };
  // Does nothing inside an object, where the key and not a position names the value.
  void countElement() {
    if (!m_frames.empty() && !m_frames.back().object) ++m_frames.back().index;
  }
  // Builds the same form as Reader::join. With the root at key "objects", the array at index 2 and
  // the object in it at key "at", it gives "objects[2].at".
  std::string path() const {
    std::string p;
    for (size_t i = 0; i < m_frames.size(); ++i) {
      const Frame& f = m_frames[i];
      if (f.object) p += (p.empty() ? "" : ".") + f.key;
      else p += fmt::format("[{}]", f.index);
    }
    return p;
  }
  std::vector<Frame> m_frames;
  std::vector<std::string> m_found;
};

// "P2-17": floor 2, bay 17.
std::optional<CourseFill::Bay> bayName(const std::string& name) {
  // The length is tested first, so the fixed positions read after it exist. Four characters is the
  // shortest name, such as "P2-7".
  if (name.size() < 4 || name[0] != 'P' || name[2] != '-' || name[1] < '1' || name[1] > '4') return std::nullopt;
  int id = 0;
  for (size_t i = 3; i < name.size(); ++i) {
    // isdigit is undefined for negative char values, hence the cast. The index limit allows two
    // digits: "17" goes 1, then 1 * 10 + 7 = 17, and a third digit refuses the name.
    if (!std::isdigit(static_cast<unsigned char>(name[i])) || i > 4) return std::nullopt;
    id = id * 10 + (name[i] - '0');
  }
  return CourseFill::Bay{name[1] - '0', id};
}

// Without the key, `c.fill` stays empty and filledParkedCars adds no cars. With it, the share is
// required and the rest may be left out.
void readFill(Reader& r, const Json& root, Course& c) {
  const Json* f = r.member(root, "", "fill", false);
  if (!f) return;
  if (!f->is_object()) return r.fault("fill", "must be an object");
  r.onlyKeys(*f, "fill", {"share", "seed", "floors", "keepEmpty"});
  CourseFill fill;
  if (auto share = r.number(*f, "fill", "share", true)) {
    if (*share < 0.0 || *share > 1.0)
      r.fault("fill.share", "must be 0..1");
    else
      fill.share = static_cast<float>(*share);
  }
  if (auto seed = r.integer(*f, "fill", "seed", false)) fill.seed = *seed;
  // Leaving the floors out, or giving an empty list, makes fillFloors use those of the markers and
  // bays. It also sorts the list and drops repeats, so neither is checked here.
  if (const Json* floors = r.list(*f, "fill", "floors", false, 4)) {
    for (size_t i = 0; i < floors->size(); ++i) {
      const Json& v = (*floors)[i];
      if (!v.is_number_integer() || v.get<std::int64_t>() < 1 || v.get<std::int64_t>() > 4)
        r.fault(fmt::format("fill.floors[{}]", i), "must be 1..4");
      else
        fill.floors.push_back(v.get<int>());
    }
  }
  if (const Json* keep = r.list(*f, "fill", "keepEmpty", false, kMostKeptBays)) {
    for (size_t i = 0; i < keep->size(); ++i) {
      const Json& v = (*keep)[i];
      const auto bay = v.is_string() ? bayName(v.get<std::string>()) : std::nullopt;
      if (!bay)
        r.fault(fmt::format("fill.keepEmpty[{}]", i), "must name a bay, \"P2-17\"");
      else
        fill.keepEmpty.push_back(*bay);
    }
  }
  c.fill = fill;
}

} // namespace

// These names are also what a file's "kind" is compared with, exactly and with case, so changing
// one makes the files that use it fail to load.
const char* courseObjectKindName(CourseObjectKind kind) {
  switch (kind) {
  case CourseObjectKind::ParkingPlace:
    return "ParkingPlace";
  case CourseObjectKind::ParkedCar:
    return "parkedCar";
  case CourseObjectKind::Cone:
    return "cone";
  case CourseObjectKind::Barrier:
    return "barrier";
  case CourseObjectKind::Arrow:
    return "arrow";
  }
  return "?";
}

// Searches by the names above, so the two directions cannot disagree. A new kind must be added to
// this list too, or files could not use it.
std::optional<CourseObjectKind> courseObjectKindFromName(const std::string& name) {
  for (auto k : {CourseObjectKind::ParkingPlace, CourseObjectKind::ParkedCar, CourseObjectKind::Cone,
                 CourseObjectKind::Barrier, CourseObjectKind::Arrow})
    if (name == courseObjectKindName(k)) return k;
  return std::nullopt;
}

// The pointers lead into `objects` and may dangle once that vector grows, as it does in
// applyCourseFill, so ask again after such a change. They keep the file's order, and bayRoom takes
// the first.
std::vector<const CourseObject*> Course::bays() const {
  std::vector<const CourseObject*> out;
  for (const auto& o : objects)
    if (o.kind == CourseObjectKind::ParkingPlace) out.push_back(&o);
  return out;
}

// Width, then length, in metres. Any number other than 1 to 3 gets the default size. CourseFill
// tests its gaps with these sizes, so changing one can change which bays get a car.
glm::vec2 parkedCarSize(int model) {
  switch (model) {
  case 1:
    return {1.72f, 3.8f};
  case 2:
    return {1.84f, 4.5f};
  case 3:
    return {2.0f, 4.8f};
  default:
    return {1.72f, 4.0f};
  }
}

// Gives, for example, "a.json: course 1-3: markers[0].at: missing". An empty course name becomes
// "?", the same mark the Reader uses until it knows the name.
std::string courseFault(const std::string& file, const std::string& course, const std::string& field,
                        const std::string& message) {
  return fmt::format("{}: course {}: {}: {}", file, course.empty() ? "?" : course, field, message);
}

// Only two faults end the work early, text that is not JSON and a root that is not an object,
// since nothing further could be read from either.
CourseLoad parseCourse(const std::string& text, const std::string& file) {
  CourseLoad out;
  Reader r(file, out.faults);
  r.begin();
  Json root;
  DuplicateKeys duplicates;
  try {
    // std::ref matters: the parser takes its callback by value, so without it a copy would collect
    // the repeated keys and `duplicates` would stay empty.
    root = Json::parse(markNonFinite(text), std::ref(duplicates));
  } catch (const Json::exception& e) {
    r.fault("(file)", std::string("not valid JSON: ") + e.what());
    return out;
  }
  // Reported before the mode and level are read, so these faults carry "?" as the course.
  for (const auto& field : duplicates.found()) r.fault(field, "is given more than once");
  if (!root.is_object()) {
    r.fault("(file)", "must hold one object");
    return out;
  }
  Course c;
  c.file = file;
  const auto mode = r.integer(root, "", "mode", true);
  const auto level = r.integer(root, "", "level", true);
  // The name is set before the ranges are checked, so even a fault about a bad level names the
  // course as the file gives it. If either number is missing, the name stays "?".
  if (mode && level) {
    c.mode = *mode;
    c.level = *level;
    c.name = fmt::format("{}-{}", *mode, *level);
    r.setCourse(c.name);
    if (*mode < 1 || *mode > state::kModes) r.fault("mode", fmt::format("must be 1..{}", state::kModes));
    if (*level < 1 || *level > state::kLevelsPerMode)
      r.fault("level", fmt::format("must be 1..{}", state::kLevelsPerMode));
  }
  r.onlyKeys(root, "", {"mode", "level", "title", "teaches", "floor", "markers", "objects", "traffic", "fill"});
  if (auto title = r.text(root, "", "title", false)) {
    if (title->size() > kMostTitle) r.fault("title", fmt::format("is longer than {} characters", kMostTitle));
    else c.title = *title;
  }
  if (auto teaches = r.text(root, "", "teaches", false)) {
    if (teaches->size() > kMostTeaches) r.fault("teaches", fmt::format("is longer than {} characters", kMostTeaches));
    else c.teaches = *teaches;
  }
  // Must come before the readers below: the course's floor is the default for each marker, object
  // and traffic car that gives none. It is 1 when the file does not say.
  const int floor = r.floor(root, "", 1);
  readMarkers(r, root, c, floor);
  readObjects(r, root, c, floor);
  readTraffic(r, root, c, floor);
  readFill(r, root, c);
  if (r.ok()) out.course = std::move(c);
  return out;
}

// The path serves as the file name in the faults. Text that cannot be read gives one fault with
// the reason from readCourseText, and no course.
CourseLoad loadCourseFile(const std::string& path) {
  std::string why;
  auto text = readCourseText(path, why);
  if (!text) {
    CourseLoad out;
    out.faults.push_back(courseFault(path, "?", "(file)", why));
    return out;
  }
  return parseCourse(*text, path);
}

std::string shippedCourseDir() { return std::string(PARKING_ASSET_DIR) + "/courses"; }

// The level is padded to two digits and the mode is not: mode 2, level 7 gives "course-2-07.json",
// while the course's own name is "2-7".
std::string courseFilePath(const std::string& dir, int mode, int level) {
  return fmt::format("{}/course-{}-{:02}.json", dir, mode, level);
}

} // namespace world
