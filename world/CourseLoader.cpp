/*
 * Turns the JSON text of a course file into a Course, or into a list of faults when a part of it
 * cannot be used. The text first goes through markNonFinite and is parsed; one Reader then serves
 * the root, marker, object and traffic fields, adding to the fault list of the CourseLoad being
 * returned. Reading goes on past a faulty field, so one pass can report several. Faulty values
 * leave defaults in the half-built course, which is why it is handed out only when the Reader
 * recorded nothing.
 */
#include "world/CourseLoader.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace world {
namespace {

using Json = nlohmann::json;

// JSON has no infinity or NaN, but a number too big for a double would stop
// the whole parse without saying where; such numbers are swapped for this
// marker text first, so the field that holds one is named in its fault.
const char* const kNonFinite = "\x01non-finite";

// Copies the text and looks only at numbers outside quoted strings. Each run that begins with a
// digit or minus is measured: 1e999 comes out as infinity and is replaced by the marker in quotes,
// while 2.5 is copied as it stands. A malformed run such as 1-2 is also copied, so that the parser
// reports it.
std::string markNonFinite(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (inString) {
      out += c;
      // A backslash takes the next character with it, so an escaped quote does not end the string.
      if (c == '\\' && i + 1 < text.size())
        out += text[++i];
      else if (c == '"')
        inString = false;
      ++i;
      continue;
    }
    if (c == '"') {
      inString = true;
      out += c;
      ++i;
      continue;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      size_t j = i + 1;
      while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.' ||
                                 text[j] == 'e' || text[j] == 'E' || text[j] == '+' || text[j] == '-'))
        ++j;
      const std::string token = text.substr(i, j - i);
      // Only overflow is caught here: a number too small, such as 1e-999, comes out at or near
      // zero and passes. The marker's first character is written as a JSON escape because a raw
      // control character is not allowed inside a JSON string.
      const double v = std::strtod(token.c_str(), nullptr);
      if (std::isinf(v))
        out += "\"\\u0001non-finite\"";
      else
        out += token;
      i = j;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

// Walks one course's JSON, collecting a fault for everything it cannot use.
class Reader {
public:
  Reader(std::string file, std::vector<std::string>& faults) : m_file(std::move(file)), m_faults(faults) {}

  void setCourse(std::string name) { m_course = std::move(name); }
  void fault(const std::string& field, const std::string& message) {
    m_faults.push_back(courseFault(m_file, m_course, field, message));
  }
  // Compares with the count taken by `begin`, so faults already in the list do not count.
  bool ok() const { return m_faults.size() == m_before; }
  void begin() { m_before = m_faults.size(); }

  // Every key of an object must be one the format knows: a misspelt key would
  // otherwise be silently ignored and its default used.
  void onlyKeys(const Json& object, const std::string& field, std::initializer_list<const char*> keys) {
    const std::set<std::string> known(keys.begin(), keys.end());
    for (const auto& item : object.items())
      if (!known.count(item.key())) fault(join(field, item.key()), "unknown field");
  }

  // The pointer leads into the parsed tree and is valid only while that tree lives. Null means
  // absent, with a fault only if the key was required; an explicit JSON null counts as present and
  // is left for the type checks to reject.
  const Json* member(const Json& object, const std::string& field, const char* key, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
      if (required) fault(join(field, key), "missing");
      return nullptr;
    }
    return &*it;
  }

