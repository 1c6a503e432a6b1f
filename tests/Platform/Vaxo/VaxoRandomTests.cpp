#include <vector>

#include "Platform/Vaxo/VaxoRandom.h"
#include "VaxoTestRuntime.h"

namespace
{
std::vector<int32_t> Draws(VSystemRandom* random, int32_t count)
{
    std::vector<int32_t> values;
    for (int32_t i = 0; i < count; ++i)
        values.push_back(random->Next());
    return values;
}
}

TEST_F(VaxoTest, RandomRepeatsItsSequenceForOneSeed)
{
    EXPECT_EQ(Draws(VSystemRandom::NewSeeded(42), 100), Draws(VSystemRandom::NewSeeded(42), 100));
    // The seed's sign is dropped, as the managed generator drops it.
    EXPECT_EQ(Draws(VSystemRandom::NewSeeded(-42), 10), Draws(VSystemRandom::NewSeeded(42), 10));
    EXPECT_NE(Draws(VSystemRandom::NewSeeded(42), 10), Draws(VSystemRandom::NewSeeded(43), 10));
    EXPECT_EQ(Draws(VSystemRandom::NewSeeded(INT32_MIN), 10), Draws(VSystemRandom::NewSeeded(INT32_MAX), 10));
}

TEST_F(VaxoTest, RandomStaysInsideItsBounds)
{
    struct Case
    {
        int32_t minimum;
        int32_t maximum;
    };
    const Case cases[] = { { 0, 1 }, { 0, 10 }, { -5, 5 }, { 7, 8 }, { INT32_MIN, INT32_MAX }, { -1, INT32_MAX }, { 100, 100 } };
    VSystemRandom* random = VSystemRandom::NewSeeded(7);
    for (const Case& c : cases)
    {
        bool sawMinimum = false;
        for (int32_t i = 0; i < 2000; ++i)
        {
            int32_t value = random->NextInRange(c.minimum, c.maximum);
            if (c.minimum == c.maximum)
                EXPECT_EQ(value, c.minimum);
            else
            {
                EXPECT_GE(value, c.minimum);
                EXPECT_LT(value, c.maximum);
            }
            sawMinimum |= value == c.minimum;
        }
        const bool narrow = static_cast<int64_t>(c.maximum) - c.minimum <= 10;
        EXPECT_TRUE(sawMinimum || !narrow) << c.minimum << ".." << c.maximum;
    }
    for (int32_t i = 0; i < 2000; ++i)
    {
        int32_t below = random->NextBelow(3);
        EXPECT_TRUE(below >= 0 && below < 3);
        double fraction = random->NextDouble();
        EXPECT_TRUE(fraction >= 0.0 && fraction < 1.0);
        EXPECT_GE(random->Next(), 0);
    }
    EXPECT_EQ(random->NextBelow(0), 0);
}

TEST_F(VaxoTest, RandomRefusesReversedBounds)
{
    VSystemRandom* random = VSystemRandom::NewSeeded(1);
    EXPECT_EQ(Raised([&] { random->NextInRange(5, 4); }), "System.ArgumentOutOfRangeException: Argument is out of range.\nParameter name: minValue");
    EXPECT_EQ(Raised([&] { random->NextBelow(-1); }), "System.ArgumentOutOfRangeException: Argument is out of range.\nParameter name: maxValue");
}

TEST_F(VaxoTest, RandomWithoutSeedIsUsableThroughItsClass)
{
    VSystemRandom* clockSeeded = VSystemRandom::New();
    EXPECT_GE(clockSeeded->Next(), 0);
    VObject* constructed = Vaxo::NewObject(Vaxo::FindClassInCoreLibrary("System", "Random"));
    Vaxo::RunDefaultConstructor(constructed);
    EXPECT_GE(static_cast<VSystemRandom*>(constructed)->NextBelow(10), 0);
}
