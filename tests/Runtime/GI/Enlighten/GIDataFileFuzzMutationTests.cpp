#include <gtest/gtest.h>

#include "GIDataFileFuzzInput.h"
#include "TestSupport/FuzzMutations.h"

TEST(GIDataFileFuzzMutation, SurvivesTruncatedAndMutatedFilesOfEveryKind)
{
    const std::vector<std::vector<uint8_t>> seeds = gidatafuzz::MakeGIDataSeeds();
    ASSERT_EQ(seeds.size(), 8u);
    for (const std::vector<uint8_t>& seed : seeds)
        ASSERT_GT(seed.size(), 8u) << int(seed[0]);
    RunFuzzMutations(seeds, &gidatafuzz::RunGIDataInput, 1500, gidatafuzz::kReaderCount);
}
