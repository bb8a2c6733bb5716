#pragma once
// A text element of the interface.
#include "engine/core/Component.h"

#include <string>

namespace engine {

class Label : public Component {
public:
  Label() = default;
  explicit Label(std::string text) : m_text(std::move(text)) {}
  const std::string& text() const { return m_text; }
  void setText(std::string text) { m_text = std::move(text); }

private:
  std::string m_text;
};

} // namespace engine
