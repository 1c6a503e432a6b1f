/*
 * Mutates the three seeds and runs each result through RunInput, passing when no reader crashes,
 * since no output is compared.
 */
#include <gtest/gtest.h>

#include "ProceduralKitFuzzInput.h"
#include "TestSupport/FuzzMutations.h"

TEST(ProceduralKitFuzzMutations, ReadersSurviveMutatedSeeds)
{
    const std::vector<std::vector<uint8_t>> seeds = ProceduralKitFuzz::MakeSeeds();
    ASSERT_EQ(seeds.size(), 3u);
    ASSERT_GT(seeds[2].size(), 21u) << "the cache-file seed was written";
    RunFuzzMutations(seeds, ProceduralKitFuzz::RunInput, 300, 3);
    SUCCEED();
}
