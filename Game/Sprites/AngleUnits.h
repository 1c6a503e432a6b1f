#pragma once

// The factors between degrees and radians the 2D framework turns its angles with.
namespace Game
{
inline constexpr float kDegreesToRadians = 0.017453292f;
inline constexpr float kRadiansToDegrees = 57.29578f;
}