  // An empty result stands for both an absent and an unusable value; the caller keeps its default
  // either way, and a fault was recorded for the unusable one.
  std::optional<double> number(const Json& object, const std::string& field, const char* key, bool required) {
    const Json* v = member(object, field, key, required);
    if (!v) return std::nullopt;
    return numberValue(*v, join(field, key));
  }
  std::optional<double> numberValue(const Json& v, const std::string& field) {
    // Tested before the type check, because an overflowing number arrives here as the marker text
    // and would otherwise be reported as not being a number.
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
    // A value written 3.0 is a floating-point number to the parser and is refused, as is an
    // integer too long for 64 bits.
    if (!v->is_number_integer()) {
      fault(join(field, key), "must be a whole number");
      return std::nullopt;
    }
    // Past an int it would wrap round into some other, perhaps valid, number.
    const bool fits = v->is_number_unsigned()
                          ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                v->get<std::int64_t>() <= std::numeric_limits<int>::max();
    // For example 4294967297 would turn into 1 in a 32-bit int and pass as a mode or level.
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
  std::optional<glm::vec2> pair(const Json& v, const std::string& field) {
    if (!v.is_array() || v.size() != 2) {
      fault(field, "must be [x, z]");
      return std::nullopt;
    }
    // Both halves are read before either is tested, so ["a", "b"] gives two faults, one for [0]
    // and one for [1].
    auto x = numberValue(v[0], field + "[0]");
    auto z = numberValue(v[1], field + "[1]");
    if (!x || !z) return std::nullopt;
    return glm::vec2(static_cast<float>(*x), static_cast<float>(*z));
  }
  std::optional<glm::vec2> pair(const Json& object, const std::string& field, const char* key, bool required) {
    const Json* v = member(object, field, key, required);
    if (!v) return std::nullopt;
    return pair(*v, join(field, key));
  }
  int floor(const Json& object, const std::string& field, int fallback, const char* key = "floor") {
    auto f = integer(object, field, key, false);
    if (!f) return fallback;
    if (*f < 1 || *f > 4) {
      fault(join(field, key), "must be 1..4");
      return fallback;
    }
    return *f;
  }

  static std::string join(const std::string& field, const std::string& key) {
    return field.empty() ? key : field + "." + key;
  }

private:
  std::string m_file;
  std::string m_course = "?";
  std::vector<std::string>& m_faults;
  size_t m_before = 0;
};

void readMarkers(Reader& r, const Json& root, Course& c, int defaultFloor) {
  const Json* list = r.member(root, "", "markers", true);
  if (!list) return;
  if (!list->is_array()) return r.fault("markers", "must be a list");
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
    // Added even when a field was faulty: the default then stands in a course that parseCourse
    // will not hand out.
    c.markers.push_back(p);
  }
}

void readObjects(Reader& r, const Json& root, Course& c, int defaultFloor) {
  const Json* list = r.member(root, "", "objects", true);
  if (!list) return;
  if (!list->is_array()) return r.fault("objects", "must be a list");
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string field = fmt::format("objects[{}]", i);
    const Json& o = (*list)[i];
    if (!o.is_object()) {
      r.fault(field, "must be an object");
      continue;
    }
    // The kind comes first because it decides which keys are allowed; without a known kind the
    // rest of the object is not checked.
    auto kindName = r.text(o, field, "kind", true);
    if (!kindName) continue;
    auto kind = courseObjectKindFromName(*kindName);
    if (!kind) {
      r.fault(field + ".kind", "unknown object kind \"" + *kindName + "\"");
      continue;
    }
    CourseObject obj;
    obj.kind = *kind;
    // A new kind needs a case here, or its keys go unchecked.
    switch (*kind) {
    case CourseObjectKind::ParkingPlace:
      r.onlyKeys(o, field, {"kind", "at", "floor", "yaw", "heading"});
      break;
    case CourseObjectKind::ParkedCar:
      r.onlyKeys(o, field, {"kind", "at", "floor", "yaw", "colour"});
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
    // A cone may not carry a yaw, as its key list already refuses one; the other kinds must state
    // it.
    const bool needsYaw = *kind != CourseObjectKind::Cone;
    if (auto yaw = r.number(o, field, "yaw", needsYaw)) obj.yaw = static_cast<float>(*yaw);
    // Both limits are allowed. A barrier without a length keeps the default of CourseObject.
    if (auto len = r.number(o, field, "length", false)) {
      if (*len < 0.5 || *len > 12.0)
        r.fault(field + ".length", "must be 0.5..12 m");
      else
        obj.length = static_cast<float>(*len);
    }
    if (auto colour = r.integer(o, field, "colour", false)) obj.colour = *colour;
    if (*kind == CourseObjectKind::ParkingPlace)
      if (auto h = r.integer(o, field, "heading", true)) obj.heading = *h;
    c.objects.push_back(obj);
  }
}

