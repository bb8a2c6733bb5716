// colour_check: how what the game tells by colour reads to players with the
// common colour blindnesses. Each check names a part of a screenshot (a
// marker, the bay, a notice, a sensor band, a star) and what it stands on (a
// floor, a card); the part's colour is the median of its pixels least like
// the ground, the ground's the median of its own. For normal sight and for
// protanopia, deuteranopia and tritanopia (the Machado, Oliveira and
// Fernandes matrices at full severity, on linear RGB) it prints the
// luminance contrast ratio and the CIELAB colour difference (delta E 1976),
// and writes each screenshot as each of them sees it.
//   colour_check CHECKS.txt OUT_DIR
// CHECKS.txt, one a line ('#' starts a comment), pixel rectangles from the
// picture's top-left:
//   shot FILE.png
//   check NAME | X Y W H | GROUND_X Y W H | what tells it besides colour
#include "engine/render/Window.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<double, 3>; // linear, 0..1
using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
  const char* name;
  Matrix m;
};
const std::array<Vision, 4> kVisions = {{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double toSrgb(double c) {
  c = std::clamp(c, 0.0, 1.0);
  return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}
Rgb seenBy(const Matrix& m, const Rgb& c) {
  Rgb o{};
  for (int i = 0; i < 3; ++i) o[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
  return o;
}
double luminance(const Rgb& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; }
double contrast(const Rgb& a, const Rgb& b) {
  const double la = luminance(a) + 0.05, lb = luminance(b) + 0.05;
  return la > lb ? la / lb : lb / la;
}
Rgb lab(const Rgb& c) {
  const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
  const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double deltaE(const Rgb& a, const Rgb& b) {
  const Rgb p = lab(a), q = lab(b);
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  Rgb at(int x, int y) const {
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return {toLinear(p[0] / 255.0), toLinear(p[1] / 255.0), toLinear(p[2] / 255.0)};
  }
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

std::vector<Rgb> pixels(const Picture& p, const Rect& r) {
  std::vector<Rgb> out;
  for (int y = std::max(0, r.y); y < std::min(p.h, r.y + r.h); ++y)
    for (int x = std::max(0, r.x); x < std::min(p.w, r.x + r.w); ++x) out.push_back(p.at(x, y));
  return out;
}
Rgb median(std::vector<Rgb> v) {
  Rgb m{};
  if (v.empty()) return m;
  for (int i = 0; i < 3; ++i) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end(),
                     [i](const Rgb& a, const Rgb& b) { return a[i] < b[i]; });
    m[i] = v[v.size() / 2][i];
  }
  return m;
}

std::string hex(const Rgb& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(std::lround(toSrgb(c[0]) * 255)),
                static_cast<int>(std::lround(toSrgb(c[1]) * 255)), static_cast<int>(std::lround(toSrgb(c[2]) * 255)));
  return buf;
}

std::string trim(std::string s) {
  const auto a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

void writeSimulations(const Picture& p, const std::string& stem, const std::string& outDir) {
  for (size_t v = 1; v < kVisions.size(); ++v) {
    std::vector<uint8_t> out(p.rgba.size());
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const Rgb c = seenBy(kVisions[v].m, p.at(x, y));
        uint8_t* o = &out[(static_cast<size_t>(y) * p.w + x) * 4];
        for (int i = 0; i < 3; ++i) o[i] = static_cast<uint8_t>(std::lround(toSrgb(c[i]) * 255.0));
        o[3] = 255;
      }
    engine::writePng(outDir + "/" + stem + "-" + kVisions[v].name + ".png", p.w, p.h, out);
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: colour_check CHECKS.txt OUT_DIR\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "colour_check: cannot read %s\n", argv[1]);
    return 2;
  }
  const std::string outDir = argv[2];
  std::filesystem::create_directories(outDir);
  std::printf("| shot | what | against | colours | besides colour | contrast normal / prot / deut / trit | "
              "dE normal / prot / deut / trit | verdict |\n|---|---|---|---|---|---|---|---|\n");
  Picture pic;
  std::string shot, line;
  int failed = 0;
  while (std::getline(in, line)) {
    line = trim(line.substr(0, line.find('#')));
    if (line.rfind("shot ", 0) == 0) {
      shot = trim(line.substr(5));
      int n = 0;
      unsigned char* data = stbi_load(shot.c_str(), &pic.w, &pic.h, &n, 4);
      if (!data) {
        std::fprintf(stderr, "colour_check: cannot read %s\n", shot.c_str());
        return 1;
      }
      pic.rgba.assign(data, data + static_cast<size_t>(pic.w) * pic.h * 4);
      stbi_image_free(data);
      writeSimulations(pic, std::filesystem::path(shot).stem().string(), outDir);
      continue;
    }
    if (line.rfind("check ", 0) != 0) continue;
    std::vector<std::string> parts;
    std::stringstream ss(line.substr(6));
    for (std::string part; std::getline(ss, part, '|');) parts.push_back(trim(part));
    if (parts.size() < 4 || pic.w == 0) {
      std::fprintf(stderr, "colour_check: a check needs a shot and NAME | RECT | GROUND RECT | CUE: %s\n", line.c_str());
      return 2;
    }
    Rect part, ground;
    std::string groundName;
    std::stringstream(parts[1]) >> part.x >> part.y >> part.w >> part.h;
    std::stringstream(parts[2]) >> groundName >> ground.x >> ground.y >> ground.w >> ground.h;
    const Rgb bg = median(pixels(pic, ground));
    // The part's own pixels: the quarter of the rectangle least like the ground (edges and shading aside).
    std::vector<Rgb> px = pixels(pic, part);
    std::sort(px.begin(), px.end(), [&](const Rgb& a, const Rgb& b) { return deltaE(a, bg) > deltaE(b, bg); });
    px.resize(std::max<size_t>(1, px.size() / 4));
    const Rgb fg = median(px);
    std::string cr, de;
    double worstContrast = 99, worstDelta = 999;
    for (const Vision& v : kVisions) {
      const Rgb a = seenBy(v.m, fg), b = seenBy(v.m, bg);
      const double c = contrast(a, b), d = deltaE(a, b);
      worstContrast = std::min(worstContrast, c);
      worstDelta = std::min(worstDelta, d);
      char buf[32];
      std::snprintf(buf, sizeof buf, "%s%.1f", cr.empty() ? "" : " / ", c);
      cr += buf;
      std::snprintf(buf, sizeof buf, "%s%.0f", de.empty() ? "" : " / ", d);
      de += buf;
    }
    // Graphics need 3:1 against what they stand on; a strong colour difference that survives every
    // simulation serves as well. Anything below both, for anyone, fails.
    const bool ok = worstContrast >= 3.0 || worstDelta >= 40.0;
    if (!ok) ++failed;
    std::printf("| %s | %s | %s | %s on %s | %s | %s | %s | %s |\n", std::filesystem::path(shot).filename().c_str(),
                parts[0].c_str(), groundName.c_str(), hex(fg).c_str(), hex(bg).c_str(), parts[3].c_str(), cr.c_str(),
                de.c_str(), ok ? "reads" : "FAILS");
  }
  std::printf("\n%d failing\n", failed);
  return failed ? 1 : 0;
}
