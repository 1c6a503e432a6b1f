#include <random>

#include <gtest/gtest.h>

#include "CookedMeshFuzzInput.h"
#include "KitTestWorld.h"
#include "TestSupport/FuzzMutation.h"

// The fuzz target's body over its seeds, their prefixes and seeded random mutations: byte flips,
// overwritten counts and cut tails. Run under a sanitizer build to catch what does not crash here.
TEST(CookedMeshFuzzMutation, SurvivesTruncatedAndMutatedInputs)
{
    KitTestWorld kit;
    const std::vector<std::vector<uint8_t>> seeds = cookedmeshfuzz::MakeCookedMeshSeeds();
    ASSERT_EQ(seeds.size(), 2u);
    std::mt19937 random(71);
    for (const std::vector<uint8_t>& seed : seeds)
    {
        ASSERT_GT(seed.size(), 17u);
        for (size_t length = 0; length <= seed.size(); ++length)
            cookedmeshfuzz::RunCookedMeshInput(seed.data(), length);
        for (int round = 0; round < 2000; ++round)
        {
            std::vector<uint8_t> input = seed;
            MutateFuzzInput(input, random);
            input[0] = uint8_t(random() % 2);
            if (random() % 8 == 0)
                input.resize(random() % input.size());
            cookedmeshfuzz::RunCookedMeshInput(input.data(), input.size());
        }
    }
}
