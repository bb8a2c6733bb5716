/*
 * Each goal is moved into the start pose's frame and divided by the turning radius, so one set of
 * closed formulas serves all radii. allWords tries the base formulas, each in four mirror images,
 * for the goal and again for some of them seen from the goal back to the start. reedsSheppPaths
 * turns the resulting words into metres, drives each one and keeps those that arrive, sorted by
 * length. The length estimate takes the minimum straight from the words and skips that check.
 */
#include "autopilot/ReedsShepp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace autopilot {
namespace {

// The formulas work in the curves' own frame: unit turning radius, the start at
// the origin facing +X, and "L" turning towards +Y. In course terms +X is the
// car's forward, +Y its right and L a right turn (yaw grows).
using Real = double;
constexpr Real kPiD = 3.14159265358979323846;
// Lets a length that rounding pushed just past zero, such as -1e-12, still count as zero in the
// sign tests.
constexpr Real kEps = 1e-9;

// fmod keeps the sign of its argument, so one correction by a full turn is enough: 1.5 pi becomes
// -0.5 pi. Both -pi and pi can come out, unlike wrapAngle.
Real mod2pi(Real a) {
  Real v = std::fmod(a, 2.0 * kPiD);
  if (v < -kPiD)
    v += 2.0 * kPiD;
  else if (v > kPiD)
    v -= 2.0 * kPiD;
  return v;
}

void polar(Real x, Real y, Real& r, Real& theta) {
  r = std::sqrt(x * x + y * y);
  theta = std::atan2(y, x);
}

// A candidate in units of the radius: an arc's length is its angle in radians, a negative length
// is driven backwards, and only the first n entries count.
struct Word {
  std::array<char, 5> type{};
  std::array<Real, 5> len{};
  int n = 0;
};

// Each base formula answers for one word at (x, y, phi).
bool lsl(Real x, Real y, Real phi, Real& t, Real& u, Real& v) {
  // The vector between the centres of the start's and the goal's L circles. The straight is
  // parallel to it and just as long, so its polar form gives u and t directly.
  polar(x - std::sin(phi), y - 1.0 + std::cos(phi), u, t);
  if (t < -kEps) return false;
  v = mod2pi(phi - t);
  return v >= -kEps;
}

bool lsr(Real x, Real y, Real phi, Real& t, Real& u, Real& v) {
  Real u1 = 0, t1 = 0;
  polar(x + std::sin(phi), y - 1.0 - std::cos(phi), u1, t1);
  const Real u1sq = u1 * u1;
  // The goal's circle turns the other way here, so the straight crosses between the circles. With
  // centres closer than two radii they overlap and no such tangent exists.
  if (u1sq < 4.0) return false;
  u = std::sqrt(u1sq - 4.0);
  const Real theta = std::atan2(2.0, u);
  t = mod2pi(t1 + theta);
  v = mod2pi(t - phi);
  return t >= -kEps && v >= -kEps;
}

bool lrl(Real x, Real y, Real phi, Real& t, Real& u, Real& v) {
  const Real xi = x - std::sin(phi), eta = y - 1.0 + std::cos(phi);
  Real u1 = 0, theta = 0;
  polar(xi, eta, u1, theta);
  // The middle circle touches both outer ones, so their centres can be at most four radii apart.
  // At a distance of 2 the middle arc is -2 asin(0.5), a sixth of a turn backwards.
  if (u1 > 4.0) return false;
  u = -2.0 * std::asin(0.25 * u1);
  t = mod2pi(theta + 0.5 * u + kPiD);
  v = mod2pi(phi - t + u);
  // The sign of v is left open, so the last arc may run forwards or backwards.
  return t >= -kEps && u <= kEps;
}

// Solves the two outer arcs of a four-arc word once its middle arcs u and v are known. atan2
// leaves a half-turn ambiguity, which the sign of t2 settles.
void tauOmega(Real u, Real v, Real xi, Real eta, Real phi, Real& tau, Real& omega) {
  const Real delta = mod2pi(u - v);
  const Real a = std::sin(u) - std::sin(delta);
  const Real b = std::cos(u) - std::cos(delta) - 1.0;
  const Real t1 = std::atan2(eta * a - xi * b, xi * a + eta * b);
  const Real t2 = 2.0 * (std::cos(delta) - std::cos(v) - std::cos(u)) + 3.0;
  tau = t2 < 0.0 ? mod2pi(t1 + kPiD) : mod2pi(t1);
  omega = mod2pi(tau - u + v - phi);
}

bool lrlrA(Real x, Real y, Real phi, Real& t, Real& u, Real& v) { // L+ R+ L- R-
  const Real xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
  const Real rho = 0.25 * (2.0 + std::sqrt(xi * xi + eta * eta));
  // rho passes 1 when the circle centres are more than two radii apart, where acos has no answer.
  if (rho > 1.0) return false;
  u = std::acos(rho);
  tauOmega(u, -u, xi, eta, phi, t, v);
  return t >= -kEps && v <= kEps;
}

bool lrlrB(Real x, Real y, Real phi, Real& t, Real& u, Real& v) { // L+ R- L- R+
  const Real xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
  const Real rho = (20.0 - xi * xi - eta * eta) / 16.0;
  // Holds for squared centre distances from 4 to 20: at 4 the middle arcs vanish, at 20 each is a
  // quarter turn backwards.
  if (rho < 0.0 || rho > 1.0) return false;
  u = -std::acos(rho);
  if (u < -0.5 * kPiD) return false;
  tauOmega(u, u, xi, eta, phi, t, v);
  return t >= -kEps && v >= -kEps;
}

bool lrsl(Real x, Real y, Real phi, Real& t, Real& u, Real& v) {
  const Real xi = x - std::sin(phi), eta = y - 1.0 + std::cos(phi);
  Real rho = 0, theta = 0;
  polar(xi, eta, rho, theta);
  if (rho < 2.0) return false;
  const Real r = std::sqrt(rho * rho - 4.0);
  // The straight must run backwards, so the sign test below needs r of at least 2. The quarter
  // turn before it is not returned; makeWord inserts it.
  u = 2.0 - r;
  t = mod2pi(theta + std::atan2(r, -2.0));
  v = mod2pi(phi - 0.5 * kPiD - t);
  return t >= -kEps && u <= kEps && v <= kEps;
}

bool lrsr(Real x, Real y, Real phi, Real& t, Real& u, Real& v) {
  const Real xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
  Real rho = 0, theta = 0;
  // The centre vector is turned by a quarter before taking its angle, which makes theta the first
  // arc itself.
  polar(-eta, xi, rho, theta);
  if (rho < 2.0) return false;
  t = theta;
  u = 2.0 - rho;
  v = mod2pi(t + 0.5 * kPiD - phi);
  return t >= -kEps && u <= kEps && v <= kEps;
}

bool lrslr(Real x, Real y, Real phi, Real& t, Real& u, Real& v) {
  const Real xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
  Real rho = 0, theta = 0;
  polar(xi, eta, rho, theta);
  if (rho < 2.0) return false;
  // Two quarter turns surround this straight, and it is at most zero only when rho squared is 20
  // or more.
  u = 4.0 - std::sqrt(rho * rho - 4.0);
  if (u > kEps) return false;
  t = mod2pi(std::atan2((4.0 - u) * xi - 2.0 * eta, -2.0 * xi + (u - 4.0) * eta));
  v = mod2pi(t - phi);
  return t >= -kEps && v >= -kEps;
}

using Base = bool (*)(Real, Real, Real, Real&, Real&, Real&);

// How a base word's three free lengths (t, u, v) fill the segments.
enum class Layout { TUV, TUmUV, TUUV, THalfUV, THalfUHalfV, VUT, VUHalfT };

// h is the fixed quarter turn, negative because it is driven backwards in the unmirrored word. The
// layouts starting with V list the lengths from the far end, for words solved from goal to start:
// VUHalfT gives v, u, h, t. The string in types needs at least n letters.
Word makeWord(const char* types, Layout layout, Real t, Real u, Real v) {
  const Real h = -0.5 * kPiD;
  Word w;
  switch (layout) {
  case Layout::TUV: w.len = {t, u, v, 0, 0}, w.n = 3; break;
  case Layout::TUmUV: w.len = {t, u, -u, v, 0}, w.n = 4; break;
  case Layout::TUUV: w.len = {t, u, u, v, 0}, w.n = 4; break;
  case Layout::THalfUV: w.len = {t, h, u, v, 0}, w.n = 4; break;
  case Layout::THalfUHalfV: w.len = {t, h, u, h, v}, w.n = 5; break;
  case Layout::VUT: w.len = {v, u, t, 0, 0}, w.n = 3; break;
  case Layout::VUHalfT: w.len = {v, u, h, t, 0}, w.n = 4; break;
  }
  for (int i = 0; i < w.n; ++i) w.type[static_cast<size_t>(i)] = types[i];
  return w;
}

// A base word and its three mirror images: driven backwards (time flip),
// mirrored left for right (reflection), and both.
void withMirrors(std::vector<Word>& out, Base f, const char* types, Layout layout, Real x, Real y, Real phi) {
  // Bit 0 of m flips time and bit 1 reflects. Either alone negates phi, while both together cancel
  // out, hence the test for flip and reflect being different. The formula solves the mirrored
  // goal, then the same mirroring is applied to its word: a flip negates the lengths, a reflection
  // swaps L and R.
  Real t = 0, u = 0, v = 0;
  for (int m = 0; m < 4; ++m) {
    const bool flip = m & 1, reflect = m & 2;
    const Real xx = flip ? -x : x, yy = reflect ? -y : y;
    const Real pp = flip != reflect ? -phi : phi;
    if (!f(xx, yy, pp, t, u, v)) continue;
    Word w = makeWord(types, layout, t, u, v);
    for (int i = 0; i < w.n; ++i) {
      auto& ty = w.type[static_cast<size_t>(i)];
      if (flip) w.len[static_cast<size_t>(i)] = -w.len[static_cast<size_t>(i)];
      if (reflect && ty != 'S') ty = ty == 'L' ? 'R' : 'L';
    }
    out.push_back(w);
  }
}

// Eleven base calls with four images each give at most 44 words, in no order of length and not yet
// checked.
std::vector<Word> allWords(Real x, Real y, Real phi) {
  std::vector<Word> w;
  withMirrors(w, lsl, "LSL", Layout::TUV, x, y, phi);
  withMirrors(w, lsr, "LSR", Layout::TUV, x, y, phi);
  withMirrors(w, lrl, "LRL", Layout::TUV, x, y, phi);
  withMirrors(w, lrlrA, "LRLR", Layout::TUmUV, x, y, phi);
  withMirrors(w, lrlrB, "LRLR", Layout::TUUV, x, y, phi);
  withMirrors(w, lrsl, "LRSL", Layout::THalfUV, x, y, phi);
  withMirrors(w, lrsr, "LRSR", Layout::THalfUV, x, y, phi);
  withMirrors(w, lrslr, "LRSLR", Layout::THalfUHalfV, x, y, phi);
  // The same words driven from the goal back to the start.
  const Real xb = x * std::cos(phi) + y * std::sin(phi);
  // xb and yb place the start as seen from the goal, mirrored so that phi keeps its sign. The
  // letters passed below are therefore in reverse order: LRSL becomes LSRL.
  const Real yb = x * std::sin(phi) - y * std::cos(phi);
  withMirrors(w, lrl, "LRL", Layout::VUT, xb, yb, phi);
  withMirrors(w, lrsl, "LSRL", Layout::VUHalfT, xb, yb, phi);
  withMirrors(w, lrsr, "RSRL", Layout::VUHalfT, xb, yb, phi);
  return w;
}

} // namespace

