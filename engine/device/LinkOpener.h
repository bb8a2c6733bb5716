#pragma once
// Opens an address in the system's browser or store app. The address is
// handed to the opener program as one argument (no shell ever sees it), and
// only for the allowed schemes; anything else is refused with a log line.
#include "engine/core/System.h"

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine {

class LinkOpener : public System {
public:
  /// program: the opener looked up on PATH (xdg-open); empty only records
  /// and logs (headless runs). schemes: allowed schemes, compared without case.
  LinkOpener(std::string program, std::vector<std::string> schemes);
  ~LinkOpener() override;

  /// Hands the address to the opener; false when refused or the opener could not start.
  bool open(const std::string& address);
  /// Every address accepted so far, in order.
  const std::vector<std::string>& opened() const { return m_opened; }

  /// The address's scheme in lower case ("" when it has none).
  static std::string schemeOf(std::string_view address);

  /// Collects openers that have finished.
  void beginFrame(Engine&) override { reap(); }

private:
  void reap();

  std::string m_program;
  std::vector<std::string> m_schemes;
  std::vector<std::string> m_opened;
  std::vector<pid_t> m_children;
};

} // namespace engine
