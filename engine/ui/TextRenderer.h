#pragma once
// Turns text into white RGBA pixels with the game's one bold sans-serif
// TrueType font (DejaVu Sans from the Debian font package, looked up at run
// time). Without a font file text is simply not drawn, with one log line.
#include "engine/ui/Bitmap.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class TextRenderer {
public:
  static TextRenderer& instance();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  /// True when a font file was found and opened.
  bool available();
  /// The text in white, lines split at '\n', each line placed at `lineAlign`
  /// (0 left, 0.5 centred, 1 right) of the widest. Empty when nothing to draw.
  Bitmap render(std::string_view text, int pixelSize, bool bold, float lineAlign = 0.5f);
  /// The path of the font file in use ("" when none).
  const std::string& fontPath(bool bold);

private:
  TextRenderer();
  struct Font;
  /// The face of that weight set to that size (one face per font file: opening
  /// the file again for every size cost a millisecond or more and its own tables).
  Font* font(int pixelSize, bool bold);

  bool m_initialised = false;
  bool m_warned = false;
  std::string m_paths[2];
  std::unique_ptr<Font> m_fonts[2];
};

} // namespace engine
