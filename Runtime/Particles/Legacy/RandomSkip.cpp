#include "Runtime/Particles/Legacy/RandomSkip.h"

#include <array>

namespace
{
// The 128 state bits: x in bits 0-31, then y, z and w.
constexpr int kStateBits = 128;
constexpr int kPowers = 32;

// A linear map of the state bits, as the images of the 128 single-bit states.
using StateMap = std::array<RandomState, kStateBits>;

uint32_t& StateWord(RandomState& state, int word)
{
    uint32_t* words[] = { &state.x, &state.y, &state.z, &state.w };
    return *words[word];
}

bool StateBit(const RandomState& state, int bit)
{
    const uint32_t words[] = { state.x, state.y, state.z, state.w };
    return ((words[bit / 32] >> (bit % 32)) & 1u) != 0;
}

RandomState Apply(const StateMap& map, const RandomState& state)
{
    RandomState result {};
    for (int bit = 0; bit < kStateBits; ++bit)
    {
        // Branch-free: the image is masked in or out.
        const uint32_t mask = 0u - static_cast<uint32_t>(StateBit(state, bit));
        result.x ^= map[bit].x & mask;
        result.y ^= map[bit].y & mask;
        result.z ^= map[bit].z & mask;
        result.w ^= map[bit].w & mask;
    }
    return result;
}

StateMap OneStep()
{
    StateMap map;
    for (int bit = 0; bit < kStateBits; ++bit)
    {
        RandomState single {};
        StateWord(single, bit / 32) = 1u << (bit % 32);
        NextRandom(single);
        map[bit] = single;
    }
    return map;
}

// Entry k takes the state 2^k draws ahead.
const std::array<StateMap, kPowers>& PowerOfTwoSteps()
{
    static const std::array<StateMap, kPowers> s_Powers = [] {
        std::array<StateMap, kPowers> powers;
        powers[0] = OneStep();
        for (int k = 1; k < kPowers; ++k)
        {
            for (int bit = 0; bit < kStateBits; ++bit)
                powers[k][bit] = Apply(powers[k - 1], powers[k - 1][bit]);
        }
        return powers;
    }();
    return s_Powers;
}
}

void SkipRandomDraws(XorShift128& random, uint32_t draws)
{
    if (draws == 0)
        return;
    const auto& powers = PowerOfTwoSteps();
    RandomState state = random.GetState();
    for (int k = 0; k < kPowers; ++k)
    {
        if ((draws >> k) & 1u)
            state = Apply(powers[k], state);
    }
    random.SetState(state);
}
