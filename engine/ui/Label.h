#pragma once
// A line (or lines) of text drawn with the game's TrueType font. Text that
// does not fit its rectangle is drawn smaller until it fits, never spilled.
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Label : public Graphic {
public:
  /// Where the text sits in the rectangle.
  enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

  Label() { raycastTarget = false; }
  explicit Label(std::string text) : m_text(std::move(text)) { raycastTarget = false; }

  const std::string& text() const { return m_text; }
  /// Replaces the text (UTF-8; "\n" starts a new line).
  void setText(std::string text) { m_text = std::move(text); }

  /// Text height in canvas units.
  float fontSize = 32.0f;
  Align alignment = Align::Center;
  /// Draw with the bold face.
  bool bold = true;
  /// A soft dark outline behind the letters, for text over pictures.
  bool outline = false;

private:
  std::string m_text;
};

} // namespace engine
