#pragma once
#include <cstdint>

#include "Runtime/Core/Random/RandomState.h"

// The 128-bit xorshift generator of every particle module. Seeding goes through the core's
// SeedRandomState, so a module and a script seeded alike draw the same values.
class XorShift128
{
public:
    XorShift128() { SetSeed(0); }
    explicit XorShift128(uint32_t seed) { SetSeed(seed); }

    void SetSeed(uint32_t seed) { SeedRandomState(m_State, seed); }

    uint32_t Get() { return NextRandom(m_State); }

    // In [0, 1]; the largest mantissa gives exactly 1.
    float GetFloat() { return UnitFromBits(Get()); }
    // 0..255, for colour blends.
    uint32_t GetByte() { return ByteFromBits(Get()); }

    const RandomState& GetState() const { return m_State; }
    void SetState(const RandomState& state) { m_State = state; }

    static float UnitFromBits(uint32_t bits) { return RandomUnitFromBits(bits); }
    static uint32_t ByteFromBits(uint32_t bits) { return (bits & 0x7FFFFFu) >> 15; }

private:
    RandomState m_State;
};

// A particle's random value for one property: the first draw of a generator seeded with the
// particle's seed plus the property's stream offset. Nothing is stored per particle, so the value
// is the same on every call of the particle's life.
inline float RandomFromSeed(uint32_t seed, uint32_t streamOffset)
{
    XorShift128 random(seed + streamOffset);
    return random.GetFloat();
}

// The same first draw as an 8-bit colour blend, 0..255.
inline uint32_t RandomByteFromSeed(uint32_t seed, uint32_t streamOffset)
{
    XorShift128 random(seed + streamOffset);
    return random.GetByte();
}