float ReedsSheppPath::length() const {
  float s = 0.0f;
  for (const auto& g : segments) s += std::fabs(g.length);
  return s;
}

int ReedsSheppPath::cusps() const {
  int n = 0;
  float last = 0.0f;
  for (const auto& g : segments) {
    // A segment of almost no length has no real direction and must not count as a change. Lengths
    // 2, -1, -3, 1 give two cusps.
    if (std::fabs(g.length) < 1e-6f) continue;
    if (last != 0.0f && (last > 0.0f) != (g.length > 0.0f)) ++n;
    last = g.length;
  }
  return n;
}

Pose drive(const Pose& from, const std::vector<PathSegment>& segments) {
  Pose p = from;
  for (const auto& g : segments) p = advance(p, g.length, g.curvature);
  return p;
}

std::vector<ReedsSheppPath> reedsSheppPaths(const Pose& from, const Pose& to, float radius) {
  std::vector<ReedsSheppPath> out;
  // Written as a negation so that NaN is turned away along with zero and negative radii.
  if (!(radius > 0.0f)) return out;
  const Real dx = to.x - from.x, dz = to.z - from.z;
  const Real s = std::sin(from.yaw), c = std::cos(from.yaw);
  // Forward is (sin yaw, cos yaw) and right (cos yaw, -sin yaw) in (x, z).
  const Real x = (dx * s + dz * c) / radius;
  const Real y = (dx * c - dz * s) / radius;
  const Real phi = mod2pi(static_cast<Real>(to.yaw) - from.yaw);
  for (const Word& w : allWords(x, y, phi)) {
    ReedsSheppPath p;
    for (int i = 0; i < w.n; ++i) {
      const Real l = w.len[static_cast<size_t>(i)];
      // Dropping empty segments means that equal poses give a path with no segments and length 0.
      if (std::fabs(l) < 1e-7) continue;
      const char ty = w.type[static_cast<size_t>(i)];
      // L turns right in course terms, so its curvature is positive. At a radius of 5 m a quarter
      // turn of L becomes 7.85 m at curvature 0.2.
      const float k = ty == 'S' ? 0.0f : (ty == 'L' ? 1.0f : -1.0f) / radius;
      p.segments.push_back({static_cast<float>(l * radius), k});
    }
    // A formula off its valid range gives a path that ends elsewhere: drop it.
    const Pose end = drive(from, p.segments);
    // The position tolerance grows with the radius because errors in the unit frame are scaled by
    // it: 5 mm at 5 m. The yaw tolerance stays fixed.
    const float tol = 1e-3f * std::max(1.0f, radius);
    if (std::fabs(end.x - to.x) > tol || std::fabs(end.z - to.z) > tol ||
        std::fabs(wrapAngle(end.yaw - to.yaw)) > 1e-3f)
      continue;
    out.push_back(std::move(p));
  }
  // Mirror images often tie in length; a stable sort keeps them in the order of allWords, so the
  // choice is repeatable.
  std::stable_sort(out.begin(), out.end(),
                   [](const ReedsSheppPath& a, const ReedsSheppPath& b) { return a.length() < b.length(); });
  return out;
}

// Words that would fail the driving check still count here, so the result can be shorter than the
// shortest real path. It is 0 for a radius that is not positive.
float reedsSheppLengthEstimate(const Pose& from, const Pose& to, float radius) {
  if (!(radius > 0.0f)) return 0.0f;
  const Real dx = to.x - from.x, dz = to.z - from.z;
  const Real s = std::sin(from.yaw), c = std::cos(from.yaw);
  const Real x = (dx * s + dz * c) / radius, y = (dx * c - dz * s) / radius;
  const Real phi = mod2pi(static_cast<Real>(to.yaw) - from.yaw);
  Real best = 1e30;
  for (const Word& w : allWords(x, y, phi)) {
    Real l = 0;
    for (int i = 0; i < w.n; ++i) l += std::fabs(w.len[static_cast<size_t>(i)]);
    best = std::min(best, l);
  }
  return best < 1e29 ? static_cast<float>(best * radius) : 0.0f;
}

// An empty path can mean that no candidate exists or that the poses already coincide.
ReedsSheppPath reedsSheppShortest(const Pose& from, const Pose& to, float radius) {
  auto all = reedsSheppPaths(from, to, radius);
  return all.empty() ? ReedsSheppPath{} : std::move(all.front());
}

} // namespace autopilot
