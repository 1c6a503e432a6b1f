#pragma once
// A fuzz target's body run over its seeds, their prefixes and seeded random mutations: byte flips,
// overwritten counts and cut tails; the first byte (the reader choice) is drawn among readerCount.
// Run under a sanitizer build to catch what does not crash here.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

// One to four byte flips, random bytes or overwritten 32-bit counts, never touching the first byte
// (the targets' selector).
inline void MutateFuzzInput(std::vector<uint8_t>& input, std::mt19937& random)
{
    const int mutations = 1 + int(random() % 4);
    for (int i = 0; i < mutations; ++i)
    {
        const size_t at = 1 + random() % (input.size() - 1);
        switch (random() % 3)
        {
            case 0: input[at] ^= uint8_t(1u << (random() % 8)); break;
            case 1: input[at] = uint8_t(random()); break;
            default:
            {
                const uint32_t value = uint32_t(random() % 2 ? random() : random() % 64);
                std::memcpy(input.data() + at, &value, std::min(sizeof(value), input.size() - at));
            }
        }
    }
}

template<class Run>
void RunFuzzMutations(const std::vector<std::vector<uint8_t>>& seeds, Run run, int rounds, uint8_t readerCount)
{
    std::mt19937 random(20261217);
    for (const std::vector<uint8_t>& seed : seeds)
    {
        run(seed.data(), seed.size());
        for (size_t length = 0; length < seed.size(); length += 7)
            run(seed.data(), length);
        for (int round = 0; round < rounds; ++round)
        {
            std::vector<uint8_t> input = seed;
            MutateFuzzInput(input, random);
            input[0] = uint8_t(random() % readerCount);
            if (random() % 8 == 0)
                input.resize(1 + random() % (input.size() - 1));
            run(input.data(), input.size());
        }
    }
}
