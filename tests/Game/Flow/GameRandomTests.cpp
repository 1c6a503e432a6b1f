/*
 * Checks the game's random source for its unseeded start, its forced modes, its ranges and its
 * repeatability. The generator is static state shared by the tests, so each one sets the seed, or
 * clears the generator, before drawing.
 */
#include <gtest/gtest.h>

#include <set>

#include "FlowTestWorld.h"
#include "Game/Flow/Widgets/GameRandom.h"

namespace
{
using flowtests::FlowLogCapture;
using Game::GameRandom;

// Runs first in its program's order only by chance, so it makes the unseeded state itself.
TEST(GameRandomSource, TheFirstUnseededDrawSeedsFromTheClockAndWarnsOnce)
{
    GameRandom::generator = nullptr;
    FlowLogCapture log;
    GameRandom::Int(0, 10);
    GameRandom::Int(0, 10);
    GameRandom::Float(0.0f, 1.0f);
    EXPECT_EQ(log.CountOfType(kLogTypeWarning), 1);
}

TEST(GameRandomSource, TheModesForceTheEndsOfTheRange)
{
    GameRandom::SetSeed(7);
    const struct
    {
        // Mode 1 gives the last value below the upper end, 8 for (3, 9). Mode 2 gives the first
        // argument as passed, so (9, 3) yields 9, although a plain draw over those ends stops at
        // 8.
        int32_t a, b, mode, expected;
    } cases[] = {{3, 9, 1, 8}, {3, 9, 2, 3}, {9, 3, 2, 9}, {-4, 0, 1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GameRandom::IntWithMode(c.a, c.b, c.mode), c.expected) << c.a << " " << c.b << " " << c.mode;
    EXPECT_EQ(GameRandom::FloatWithMode(1, 2.0f, 5.0f), 5.0f);
    EXPECT_EQ(GameRandom::FloatWithMode(2, 2.0f, 5.0f), 2.0f);
}

TEST(GameRandomSource, ADrawCoversTheRangeWithItsEndsInEitherOrder)
{
    GameRandom::SetSeed(11);
    std::set<int32_t> drawn;
    // With six possible values, 400 draws practically cannot miss one, and the fixed seed makes
    // the outcome repeatable.
    for (int i = 0; i < 400; ++i)
        drawn.insert(GameRandom::IntWithMode(9, 3, 5));
    EXPECT_EQ(drawn, (std::set<int32_t> {3, 4, 5, 6, 7, 8}));
    for (int i = 0; i < 100; ++i)
    {
        const float f = GameRandom::Float(5.0f, 2.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LT(f, 5.0f);
    }
}

TEST(GameRandomSource, OneSeedGivesOneSequence)
{
    int32_t first[8];
    GameRandom::SetSeed(42);
    for (int32_t& value : first)
        value = GameRandom::Int(0, 1000);
    GameRandom::set_Seed(42);
    // Read between seeding and drawing, so it also shows that asking for the seed uses up no draw.
    EXPECT_EQ(GameRandom::GetSeed(), 42);
    for (int32_t value : first)
        EXPECT_EQ(GameRandom::Int(0, 1000), value);
}
}
