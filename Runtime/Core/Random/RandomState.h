#pragma once
#include <bit>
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

// One step of the generator; the draw is the new fourth word.
inline uint32_t NextRandom(RandomState& state)
{
    const uint32_t t = state.x ^ (state.x << 11);
    state.x = state.y;
    state.y = state.z;
    state.z = state.w;
    state.w = state.w ^ (state.w >> 19) ^ t ^ (t >> 8);
    return state.w;
}

// The float nearest to 1/8388607: the low 23 bits of a draw scaled by it cover [0, 1] with both
// ends reachable.
constexpr float kRandomUnitScale = std::bit_cast<float>(0x34000001u);
inline float RandomUnitFromBits(uint32_t bits)
{
    return static_cast<float>(bits & 0x7FFFFFu) * kRandomUnitScale;
}
