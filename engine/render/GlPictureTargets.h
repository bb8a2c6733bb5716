#pragma once
// Where cameras that draw into pictures (Camera::targetTexture) draw: a frame
// buffer with a depth buffer beside each picture's own texture. Kept by the
// picture's revision, so a new picture at the same address, or a GL name used
// again, never draws into an old one; dropped when unused for a while.
#include <cstdint>
#include <unordered_map>

namespace engine {

class Texture;

class GlPictureTargets {
public:
  GlPictureTargets() = default;
  GlPictureTargets(const GlPictureTargets&) = delete;
  GlPictureTargets& operator=(const GlPictureTargets&) = delete;
  ~GlPictureTargets() = default; // release() runs while the context is there

  /// Binds the picture's frame buffer (made on first use); false when it cannot be drawn into.
  bool bind(Texture& picture, long long frame);
  /// A camera draws into this picture (by its revision): its pixels change every frame.
  bool holds(std::uint64_t revision) const { return m_targets.count(revision) != 0; }
  /// Drops the frame buffers unused for more than `frames` frames.
  void evict(long long frame, long long frames);
  void release();

private:
  struct Target {
    unsigned fbo = 0, depth = 0;
    bool complete = false;
    long long lastUsed = 0;
  };
  void drop(Target& t);
  std::unordered_map<std::uint64_t, Target> m_targets;
  bool m_reported = false;
};

} // namespace engine
