#include "menu/MenuArt.h"

#include "engine/render/Texture.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/Icons.h"
#include "menu/ChooseMode.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <vector>

namespace menu {
namespace {

using glm::vec2;
using glm::vec4;

vec4 mix(vec4 a, vec4 b, float t) { return a + (b - a) * t; }

// A vertical gradient from `top` to `bottom`, fully opaque.
void gradient(engine::Bitmap& b, vec4 top, vec4 bottom) {
  for (int y = 0; y < b.height; ++y) {
    const vec4 c = mix(top, bottom, static_cast<float>(y) / static_cast<float>(std::max(1, b.height - 1)));
    for (int x = 0; x < b.width; ++x) {
      auto* p = &b.rgba[(static_cast<size_t>(y) * static_cast<size_t>(b.width) + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<uint8_t>(c.x * 255.0f);
      p[1] = static_cast<uint8_t>(c.y * 255.0f);
      p[2] = static_cast<uint8_t>(c.z * 255.0f);
      p[3] = 255;
    }
  }
}

void box(engine::Bitmap& b, vec2 centre, vec2 half, float radius, vec4 colour, float soften) {
  const float m = soften + 2.0f;
  b.fill([=](vec2 p) { return engine::sdf::roundRect(p, centre, half, radius); }, colour, soften,
         {centre.x - half.x - m, centre.y - half.y - m, centre.x + half.x + m, centre.y + half.y + m});
}

// Each menu gets its own textures of the pictures, so no GPU copy outlives
// the context it was made in; the texture takes the painted pixels over.
std::shared_ptr<engine::Texture> toTexture(engine::Bitmap b) {
  return std::make_shared<engine::Texture>(b.width, b.height, std::move(b.rgba));
}

// A car park seen from above at dusk, out of focus: two rows of bays with
// parked cars, a driving lane between them, soft lamp glows.
engine::Bitmap carParkBackdrop() {
  constexpr int kW = 640, kH = 372;
  engine::Bitmap b(kW, kH);
  gradient(b, {0.10f, 0.20f, 0.36f, 1}, {0.09f, 0.11f, 0.17f, 1});
  constexpr float kBlur = 5.0f;
  const std::array<vec4, 6> paint{vec4{0.85f, 0.30f, 0.25f, 0.55f}, vec4{0.25f, 0.50f, 0.85f, 0.55f},
                                  vec4{0.90f, 0.90f, 0.92f, 0.50f}, vec4{0.95f, 0.70f, 0.20f, 0.55f},
                                  vec4{0.30f, 0.70f, 0.45f, 0.50f}, vec4{0.55f, 0.55f, 0.60f, 0.50f}};
  for (int row = 0; row < 2; ++row) {
    const float y = row == 0 ? 110.0f : 300.0f;
    box(b, {kW * 0.5f, y + (row == 0 ? 42.0f : -42.0f)}, {kW * 0.5f, 1.5f}, 0, {1, 0.85f, 0.3f, 0.22f}, kBlur);
    for (int i = 0; i <= 11; ++i) {
      const float x = 12.0f + static_cast<float>(i) * 56.0f;
      box(b, {x, y}, {1.5f, 38.0f}, 1, {1, 1, 1, 0.20f}, kBlur);
      // Not every bay is taken.
      if ((i * 7 + row * 3) % 5 == 1 || i == 11) continue;
      box(b, {x + 28.0f, y}, {15.0f, 27.0f}, 7, paint[static_cast<size_t>((i + row * 2) % 6)], kBlur + 2.0f);
    }
  }
  // Lamp glows along the lane.
  for (int i = 0; i < 4; ++i) {
    const vec2 c{80.0f + static_cast<float>(i) * 160.0f, 205.0f};
    b.fill([=](vec2 p) { return engine::sdf::circle(p, c, 10.0f); }, {1, 0.85f, 0.55f, 0.18f}, 60.0f,
           {c.x - 80, c.y - 80, c.x + 80, c.y + 80});
  }
  // A soft vignette keeps the eye on the panels.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const vec2 d = (vec2(static_cast<float>(x), static_cast<float>(y)) - vec2(kW, kH) * 0.5f) / vec2(kW, kH);
      b.blend(x, y, {0, 0, 0, 1}, std::clamp(glm::dot(d, d) * 1.2f - 0.1f, 0.0f, 0.45f));
    }
  return b;
}

// The picture of one of our other games: its colours and a car from our icon set.
engine::Bitmap gamePicture(vec4 top, vec4 bottom, vec4 accent, float carScale) {
  constexpr int kSize = 192;
  engine::Bitmap b(kSize, kSize);
  gradient(b, top, bottom);
  box(b, {kSize * 0.5f, kSize * 0.78f}, {kSize * 0.5f, 22.0f}, 0, {0.15f, 0.17f, 0.22f, 1}, 1.0f); // road
  for (int i = 0; i < 4; ++i)
    box(b, {18.0f + static_cast<float>(i) * 52.0f, kSize * 0.78f}, {12.0f, 2.5f}, 1, {1, 1, 1, 0.8f}, 1.0f);
  b.fill([=](vec2 p) { return engine::sdf::circle(p, {kSize * 0.72f, kSize * 0.26f}, 22.0f); }, accent, 1.0f);
  const int cw = static_cast<int>(kSize * 0.7f * carScale), ch = static_cast<int>(kSize * 0.35f * carScale);
  const engine::Bitmap car = engine::paintIcon("car", cw, ch);
  b.blit(car, (kSize - cw) / 2, static_cast<int>(kSize * 0.78f) - ch + 6, accent);
  return b;
}

// Three linked dots on a disc, in the manner of the toolkit's round icons.
engine::Bitmap shareIcon() {
  constexpr float kSize = 96.0f;
  engine::Bitmap b(96, 96);
  const vec2 c{kSize * 0.5f};
  b.fill([=](vec2 p) { return engine::sdf::circle(p, c, kSize * 0.46f); }, {0.13f, 0.45f, 0.86f, 1});
  b.fill([=](vec2 p) { return engine::sdf::ring(engine::sdf::circle(p, c, kSize * 0.44f), 1.2f); }, {1, 1, 1, 0.35f});
  const vec2 top{kSize * 0.64f, kSize * 0.30f}, mid{kSize * 0.34f, kSize * 0.50f}, low{kSize * 0.64f, kSize * 0.70f};
  const vec4 white{1, 1, 1, 1};
  b.fill([=](vec2 p) { return engine::sdf::capsule(p, mid, top, kSize * 0.035f); }, white);
  b.fill([=](vec2 p) { return engine::sdf::capsule(p, mid, low, kSize * 0.035f); }, white);
  for (vec2 dot : {top, mid, low}) b.fill([=](vec2 p) { return engine::sdf::circle(p, dot, kSize * 0.085f); }, white);
  return b;
}

struct App {
  vec4 top, bottom, accent;
  float carScale;
  const char* storeId;
};
// Our studio's other games.
const App kApps[] = {
      {{0.98f, 0.62f, 0.30f, 1}, {0.70f, 0.25f, 0.35f, 1}, {1.0f, 0.95f, 0.55f, 1}, 1.0f, "com.harbourgames.citydrive"},
      {{0.35f, 0.75f, 0.95f, 1},
       {0.15f, 0.35f, 0.65f, 1},
       {0.95f, 0.95f, 1.0f, 1},
       1.25f,
       "com.harbourgames.truckyard"},
      {{0.45f, 0.85f, 0.55f, 1},
       {0.10f, 0.45f, 0.35f, 1},
       {1.0f, 0.80f, 0.25f, 1},
       0.85f,
       "com.harbourgames.valetrush"},
};

std::vector<engine::Bitmap> paintMoreGames() {
  std::vector<engine::Bitmap> out;
  for (const App& a : kApps) out.push_back(gamePicture(a.top, a.bottom, a.accent, a.carScale));
  return out;
}

// The pictures painted ahead for the first menu. Each is handed over once:
// its texture then holds the only copy (the GPU's, once drawn), and a later
// menu paints its own again rather than the run keeping a spare in memory.
struct Prepared {
  std::once_flag painted;
  std::mutex mutex;
  std::optional<engine::Bitmap> backdrop, share;
  std::optional<std::vector<engine::Bitmap>> moreGames;
};

Prepared& prepared() {
  static Prepared p;
  return p;
}

void paintAhead() {
  Prepared& p = prepared();
  std::call_once(p.painted, [&p] {
    engine::Bitmap backdrop = carParkBackdrop();
    std::vector<engine::Bitmap> moreGames = paintMoreGames();
    engine::Bitmap share = shareIcon();
    std::lock_guard lock(p.mutex);
    p.backdrop = std::move(backdrop);
    p.moreGames = std::move(moreGames);
    p.share = std::move(share);
  });
}

// The prepared picture if it is still there, else a new painting. Waits for
// paintMenuArt when another thread is still at it.
template <class T>
T take(std::optional<T> Prepared::*slot, T (*paint)()) {
  paintAhead();
  Prepared& p = prepared();
  {
    std::lock_guard lock(p.mutex);
    if (std::optional<T>& ready = p.*slot) {
      T out = std::move(*ready);
      ready.reset();
      return out;
    }
  }
  return paint();
}

} // namespace

void paintMenuArt() { paintAhead(); }

std::shared_ptr<engine::Texture> shareIconTexture() { return toTexture(take(&Prepared::share, shareIcon)); }

std::shared_ptr<engine::Texture> backdropTexture() { return toTexture(take(&Prepared::backdrop, carParkBackdrop)); }

void addMoreGamesPictures(ChooseMode& m) {
  std::vector<engine::Bitmap> painted = take(&Prepared::moreGames, paintMoreGames);
  m.moregamesTex.clear();
  m.bundleId.clear();
  for (size_t i = 0; i < std::size(kApps); ++i) {
    m.moregamesTex.push_back(engine::Sprite::fromTexture(toTexture(std::move(painted[i]))));
    m.bundleId.emplace_back(kApps[i].storeId);
  }
}

} // namespace menu
