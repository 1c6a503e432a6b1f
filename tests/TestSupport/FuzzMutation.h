#pragma once
// Seeded random mutations of a fuzz target's input for its mutation test: one to four byte flips,
// random bytes or overwritten 32-bit counts, never touching the first byte (the targets' selector).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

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
