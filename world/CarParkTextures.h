#pragma once
// Surface textures of the car park, drawn by code: they tile, and carry the
// fine detail (grain, stains, seams, tyre marks) while the vertex colours
// carry the light.
#include <memory>

namespace engine {
class Texture;
}

namespace world::carpark {

/// Metres one repeat of a texture covers on a surface.
inline constexpr float kFloorTile = 6.0f;
inline constexpr float kWallTile = 3.0f;
inline constexpr float kCityTile = 3.0f;

/// Sealed concrete of the covered floors: fine grain, soft mottling, a few oil stains.
std::shared_ptr<engine::Texture> floorTexture();
/// Asphalt of the ramps and the street, with rubbed-in dark tyre tracks along the wheel paths.
std::shared_ptr<engine::Texture> rampTexture();
/// Board-marked wall concrete: horizontal formwork seams, tie holes, rain streaks.
std::shared_ptr<engine::Texture> wallTexture();
/// Facades of the city: rows of windows on a plain wall colour (tinted per building by vertex colour).
std::shared_ptr<engine::Texture> facadeTexture();

} // namespace world::carpark
