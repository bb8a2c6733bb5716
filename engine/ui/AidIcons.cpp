#include "engine/ui/AidIcons.h"

#include "engine/ui/IconPen.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

using glm::vec2;
using glm::vec4;
using namespace iconpen;

constexpr std::string_view kSensors = "sensors_";
// The picture is designed on 80 x 150 units; the car is 32 x 60 in its middle.
constexpr vec2 kDesign{80.0f, 150.0f};
constexpr vec2 kCarHalf{16.0f, 30.0f};
constexpr float kArcGap = 7.5f;   // between arcs
constexpr float kArcWidth = 4.5f; // an arc's thickness
constexpr float kSpread = 0.72f;  // half the angle an arc spans (radians)

// Band colours from far to near: green, yellow, orange, red. The red is a light one: a protanope sees red dark,
// and the nearest band must stand out from the glass for everyone (the count of arcs tells the band besides).
const std::array<vec4, 4> kBandColour{rgb(0x2ECC71), rgb(0xF7D038), rgb(0xF2994A), rgb(0xFF6A5C)};
const vec4 kUnlit = rgb(0xFFFFFF, 0.22f);

bool digit(char c) { return c >= '0' && c <= '4'; }

struct Frame {
  float scale;
  vec2 origin;
  vec2 at(vec2 u) const { return origin + u * scale; }
};

// One arc of the ring about `centre` at radius `r`, facing up (dir -1) or down (dir 1).
void arc(Bitmap& b, const Frame& f, vec2 centre, float r, float width, float dir, vec4 colour) {
  const vec2 c = f.at(centre);
  const float pr = r * f.scale, hw = width * 0.5f * f.scale;
  b.fill(
      [=](vec2 p) {
        const vec2 d = p - c;
        const float angle = std::atan2(d.x, d.y * dir);
        const float edge = (std::fabs(angle) - kSpread) * pr;
        return std::max(sdf::ring(sdf::circle(p, c, pr), hw), edge);
      },
      colour, 1.0f);
}

void bumperArcs(Bitmap& b, const Frame& f, int band, float dir) {
  // Arcs are centred a little inside the car so they bow gently round its bumper.
  const vec2 centre{kDesign.x * 0.5f, kDesign.y * 0.5f - dir * 6.0f};
  const float first = kCarHalf.y + 2.0f; // the arc next to the bumper
  for (int i = 0; i < 4; ++i) {
    // Arc 0 is the outermost (two metres); a band lights arcs from the outside in.
    const float r = first + kArcGap * static_cast<float>(4 - i);
    const bool lit = i < band;
    const vec4 colour = lit ? kBandColour[static_cast<size_t>(band - 1)] : kUnlit;
    arc(b, f, centre, r, kArcWidth, dir, kShadow);
    arc(b, f, centre, r, lit && band == 4 && i == 3 ? kArcWidth * 2.4f : kArcWidth, dir, colour);
  }
}

void carOutline(Bitmap& b, const Frame& f) {
  const vec2 c = f.at(kDesign * 0.5f);
  const vec2 half = kCarHalf * f.scale;
  const float r = 7.0f * f.scale;
  b.fill([=](vec2 p) { return sdf::roundRect(p, c + vec2(0, f.scale), half, r); }, kShadow, 2.0f);
  b.fill([=](vec2 p) { return sdf::roundRect(p, c, half, r); }, rgb(0x1B2430, 0.85f));
  b.fill([=](vec2 p) { return sdf::ring(sdf::roundRect(p, c, half, r), 1.6f * f.scale); }, kWhite);
  // The windscreen says which end is the nose.
  const vec2 glass = c + vec2(0.0f, -11.0f * f.scale);
  b.fill([=](vec2 p) { return sdf::roundRect(p, glass, vec2(10.0f, 5.0f) * f.scale, 2.5f * f.scale); },
         rgb(0xBFD9FF));
  const vec2 rear = c + vec2(0.0f, 18.0f * f.scale);
  b.fill([=](vec2 p) { return sdf::roundRect(p, rear, vec2(9.0f, 3.0f) * f.scale, 1.5f * f.scale); }, rgb(0x8FA6C8));
}

} // namespace

bool isAidIconName(std::string_view name) {
  return name.size() == kSensors.size() + 2 && name.substr(0, kSensors.size()) == kSensors &&
         digit(name[kSensors.size()]) && digit(name[kSensors.size() + 1]);
}

bool paintAidIcon(Bitmap& b, std::string_view name) {
  if (!isAidIconName(name)) return false;
  const float scale = std::min(static_cast<float>(b.width) / kDesign.x, static_cast<float>(b.height) / kDesign.y);
  const Frame f{scale, vec2((static_cast<float>(b.width) - kDesign.x * scale) * 0.5f,
                            (static_cast<float>(b.height) - kDesign.y * scale) * 0.5f)};
  bumperArcs(b, f, name[kSensors.size()] - '0', -1.0f);
  bumperArcs(b, f, name[kSensors.size() + 1] - '0', 1.0f);
  carOutline(b, f);
  return true;
}

} // namespace engine
