#pragma once
// A picture (a Sprite: procedural icon or texture) with a colour tint and a fill level.
// fillAmount 0..1 shows that share of the picture; with horizontal fill it is
// cut from the left edge (a progress bar), otherwise the whole picture shows.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace engine {

class Image : public Graphic {
public:
  enum class FillMethod { None, Horizontal };

  Image() = default;
  explicit Image(Sprite sprite) : m_sprite(std::move(sprite)) {}

  const Sprite& sprite() const { return m_sprite; }
  /// Shows another picture (the empty sprite shows the plain colour).
  void setSprite(Sprite sprite) { m_sprite = std::move(sprite); }
  /// Shows one of the procedural icons by name.
  void setIcon(std::string name) { m_sprite = Sprite::icon(std::move(name)); }

  float fillAmount() const { return m_fill; }
  /// Sets the fill level, clamped to 0..1 (NaN counts as 0).
  void setFillAmount(float amount);
  FillMethod fillMethod() const { return m_fillMethod; }
  /// Horizontal fill cuts the picture from the left; None ignores fillAmount.
  void setFillMethod(FillMethod m) { m_fillMethod = m; }

  /// Keep the picture's own proportions inside the rectangle (posters).
  bool preserveAspect = false;

private:
  Sprite m_sprite;
  float m_fill = 1.0f;
  FillMethod m_fillMethod = FillMethod::None;
};

} // namespace engine
