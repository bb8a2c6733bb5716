/*
 * Finds the font files once, when the shared instance is first used, and draws strings through
 * SDL_ttf. render gets a face of the right weight and size from font, draws each line to its own
 * bitmap and then copies the lines into one. Each weight has a single open face that is resized on
 * demand, so a Font pointer holds its size only until font is next called for that weight.
 */
#include "engine/ui/TextRenderer.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

// The first existing file wins, so a font in the asset folder goes before an installed one. The
// error code stops exists from throwing; a folder that cannot be read counts as a miss.
std::string findFont(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  const std::string dirs[] = {
      std::string(PARKING_ASSET_DIR) + "/fonts/",
      "/usr/share/fonts/truetype/dejavu/",
      "/usr/share/fonts/dejavu/",
      "/usr/local/share/fonts/",
  };
  std::error_code ec;
  for (const std::string& d : dirs)
    if (std::filesystem::exists(d + file, ec)) return d + file;
  return {};
}

// Gives at least one line, which render needs for lines.back(). A trailing newline adds an empty
// line: "a\n" gives "a" and "".
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    lines.emplace_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// The caller still owns s; only the converted copy is freed here. Rows are copied one at a time
// because a surface's pitch may be longer than its width times 4 bytes.
Bitmap fromSurface(SDL_Surface* s) {
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!c) return {};
  Bitmap b(c->w, c->h);
  SDL_LockSurface(c);
  for (int y = 0; y < c->h; ++y)
    std::memcpy(&b.rgba[static_cast<size_t>(y) * static_cast<size_t>(c->w) * 4],
                static_cast<const std::uint8_t*>(c->pixels) + static_cast<ptrdiff_t>(y) * c->pitch,
                static_cast<size_t>(c->w) * 4);
  SDL_UnlockSurface(c);
  SDL_FreeSurface(c);
  return b;
}

} // namespace

struct TextRenderer::Font {
  TTF_Font* font = nullptr;
  int size = 0; // the size the face is set to
  ~Font() {
    if (font) TTF_CloseFont(font);
  }
};

TextRenderer& TextRenderer::instance() {
  static TextRenderer r;
  return r;
}

TextRenderer::TextRenderer() {
  m_paths[0] = findFont(false);
  m_paths[1] = findFont(true);
  // Each weight can stand in for the other, so afterwards both paths are set or both are empty,
  // and testing one is enough.
  if (m_paths[1].empty()) m_paths[1] = m_paths[0];
  if (m_paths[0].empty()) m_paths[0] = m_paths[1];
  if (m_paths[1].empty()) {
    logWarn("text: no DejaVu Sans font found (install fonts-dejavu-core); labels stay blank");
    return;
  }
  if (TTF_Init() != 0) {
    logWarn("text: cannot start the font library: {}", TTF_GetError());
    return;
  }
  m_initialised = true;
}

TextRenderer::~TextRenderer() {
  // Faces have to be closed before TTF_Quit; left to the members' own destruction, they would be
  // closed after it.
  m_fonts[0].reset();
  m_fonts[1].reset();
  if (m_initialised) TTF_Quit();
}

bool TextRenderer::available() { return m_initialised; }

const std::string& TextRenderer::fontPath(bool bold) { return m_paths[bold ? 1 : 0]; }

TextRenderer::Font* TextRenderer::font(int pixelSize, bool bold) {
  if (!m_initialised) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 512);
  auto& slot = m_fonts[bold ? 1 : 0];
  if (!slot) {
    slot = std::make_unique<Font>();
    slot->font = TTF_OpenFont(m_paths[bold ? 1 : 0].c_str(), pixelSize);
    slot->size = pixelSize;
    // The slot stays filled after a failed open, so the file is not tried again on every call.
    if (!slot->font && !m_warned) {
      m_warned = true;
      logWarn("text: cannot open {}: {}", m_paths[bold ? 1 : 0], TTF_GetError());
    }
  }
  if (!slot->font) return nullptr;
  if (slot->size != pixelSize) {
    // The same steps as opening at that size; the face's glyph cache starts over.
    if (TTF_SetFontSize(slot->font, pixelSize) != 0) {
      logWarn("text: cannot set size {}: {}", pixelSize, TTF_GetError());
      // The clamp never gives 0, so the next call sees a different size and tries to set it again.
      slot->size = 0;
      return nullptr;
    }
    slot->size = pixelSize;
  }
  return slot.get();
}

Bitmap TextRenderer::render(std::string_view text, int pixelSize, bool bold, float lineAlign) {
  if (text.empty()) return {};
  Font* f = font(pixelSize, bold);
  if (!f) return {};
  const int lineSkip = TTF_FontLineSkip(f->font);
  std::vector<Bitmap> lines;
  int width = 0;
  for (const std::string& line : splitLines(text)) {
    Bitmap b;
    if (!line.empty())
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(f->font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
        b = fromSurface(s);
        SDL_FreeSurface(s);
      }
    width = std::max(width, b.width);
    lines.push_back(std::move(b));
  }
  if (width == 0) return {};
  // Lines start lineSkip apart and the last may be taller: three lines, a skip of 20 and a last
  // height of 24 give 2 * 20 + 24 = 64.
  const int height = lineSkip * static_cast<int>(lines.size() - 1) + std::max(lines.back().height, lineSkip);
  Bitmap out(width, height);
  for (size_t i = 0; i < lines.size(); ++i) {
    const Bitmap& b = lines[i];
    if (b.empty()) continue;
    const int x = static_cast<int>(std::lround(static_cast<float>(width - b.width) * std::clamp(lineAlign, 0.0f, 1.0f)));
    const int y = lineSkip * static_cast<int>(i);
    for (int row = 0; row < b.height && y + row < height; ++row)
      std::memcpy(&out.rgba[(static_cast<size_t>(y + row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4],
                  &b.rgba[static_cast<size_t>(row) * static_cast<size_t>(b.width) * 4], static_cast<size_t>(b.width) * 4);
  }
  return out;
}

} // namespace engine
