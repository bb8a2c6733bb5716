/*
 * Turns each visible node's Image and Label components into textured quads, in node order. build()
 * first stores the scale, screen height and clip that the helpers read, so they only work inside a
 * build. Canvas coordinates grow upwards and quads are in pixels growing downwards, which is why y
 * is computed as height minus y times scale. Nine-slices, icons and text share one texture cache,
 * told apart by a key prefix, and every hit stamps the entry with the build number. Quads hold raw
 * texture pointers owned by that cache, so a list should be consumed before later builds can sweep
 * its textures away.
 */
#include "engine/ui/OverlayBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Icons are painted at sizes rounded up to a step, so a widget whose size
// creeps does not paint a new texture every frame.
int bucket(float px) {
  // At least 1 pixel, so an empty widget still asks for a small icon. The step grows with size: 50
  // becomes 52, 65 becomes 72 and 257 becomes 272, with 2048 as the ceiling.
  const int p = std::max(1, static_cast<int>(std::ceil(px)));
  const int step = p <= 64 ? 4 : p <= 256 ? 8 : 16;
  return std::min(2048, (p + step - 1) / step * step);
}

std::shared_ptr<Texture> upload(Bitmap b) {
  // An empty bitmap gives null, which callers cache too, so a picture that paints to nothing is
  // not painted again each build.
  if (b.empty()) return nullptr;
  return std::make_shared<Texture>(b.width, b.height, std::move(b.rgba));
}

glm::vec2 alignOf(Label::Align a) {
  // x: 0 left .. 1 right; y: 0 top .. 1 bottom (pixel space).
  switch (a) {
  case Label::Align::TopLeft: return {0.0f, 0.0f};
  case Label::Align::Top: return {0.5f, 0.0f};
  case Label::Align::TopRight: return {1.0f, 0.0f};
  case Label::Align::Left: return {0.0f, 0.5f};
  case Label::Align::Center: return {0.5f, 0.5f};
  case Label::Align::Right: return {1.0f, 0.5f};
  case Label::Align::BottomLeft: return {0.0f, 1.0f};
  case Label::Align::Bottom: return {0.5f, 1.0f};
  case Label::Align::BottomRight: return {1.0f, 1.0f};
  }
  return {0.5f, 0.5f};
}

} // namespace

OverlayBuilder::OverlayBuilder() = default;
OverlayBuilder::~OverlayBuilder() = default;

void OverlayBuilder::build(const std::vector<UiNode>& nodes, OverlayList& out) {
  // Counted before any lookup, so entries used in this build have age 0 when sweep() runs at the
  // end.
  ++m_build;
  m_k = Canvas::scaleFactor();
  m_height = static_cast<float>(Screen::height());
  for (const UiNode& n : nodes) {
    if (n.alpha <= 0.0f) continue;
    if (n.clipped) {
      const int x0 = static_cast<int>(std::floor(n.clip.xMin() * m_k));
      // The top pixel edge comes from the clip's upper canvas edge. At scale 1 on a 600 pixel high
      // screen, a clip from y 100 to 200 covers pixel rows 400 to 500. Floor and ceil widen it so
      // partly covered pixels stay in.
      const int y0 = static_cast<int>(std::floor(m_height - n.clip.yMax() * m_k));
      const int x1 = static_cast<int>(std::ceil(n.clip.xMax() * m_k));
      const int y1 = static_cast<int>(std::ceil(m_height - n.clip.yMin() * m_k));
      // Width and height are held at 0 or more because a negative width means "no clip"; an empty
      // clip must hide everything instead.
      m_clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    } else {
      m_clip = {0, 0, -1, 0};
    }
    for (const auto& c : n.object->components()) {
      if (const auto* img = dynamic_cast<const Image*>(c.get()); img && img->isActiveAndEnabled()) image(n, *img, out);
      else if (const auto* lbl = dynamic_cast<const Label*>(c.get()); lbl && lbl->isActiveAndEnabled()) label(n, *lbl, out);
    }
  }
  // Runs after all nodes are done: erasing earlier could drop an entry before this build has
  // stamped it as used.
  if (m_build % 30 == 0) sweep();
}

namespace {

glm::vec4 stateTint(const GameObject& o, glm::vec4 c) {
  // Pressed controls darken; unusable ones fade: the picture shows the state.
  if (const auto* s = o.getComponent<Selectable>()) {
    // Being unusable wins over being held. It halves only the alpha, while a press darkens only
    // the colour.
    if (!s->interactable) c.w *= 0.5f;
    else if (s->pointerHeld()) c = glm::vec4(glm::vec3(c) * 0.8f, c.w);
  }
  return c;
}

} // namespace

