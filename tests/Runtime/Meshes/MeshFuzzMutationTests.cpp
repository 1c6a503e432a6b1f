#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "MeshFuzzInput.h"
#include "TestSupport/ConsoleCapture.h"

// The fuzz target's body over its seeds, their prefixes and seeded random mutations: byte flips,
// overwritten counts and cut tails. Run under a sanitizer build to catch what does not crash here.
TEST(MeshFuzzMutation, SurvivesTruncatedAndMutatedInputs)
{
    ConsoleCapture quiet;
    const std::vector<std::vector<uint8_t>> seeds = meshfuzz::MakeMeshFuzzSeeds();
    std::mt19937 random(20261217);
    for (const std::vector<uint8_t>& seed : seeds)
    {
        meshfuzz::RunMeshFuzzInput(seed.data(), seed.size());
        for (size_t length = 0; length < seed.size(); length += 7)
            meshfuzz::RunMeshFuzzInput(seed.data(), length);
        for (int round = 0; round < 1500; ++round)
        {
            std::vector<uint8_t> input = seed;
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
            input[0] = uint8_t(random() % 4);
            if (random() % 8 == 0)
                input.resize(1 + random() % (input.size() - 1));
            meshfuzz::RunMeshFuzzInput(input.data(), input.size());
        }
    }
}
