#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::synth {
namespace {

constexpr float kTau = 6.2831853f;

struct Buffer {
  std::vector<float> s;
  explicit Buffer(float seconds) : s(static_cast<size_t>(seconds * kRate), 0.0f) {}
  float t(size_t i) const { return static_cast<float>(i) / kRate; }
};

// A small deterministic noise source, so every run makes the same sounds.
struct Noise {
  std::uint32_t state = 0x9E3779B9u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

AudioClip finish(const char* name, const Buffer& b, float peak = 0.8f) {
  float m = 0.0f;
  for (float v : b.s) m = std::max(m, std::fabs(v));
  const float k = m > 0.0f ? peak / m : 0.0f;
  AudioClip c;
  c.name = name;
  c.sampleRate = kRate;
  c.samples.reserve(b.s.size());
  for (float v : b.s) c.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v * k, -1.0f, 1.0f) * 32767.0f)));
  return c;
}

float note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// A soft plucked tone: a few harmonics with a quick attack and an exponential fade.
void pluck(Buffer& b, float start, float freq, float length, float gain) {
  const size_t i0 = static_cast<size_t>(start * kRate);
  const size_t n = static_cast<size_t>(length * kRate);
  for (size_t i = 0; i < n && i0 + i < b.s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = std::min(1.0f, t / 0.01f) * std::exp(-t * 3.5f) * std::min(1.0f, (length - t) / 0.05f);
    const float v = std::sin(kTau * freq * t) + 0.3f * std::sin(kTau * 2 * freq * t) + 0.1f * std::sin(kTau * 3 * freq * t);
    b.s[i0 + i] += gain * env * v;
  }
}

} // namespace

AudioClip click() {
  Buffer b(0.045f);
  Noise n;
  for (size_t i = 0; i < b.s.size(); ++i) {
    const float t = b.t(i);
    const float env = std::exp(-t * 110.0f);
    b.s[i] = env * (std::sin(kTau * 1500.0f * t) + 0.4f * std::sin(kTau * 2900.0f * t) + 0.15f * n.next());
  }
  return finish("click", b, 0.6f);
}

AudioClip menuMusic() {
  // C - Am - F - G, four seconds each: a soft pad, a bass note and a slow melody.
  const float bar = 4.0f;
  Buffer b(bar * 4);
  const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}}; // from A4
  const int bass[4] = {-33, -36, -28, -26};
  const int melody[4][4] = {{3, 7, 10, 7}, {3, 0, 7, 3}, {0, 3, 8, 5}, {2, 5, 10, 7}};
  for (int c = 0; c < 4; ++c) {
    const float t0 = bar * static_cast<float>(c);
    const size_t i0 = static_cast<size_t>(t0 * kRate);
    const size_t n = static_cast<size_t>(bar * kRate);
    // The bar's pitches, worked out once rather than for every sample.
    const float chord[3] = {note(chords[c][0]), note(chords[c][1]), note(chords[c][2])};
    const float low = note(bass[c]);
    for (size_t i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / kRate;
      // Each chord swells in and out within its bar, so the loop joins without a click.
      const float env = std::sin(3.1415927f * t / bar);
      float v = 0.0f;
      for (const float f : chord) v += std::sin(kTau * f * t) * 0.22f + std::sin(kTau * f * 1.002f * t) * 0.12f;
      v += 0.35f * std::sin(kTau * low * t);
      b.s[i0 + i] += env * env * v;
    }
    for (int k = 0; k < 4; ++k) pluck(b, t0 + static_cast<float>(k) * 0.95f + 0.1f, note(melody[c][k]), 0.9f, 0.35f);
  }
  return finish("music_menu", b, 0.5f);
}

AudioClip engineHum() {
  // Whole cycles of every partial in one second, so the loop is seamless.
  Buffer b(1.0f);
  Noise n;
  float lp = 0.0f;
  for (size_t i = 0; i < b.s.size(); ++i) {
    const float t = b.t(i);
    const float firing = 0.6f + 0.4f * std::sin(kTau * 25.0f * t);
    float v = 0.0f;
    for (int h = 1; h <= 6; ++h) v += std::sin(kTau * 55.0f * static_cast<float>(h) * t) / static_cast<float>(h);
    lp += 0.08f * (n.next() - lp);
    b.s[i] = firing * v + 0.5f * lp;
  }
  return finish("engine", b, 0.7f);
}

AudioClip tyreSqueal() {
  Buffer b(0.5f);
  Noise n;
  float band = 0.0f, prev = 0.0f;
  for (size_t i = 0; i < b.s.size(); ++i) {
    const float t = b.t(i);
    const float x = n.next();
    band = 0.7f * band + 0.3f * (x - prev); // a rough high band of the noise
    prev = x;
    // A whining tone that wavers a little, over rough noise.
    b.s[i] = 0.6f * std::sin(kTau * 1100.0f * t + 0.8f * std::sin(kTau * 6.0f * t)) + 0.3f * std::sin(kTau * 1650.0f * t) +
             0.6f * band;
  }
  return finish("skid", b, 0.55f);
}

AudioClip crashThud() {
  Buffer b(0.6f);
  Noise n;
  float lp = 0.0f;
  for (size_t i = 0; i < b.s.size(); ++i) {
    const float t = b.t(i);
    const float thud = std::exp(-t * 9.0f) * std::sin(kTau * (70.0f - 30.0f * t) * t);
    lp += 0.25f * (n.next() - lp);
    const float crunch = std::exp(-t * 14.0f) * lp;
    b.s[i] = thud + 0.8f * crunch;
  }
  return finish("crash", b, 0.9f);
}

AudioClip winChime() {
  Buffer b(1.4f);
  const int notes[4] = {3, 7, 10, 15}; // C5 E5 G5 C6
  for (int k = 0; k < 4; ++k) {
    const float start = 0.12f * static_cast<float>(k);
    const size_t i0 = static_cast<size_t>(start * kRate);
    const float f = note(notes[k]);
    for (size_t i = i0; i < b.s.size(); ++i) {
      const float t = static_cast<float>(i - i0) / kRate;
      const float env = std::min(1.0f, t / 0.004f) * std::exp(-t * 3.0f);
      // Bell-like: a slightly inharmonic upper partial.
      b.s[i] += env * (std::sin(kTau * f * t) + 0.35f * std::sin(kTau * f * 2.76f * t) * std::exp(-t * 6.0f));
    }
  }
  const size_t n = b.s.size();
  for (size_t i = n - 2205; i < n; ++i) b.s[i] *= static_cast<float>(n - i) / 2205.0f;
  return finish("win", b, 0.7f);
}

AudioClip markerDing() {
  Buffer b(0.4f);
  pluck(b, 0.0f, note(14), 0.4f, 1.0f);  // B5
  pluck(b, 0.07f, note(19), 0.33f, 0.8f); // E6
  return finish("marker", b, 0.5f);
}

} // namespace engine::synth
