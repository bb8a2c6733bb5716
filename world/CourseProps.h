#pragma once
// Meshes of the things a course places: the checkpoint star and its glow
// ring, the parking place's glowing outline and arrow, floor arrows, cones
// and barriers. All in their own frame, standing on y = 0.
#include "engine/render/Mesh.h"

namespace world {

/// A five-pointed star standing upright (in the XY plane), `thickness` deep, centred on the origin.
engine::Mesh starMesh(float outerRadius, float innerRadius, float thickness);
/// A flat ring on the floor.
engine::Mesh ringMesh(float innerRadius, float outerRadius, int segments = 40);
/// The outline of a bay: four strips of `line` width round a width x length rectangle.
engine::Mesh bayOutlineMesh(float width, float length, float line);
/// A flat arrow on the floor pointing along +z, `length` long.
engine::Mesh arrowMesh(float length, float width);
/// A traffic cone with its base plate and white band.
engine::Mesh coneMesh();
/// A striped barrier of that length (along x) on two feet.
engine::Mesh barrierMesh(float length);

} // namespace world
