#pragma once
// Turns the visible interface (UiTree's list) into overlay quads, painting
// icons and text into textures at the size they are shown and keeping them
// while they are in use.
#include "engine/render/Overlay.h"
#include "engine/ui/UiTree.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture;
class Image;
class Label;

class OverlayBuilder {
public:
  OverlayBuilder();
  ~OverlayBuilder();
  /// Appends the quads of these nodes, in order.
  void build(const std::vector<UiNode>& nodes, OverlayList& out);
  /// Textures held for icons and text (tests and the bench read it).
  size_t cachedTextures() const { return m_cache.size(); }

private:
  struct Entry {
    std::shared_ptr<Texture> texture;
    long long lastUsed = 0;
    int border = 0; // nine-slice sources
    int outset = 0;
  };
  void image(const UiNode& n, const Image& img, OverlayList& out);
  void label(const UiNode& n, const Label& lbl, OverlayList& out);
  void nineSlice(const UiNode& n, const std::string& name, glm::vec4 color, OverlayList& out);
  Entry* icon(const std::string& name, int w, int h);
  Entry* text(const std::string& text, int px, bool bold, float lineAlign);
  void sweep();

  std::map<std::string, Entry> m_cache;
  long long m_build = 0;
  float m_k = 1.0f;       // pixels per canvas unit this build
  float m_height = 0.0f;  // screen height in pixels
  glm::ivec4 m_clip{0, 0, -1, 0};
};

} // namespace engine
