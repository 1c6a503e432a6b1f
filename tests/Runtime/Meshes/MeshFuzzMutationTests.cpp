#include <random>

#include <gtest/gtest.h>

#include "MeshFuzzInput.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/FuzzMutation.h"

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
            MutateFuzzInput(input, random);
            input[0] = uint8_t(random() % 4);
            if (random() % 8 == 0)
                input.resize(1 + random() % (input.size() - 1));
            meshfuzz::RunMeshFuzzInput(input.data(), input.size());
        }
    }
}
