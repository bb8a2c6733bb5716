#pragma once
// Helpers that make registering a controller's operations and members one line each.
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

#include <fmt/format.h>

#include <string>
#include <type_traits>

namespace engine {

/// Text form of a member value for the console.
template <typename V> std::string toConsoleText(const V& v) {
  if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
  else if constexpr (std::is_floating_point_v<V>) return formatFloat(static_cast<double>(v));
  else if constexpr (std::is_integral_v<V>) return fmt::format("{}", v);
  else if constexpr (std::is_convertible_v<V, std::string>) return fmt::format("\"{}\"", std::string(v));
  else return fmt::format("{}", v);
}

/// Registers class T, found as the first live T in the loaded objects.
template <typename T> class ClassBinding {
public:
  explicit ClassBinding(std::string name) : m_name(std::move(name)) {
    Registry::instance().addClass(m_name, [](Engine& e) -> Behaviour* { return e.findObjectOfType<T>(true); });
  }
  /// An operation without argument.
  ClassBinding& op(const std::string& opName, void (T::*fn)()) {
    Registry::instance().addOperation(
        m_name, opName, [fn](Behaviour& b, int) { (static_cast<T&>(b).*fn)(); }, false);
    return *this;
  }
  /// An operation with one fixed integer argument.
  ClassBinding& op(const std::string& opName, void (T::*fn)(int)) {
    Registry::instance().addOperation(
        m_name, opName, [fn](Behaviour& b, int a) { (static_cast<T&>(b).*fn)(a); }, true);
    return *this;
  }
  /// An operation whose argument means something only from lo to hi: any other is refused with an error.
  ClassBinding& op(const std::string& opName, void (T::*fn)(int), int lo, int hi) {
    Registry::instance().addOperation(
        m_name, opName, [fn](Behaviour& b, int a) { (static_cast<T&>(b).*fn)(a); }, true, Registry::ArgRange{lo, hi});
    return *this;
  }
  /// A member of the live instance.
  template <typename V> ClassBinding& member(const std::string& memberName, V T::*field) {
    Registry::instance().addMember(m_name, memberName, [field](Engine& e) -> std::optional<std::string> {
      T* t = e.findObjectOfType<T>(true);
      if (!t) return std::nullopt;
      return toConsoleText(t->*field);
    });
    return *this;
  }
  /// Any value computed from the engine (class-wide members, derived values).
  ClassBinding& value(const std::string& memberName, Registry::Getter get) {
    Registry::instance().addMember(m_name, memberName, std::move(get));
    return *this;
  }

private:
  std::string m_name;
};

} // namespace engine