void readTraffic(Reader& r, const Json& root, Course& c, int defaultFloor) {
  const Json* list = r.member(root, "", "traffic", false);
  if (!list) return;
  if (!list->is_array()) return r.fault("traffic", "must be a list");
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
    if (auto yaw = r.number(t, field, "yaw", true)) car.yaw = static_cast<float>(*yaw);
    // Unusable waypoints are left out of car.route, but the index in their fault is the one in the
    // file, so route[2] names the third entry.
    if (const Json* route = r.member(t, field, "route", true)) {
      if (!route->is_array() || route->empty())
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
    // 0 lies outside the valid 1..4 and so marks a trigger floor that was not given.
    car.triggerFloor = r.floor(t, field, 0, "triggerFloor");
    if (auto size = r.pair(t, field, "triggerSize", false)) car.triggerSize = *size;
    if (!car.running && !car.trigger) r.fault(field + ".trigger", "missing: a waiting car needs its start trigger");
    c.traffic.push_back(std::move(car));
  }
}

// Binary mode keeps the bytes as they are. An empty file gives an empty text, which parseCourse
// then reports as not valid JSON; nothing is returned only when the file cannot be opened.
std::optional<std::string> readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

} // namespace

// These spellings are the ones course files use, capitals included, since courseObjectKindFromName
// compares against them; changing one makes files with the old spelling fail.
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

std::optional<CourseObjectKind> courseObjectKindFromName(const std::string& name) {
  // A new kind must be added to this list too, or its name is never recognised.
  for (auto k : {CourseObjectKind::ParkingPlace, CourseObjectKind::ParkedCar, CourseObjectKind::Cone,
                 CourseObjectKind::Barrier, CourseObjectKind::Arrow})
    if (name == courseObjectKindName(k)) return k;
  return std::nullopt;
}

// The pointers lead into `objects`, in its order, and stop being valid when that vector changes or
// the course goes away.
std::vector<const CourseObject*> Course::bays() const {
  std::vector<const CourseObject*> out;
  for (const auto& o : objects)
    if (o.kind == CourseObjectKind::ParkingPlace) out.push_back(&o);
  return out;
}

std::string courseFault(const std::string& file, const std::string& course, const std::string& field,
                        const std::string& message) {
  return fmt::format("{}: course {}: {}: {}", file, course.empty() ? "?" : course, field, message);
}

CourseLoad parseCourse(const std::string& text, const std::string& file) {
  CourseLoad out;
  Reader r(file, out.faults);
  r.begin();
  Json root;
  try {
    root = Json::parse(markNonFinite(text));
  } catch (const Json::exception& e) {
    r.fault("(file)", std::string("not valid JSON: ") + e.what());
    return out;
  }
  if (!root.is_object()) {
    r.fault("(file)", "must hold one object");
    return out;
  }
  Course c;
  c.file = file;
  const auto mode = r.integer(root, "", "mode", true);
  const auto level = r.integer(root, "", "level", true);
  // The name is set before the range checks so that their faults carry it: mode 5, level 3 is
  // reported as course 5-3. The level is not padded here, unlike in the file name.
  if (mode && level) {
    c.mode = *mode;
    c.level = *level;
    c.name = fmt::format("{}-{}", *mode, *level);
    r.setCourse(c.name);
    if (*mode < 1 || *mode > 3) r.fault("mode", "must be 1..3");
    if (*level < 1 || *level > 10) r.fault("level", "must be 1..10");
  }
  r.onlyKeys(root, "", {"mode", "level", "title", "floor", "markers", "objects", "traffic"});
  if (auto title = r.text(root, "", "title", false)) c.title = *title;
  // Read before the lists because it is the floor of each entry that states none; if the file
  // gives no floor either, that is floor 1.
  const int floor = r.floor(root, "", 1);
  readMarkers(r, root, c, floor);
  readObjects(r, root, c, floor);
  readTraffic(r, root, c, floor);
  if (r.ok()) out.course = std::move(c);
  return out;
}

CourseLoad loadCourseFile(const std::string& path) {
  auto text = readWhole(path);
  if (!text) {
    CourseLoad out;
    out.faults.push_back(courseFault(path, "?", "(file)", "cannot be read"));
    return out;
  }
  return parseCourse(*text, path);
}

std::string shippedCourseDir() { return std::string(PARKING_ASSET_DIR) + "/courses"; }

// Pads the level to two digits: mode 2, level 7 gives course-2-07.json, and level 10 gives
// course-2-10.json.
std::string courseFilePath(const std::string& dir, int mode, int level) {
  return fmt::format("{}/course-{}-{:02}.json", dir, mode, level);
}

} // namespace world
