/*
 * Keeps one map from class name to locator, operations and member getters, which the add functions
 * fill and the string lookups read. A call passes the name, argument and range checks before its
 * target is located and run, so a refused call touches no object. Refusals come back as text for
 * the caller to show.
 */
#include "engine/core/Registry.h"

#include "engine/core/Behaviour.h"

#include <fmt/format.h>

namespace engine {

// Built on first use, so registrations made during static initialization already find it
// constructed.
Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

// operator[] creates a missing entry, so a class and its operations may be registered in either
// order; repeating this replaces only the locator.
void Registry::addClass(std::string className, Locator locate) { m_classes[std::move(className)].locate = std::move(locate); }

void Registry::addOperation(std::string className, std::string op, Operation fn, bool takesInt,
                            std::optional<ArgRange> range) {
  // One entry per name: registering it again replaces the earlier operation, even if the two
  // differ in taking an argument.
  m_classes[std::move(className)].ops[std::move(op)] = OpInfo{std::move(fn), takesInt, range};
}

std::optional<std::string> Registry::outOfRange(std::string_view className, std::string_view op, const OpInfo& info,
                                                int arg) {
  // nullopt means accepted. Both ends count: with 0 to 3, 3 passes and 4 is refused.
  if (!info.range || (arg >= info.range->lo && arg <= info.range->hi)) return std::nullopt;
  return fmt::format("{}.{} takes {} to {}, not {}", className, op, info.range->lo, info.range->hi, arg);
}

void Registry::addMember(std::string className, std::string member, Getter get) {
  m_classes[std::move(className)].members[std::move(member)] = std::move(get);
}

Registry::Result Registry::call(Engine& engine, std::string_view className, std::string_view op,
                                std::optional<int> arg) const {
  auto c = m_classes.find(className);
  if (c == m_classes.end()) return {false, fmt::format("unknown class {}", className)};
  auto o = c->second.ops.find(op);
  if (o == c->second.ops.end()) return {false, fmt::format("unknown operation {}.{}", className, op)};
  if (o->second.takesInt && !arg) return {false, fmt::format("{}.{} needs an integer argument", className, op)};
  if (!o->second.takesInt && arg) return {false, fmt::format("{}.{} takes no argument", className, op)};
  if (auto why = outOfRange(className, op, o->second, arg.value_or(0))) return {false, *why};
  // Located anew on each call, so no pointer to a destroyed object is kept. An entry made without
  // addClass has an empty locator and ends as "no live".
  Behaviour* target = c->second.locate ? c->second.locate(engine) : nullptr;
  if (!target) return {false, fmt::format("no live {} in scene", className)};
  o->second.fn(*target, arg.value_or(0));
  return {true, {}};
}

// The target must really be of the named class: ClassBinding's operations downcast it unchecked.
// takesInt isn't consulted, so an operation without argument simply ignores arg.
Registry::Result Registry::callOn(Behaviour& target, std::string_view className, std::string_view op, int arg) const {
  auto c = m_classes.find(className);
  if (c == m_classes.end()) return {false, fmt::format("unknown class {}", className)};
  auto o = c->second.ops.find(op);
  if (o == c->second.ops.end()) return {false, fmt::format("unknown operation {}.{}", className, op)};
  if (auto why = outOfRange(className, op, o->second, arg)) return {false, *why};
  o->second.fn(target, arg);
  return {true, {}};
}

std::optional<std::string> Registry::get(Engine& engine, std::string_view className, std::string_view member,
                                         std::string* error) const {
  auto c = m_classes.find(className);
  if (c == m_classes.end()) {
    if (error) *error = fmt::format("unknown class {}", className);
    return std::nullopt;
  }
  auto m = c->second.members.find(member);
  if (m == c->second.members.end()) {
    if (error) *error = fmt::format("unknown member {}.{}", className, member);
    return std::nullopt;
  }
  // An empty value is reported as a missing instance; on success *error stays untouched.
  auto value = m->second(engine);
  if (!value && error) *error = fmt::format("no live {} in scene", className);
  return value;
}

bool Registry::hasOperation(std::string_view className, std::string_view op) const {
  auto c = m_classes.find(className);
  return c != m_classes.end() && c->second.ops.find(op) != c->second.ops.end();
}

// Names come out sorted, as the map holds them; an unknown class gives an empty list.
std::vector<std::string> Registry::operations(std::string_view className) const {
  std::vector<std::string> out;
  auto c = m_classes.find(className);
  if (c != m_classes.end())
    for (const auto& [name, info] : c->second.ops) out.push_back(name);
  return out;
}

// 0.1f widened to double still prints 0.1; 1234567 prints 1.23457e+06.
std::string formatFloat(double value) { return fmt::format("{:.6g}", value); }

} // namespace engine
