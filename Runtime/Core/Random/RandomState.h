#pragma once
#include <cstdint>

// The state of a 128-bit xorshift generator.
struct RandomState
{
    uint32_t x;
    uint32_t y;
    uint32_t z;
    uint32_t w;
};

// Fills the four words from one 32-bit seed; scripts seeding their generator get the same words.
inline void SeedRandomState(RandomState& state, uint32_t seed)
{
    constexpr uint32_t kMultiplier = 1812433253u;
    state.x = seed;
    state.y = state.x * kMultiplier + 1;
    state.z = state.y * kMultiplier + 1;
    state.w = state.z * kMultiplier + 1;
}
