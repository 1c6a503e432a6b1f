#pragma once
#include <array>
#include <cstdint>

// The characters' steering curves for a match kind: kinds 1 and 2 set the normal curve only,
// every other kind the normal and the big curve. A curve's ramp and hold times follow from its
// rates: ramp = 6 / mean rate, hold = 6 / maximum rate.
namespace Game
{
// Minimum and maximum rates: kind 1, kind 2, other kinds, then the big curve of other kinds.
using SteeringTable = std::array<float, 8>;
inline constexpr SteeringTable kSteeringTable = {6.0f, 10.0f, 8.0f, 12.0f, 8.0f, 12.0f, 10.0f, 10.0f};

void ApplySteeringCurves(const SteeringTable& table, int32_t matchKind);
}