void OverlayBuilder::image(const UiNode& n, const Image& img, OverlayList& out) {
  glm::vec4 color = stateTint(*n.object, img.color);
  color.w *= n.alpha;
  if (color.w <= 0.0f) return;
  const Sprite& sprite = img.sprite();
  // These two names are drawn as nine-slices, so their corners keep their shape at any widget
  // size; aspect and fill settings do not apply to them.
  if (sprite.isIcon() && (sprite.iconName() == "panel" || sprite.iconName() == "button")) {
    nineSlice(n, sprite.iconName(), color, out);
    return;
  }
  Rect r = n.canvasRect;
  if (img.preserveAspect && !sprite.empty() && r.height > 0.0f) {
    const float a = sprite.aspect();
    // Shrinks the side that is too long and centres the rest: a square sprite in a 200 x 100
    // rectangle becomes 100 wide and moves right by 50.
    if (r.width / r.height > a) {
      const float w = r.height * a;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      const float h = r.width / a;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  OverlayQuad q;
  q.color = color;
  q.clip = m_clip;
  q.min = {r.xMin() * m_k, m_height - r.yMax() * m_k};
  q.max = {r.xMax() * m_k, m_height - r.yMin() * m_k};
  if (img.fillMethod() == Image::FillMethod::Horizontal) {
    const float f = img.fillAmount();
    if (f <= 0.0f) return;
    q.max.x = q.min.x + (q.max.x - q.min.x) * f;
    // The texture range is cut by the same fraction as the quad, so a partly filled bar shows part
    // of the picture rather than a squeezed one.
    q.uvMax.x = f;
  }
  if (sprite.texture()) {
    q.texture = sprite.texture().get();
  } else if (sprite.isIcon() && sprite.iconName() != "white") {
    // The key uses the node's own size, not the drawn rectangle, so a change in drawn scale alone
    // keeps the same texture.
    Entry* e = icon(sprite.iconName(), bucket(n.size.x * m_k), bucket(n.size.y * m_k));
    if (e) q.texture = e->texture.get();
  }
  out.push_back(q);
}

void OverlayBuilder::nineSlice(const UiNode& n, const std::string& name, glm::vec4 color, OverlayList& out) {
  const Rect r = n.canvasRect;
  const float minSide = std::min(n.size.x, n.size.y);
  // The radius is capped in canvas units, then converted to pixels. A 200 x 80 panel gets min(24,
  // 20) = 20 units, which is 30 pixels at scale 1.5; a button that size gets 16 units.
  const float radiusUnits = name == "panel" ? std::min(24.0f, minSide * 0.25f) : std::min(16.0f, minSide * 0.5f);
  const int radius = std::max(1, static_cast<int>(std::lround(radiusUnits * m_k)));
  // Widget size is not in the key, so all panels with the same pixel radius share one texture.
  const std::string key = fmt::format("9:{}:{}", name, radius);
  auto it = m_cache.find(key);
  if (it == m_cache.end()) {
    NineSlice s = paintNineSlice(name, radius);
    Entry e;
    e.border = s.border;
    e.outset = s.outset;
    e.texture = upload(std::move(s.bitmap));
    it = m_cache.emplace(key, std::move(e)).first;
  }
  Entry& e = it->second;
  e.lastUsed = m_build;
  if (!e.texture) return;
  // The width serves for both texture axes, so the source bitmap has to be square.
  const float size = static_cast<float>(e.texture->width());
  // Border and shadow follow the drawn scale, taken from the width alone; a zero-width node counts
  // as unscaled.
  const float scale = n.size.x > 0.0f ? r.width / n.size.x : 1.0f;
  const float b = static_cast<float>(e.border) * scale;
  const float o = static_cast<float>(e.outset) * scale;
  // Pixel edges of the three columns and rows, the shadow reaching outside.
  const float xs[4] = {r.xMin() * m_k - o, r.xMin() * m_k - o + b, r.xMax() * m_k + o - b, r.xMax() * m_k + o};
  const float ys[4] = {m_height - r.yMax() * m_k - o, m_height - r.yMax() * m_k - o + b, m_height - r.yMin() * m_k + o - b,
                       m_height - r.yMin() * m_k + o};
  const float uvEdge = static_cast<float>(e.border) / size;
  const float us[4] = {0.0f, uvEdge, 1.0f - uvEdge, 1.0f};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      OverlayQuad q;
      q.color = color;
      q.clip = m_clip;
      q.texture = e.texture.get();
      q.min = {xs[col], ys[row]};
      // In a widget narrower than two borders the inner edges cross. With edges 0, 20, 10, 30 the
      // middle column collapses to zero width at 20 instead of turning inside out, and the corner
      // columns overlap.
      q.max = {std::max(xs[col], xs[col + 1]), std::max(ys[row], ys[row + 1])};
      q.uvMin = {us[col], us[row]};
      q.uvMax = {us[col + 1], us[row + 1]};
      out.push_back(q);
    }
}

void OverlayBuilder::label(const UiNode& n, const Label& lbl, OverlayList& out) {
  if (lbl.text().empty()) return;
  glm::vec4 color = lbl.color;
  color.w *= n.alpha;
  if (color.w <= 0.0f) return;
  const glm::vec2 align = alignOf(lbl.alignment);
  // Text is rendered for the canvas scale only; the node's own scale stretches the finished bitmap
  // below, so a scale animation does not render new text.
  const int px = std::max(4, static_cast<int>(std::lround(lbl.fontSize * m_k)));
  Entry* e = text(lbl.text(), px, lbl.bold, align.x);
  if (!e) return;
  const Rect r = n.canvasRect;
  const float scale = n.size.x > 0.0f ? r.width / n.size.x : 1.0f;
  glm::vec2 size{static_cast<float>(e->texture->width()) * scale, static_cast<float>(e->texture->height()) * scale};
  // Text that does not fit shrinks to fit rather than spill out of its box.
  const glm::vec2 box{r.width * m_k, r.height * m_k};
  // One factor for both axes keeps the letters' proportions, and the 1 stops small text from
  // growing. A 300 x 40 text in a 200 x 50 box gets 2/3. A box side of zero sets no limit.
  const float fit = std::min({1.0f, box.x > 0.0f ? box.x / size.x : 1.0f, box.y > 0.0f ? box.y / size.y : 1.0f});
  size *= fit;
  const glm::vec2 topLeft{r.xMin() * m_k, m_height - r.yMax() * m_k};
  // The alignment fraction shares out the free space: 120 pixels of text in a 200 pixel box start
  // at 40 when centred and at 80 when right-aligned. Rounding puts the corner on a whole pixel.
  const glm::vec2 at = glm::round(topLeft + (box - size) * align);
  auto quad = [&](glm::vec2 offset, glm::vec4 c) {
    OverlayQuad q;
    q.texture = e->texture.get();
    q.color = c;
    q.clip = m_clip;
    q.min = at + offset;
    q.max = at + offset + size;
    out.push_back(q);
  };
  if (lbl.outline) {
    // The offset grows with the text, 1.92 pixels at size 32, but is never under one pixel. The
    // four dark copies go into the list before the letters so that the letters cover them.
    const float d = std::max(1.0f, static_cast<float>(px) * 0.06f);
    const glm::vec4 dark{0.0f, 0.0f, 0.0f, 0.55f * color.w};
    for (glm::vec2 off : {glm::vec2(-d, 0), glm::vec2(d, 0), glm::vec2(0, -d), glm::vec2(0, d)}) quad(off, dark);
  }
  quad({0.0f, 0.0f}, color);
}

OverlayBuilder::Entry* OverlayBuilder::icon(const std::string& name, int w, int h) {
  const std::string key = fmt::format("i:{}:{}x{}", name, w, h);
  auto it = m_cache.find(key);
  if (it == m_cache.end()) it = m_cache.emplace(key, Entry{upload(paintIcon(name, w, h)), 0, 0, 0}).first;
  it->second.lastUsed = m_build;
  return it->second.texture ? &it->second : nullptr;
}

OverlayBuilder::Entry* OverlayBuilder::text(const std::string& t, int px, bool bold, float lineAlign) {
  // Line alignment is part of the key because it is baked into the bitmap. Left and TopLeft both
  // give 0 and share a texture. The prefix is what sweep() uses to recognise text.
  const std::string key = fmt::format("t:{}:{}:{}:{}", px, bold ? 1 : 0, lineAlign, t);
  auto it = m_cache.find(key);
  if (it == m_cache.end())
    it = m_cache.emplace(key, Entry{upload(TextRenderer::instance().render(t, px, bold, lineAlign)), 0, 0, 0}).first;
  it->second.lastUsed = m_build;
  // The pointer stays valid while other entries are added, since a std::map does not move its
  // elements; only sweep() erases.
  return it->second.texture ? &it->second : nullptr;
}

void OverlayBuilder::sweep() {
  // Textures unused for a while go (text soon: a running clock makes a new
  // one every frame); the current frame's quads keep theirs.
  for (auto it = m_cache.begin(); it != m_cache.end();) {
    const long long keep = it->first.starts_with("t:") ? 30 : 600;
    // With a sweep every 30 builds, text last used in build 30 has age 30 at build 60 and stays,
    // then goes at build 90.
    if (m_build - it->second.lastUsed > keep) it = m_cache.erase(it);
    else ++it;
  }
}

} // namespace engine
