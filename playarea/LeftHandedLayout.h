#pragma once
// The left-handed layout of the course: the driving controls are mirrored
// as they are built (vehicle/controls), and the course's own interface
// round them is mirrored here after it is built, so every readout and button
// keeps the same place relative to the thumbs that it has right-handed.
namespace engine {
class Engine;
class GameObject;
class RectTransform;
} // namespace engine

namespace course {

/// The rectangle mirrored across its parent's vertical middle line (size kept).
void mirrorRect(engine::RectTransform& r);
/// Mirrors the in-play panel, the parking notices and the driving aids (each
/// of their top-level pieces, whose insides keep their own order).
void mirrorCourseInterface(engine::Engine& e);

} // namespace course
