/*
 * Runs mutated copies of the seed inputs through the two shared fuzz bodies. These assert nothing
 * themselves, so a mutation fails by bringing the process down; the packet test also checks the
 * manager's state afterwards.
 */
#include <gtest/gtest.h>

#include "NetFuzzInputs.h"
#include "TestSupport/FuzzMutations.h"

TEST(NetFuzzMutation, PacketsSurviveTruncationAndMutation)
{
    const netfuzz::FuzzInputs seeds = netfuzz::MakePacketSeeds();
    ASSERT_EQ(seeds.size(), 14u);
    RunFuzzMutations(seeds, &netfuzz::RunPacketInput, 300, 2);
    EXPECT_GE(netfuzz::FuzzManager().GetPlayerCount(), 1) << "the registered player is still known";
}

TEST(NetFuzzMutation, PackerReadsSurviveTruncationAndMutation)
{
    const netfuzz::FuzzInputs seeds = netfuzz::MakeBitStreamSeeds();
    ASSERT_EQ(seeds.size(), 2u);
    RunFuzzMutations(seeds, &netfuzz::RunBitStreamInput, 2000, 2);
}
