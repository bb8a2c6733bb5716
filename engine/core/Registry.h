#pragma once
// The one way in for a click: every controller registers its button
// operations here (name -> call with an optional int), and the members the
// console may read. Scene buttons and the console both go through it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Behaviour;

class Registry {
public:
  /// A button operation: gets the live controller and the button's fixed argument (0 when it has none).
  using Operation = std::function<void(Behaviour&, int)>;
  /// Reads a member of the live instance (or a class-wide one) as text; nullopt when there is nothing to read.
  using Getter = std::function<std::optional<std::string>(Engine&)>;
  /// Finds the live instance of a class, or null.
  using Locator = std::function<Behaviour*(Engine&)>;

  static Registry& instance();

  void addClass(std::string className, Locator locate);
  /// The whole numbers an operation's argument may take.
  struct ArgRange {
    int lo, hi;
  };
  void addOperation(std::string className, std::string op, Operation fn, bool takesInt,
                    std::optional<ArgRange> range = std::nullopt);
  void addMember(std::string className, std::string member, Getter get);

  struct Result {
    bool ok = false;
    std::string error;
  };
  /// Runs Class.op on its live instance.
  Result call(Engine& engine, std::string_view className, std::string_view op, std::optional<int> arg) const;
  /// Runs op on a given instance (used by scene buttons, which hold their target).
  Result callOn(Behaviour& target, std::string_view className, std::string_view op, int arg) const;
  std::optional<std::string> get(Engine& engine, std::string_view className, std::string_view member,
                                 std::string* error) const;
  bool hasOperation(std::string_view className, std::string_view op) const;
  std::vector<std::string> operations(std::string_view className) const;

private:
  struct OpInfo {
    Operation fn;
    bool takesInt = false;
    std::optional<ArgRange> range; // an argument outside it is refused, not passed on
  };
  static std::optional<std::string> outOfRange(std::string_view className, std::string_view op, const OpInfo& info,
                                               int arg);
  struct ClassInfo {
    Locator locate;
    std::map<std::string, OpInfo, std::less<>> ops;
    std::map<std::string, Getter, std::less<>> members;
  };
  std::map<std::string, ClassInfo, std::less<>> m_classes;
};

/// Formats a float the way the console prints it: up to 6 significant digits.
std::string formatFloat(double value);

} // namespace engine
