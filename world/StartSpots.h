#pragma once
// Where the player car starts on each course: world position and yaw
// (degrees), rows in mode order, ten levels each. The course's geometry is
// built around these spots.
#include "state/GameConstants.h"

#include <array>

namespace world {

struct StartSpotRow {
  float x, y, z, yaw;
};

inline constexpr std::array<StartSpotRow, state::kCourses> kStartSpots{{
    // Mode 1.
    {-11.98785f, -25.86f, 12.73592f, 90.0f},
    {-8.15f, -26.294f, 12.93f, 90.0f},
    {37.77f, -26.14f, 22.62f, 0.0f},
    {23.56f, -21.98f, 19.4f, 180.0f},
    {19.31f, -21.81f, 19.08f, 180.0f},
    {-7.05f, -26.26f, 9.74f, 90.0f},
    {25.79f, -21.81f, -31.761f, 270.0f},
    {11.26f, -21.77f, -6.53f, 90.0f},
    {-8.53f, -26.24f, 8.97f, 90.0f},
    {-8.62f, -26.03f, 13.22f, 90.0f},
    // Mode 2.
    {27.64f, -17.23f, -16.51f, 0.0f},
    {10.98f, -17.35f, 19.33f, 180.0f},
    {10.35f, -21.84f, 9.72f, 90.0f},
    {-5.96f, -25.84f, -18.31f, -60.0f},
    {27.79f, -17.35f, 19.33f, 0.0f},
    {19.08f, -21.6f, -23.23f, 180.0f},
    {19.02f, -13.25f, -16.45f, 0.0f},
    {-5.1f, -25.96f, 42.8f, 270.0f},
    {26.4f, -13.11f, 45.9f, 0.0f},
    {19.29f, -13.07f, 4.75f, 0.0f},
    // Mode 3.
    {33.74f, -17.58f, -31.58f, 270.0f},
    {-11.69f, -25.9f, -4.7f, 270.0f},
    {23.37f, -21.68f, 4.77f, 0.0f},
    {32.1f, -21.92f, -11.37f, 270.0f},
    {-5.62f, -25.9f, -19.32f, 270.0f},
    {10.94f, -13.03f, -22.98f, 180.0f},
    {10.85f, -13.31f, 40.19f, 180.0f},
    {15.22f, -21.69f, 47.3f, 0.0f},
    {26.4f, -13.11f, 45.9f, 0.0f},
    {-5.1f, -25.96f, 42.8f, 270.0f},
}};

} // namespace world
