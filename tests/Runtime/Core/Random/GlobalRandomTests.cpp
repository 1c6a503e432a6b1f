#include <gtest/gtest.h>

#include <ctime>

#include "Runtime/Core/Random/GlobalRandom.h"

TEST(RandomState, SeedZeroGivesTheKnownWords)
{
    RandomState state{};
    SeedRandomState(state, 0);
    EXPECT_EQ(0u, state.x);
    EXPECT_EQ(1u, state.y);
    EXPECT_EQ(1812433254u, state.z);
    EXPECT_EQ(1900727103u, state.w);
}

TEST(GlobalRandom, SeedsFromTheClock)
{
    uint32_t before = static_cast<uint32_t>(std::time(nullptr));
    SeedGlobalRandomFromClock();
    uint32_t after = static_cast<uint32_t>(std::time(nullptr));
    RandomState& state = GetGlobalRandom();
    EXPECT_GE(state.x, before);
    EXPECT_LE(state.x, after);
    EXPECT_EQ(state.x * 1812433253u + 1, state.y);
}
