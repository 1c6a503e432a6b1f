#include <cmath>
#include <limits>

#include "Platform/Vaxo/VaxoMath.h"
#include "VaxoTestRuntime.h"

TEST_F(VaxoTest, MathRoundsHalvesByTheirMode)
{
    struct Case
    {
        double value;
        double toEven;
        double awayFromZero;
    };
    const Case cases[] = { { 0.5, 0.0, 1.0 }, { 1.5, 2.0, 2.0 }, { 2.5, 2.0, 3.0 }, { -2.5, -2.0, -3.0 }, { 2.4, 2.0, 2.0 }, { -0.6, -1.0, -1.0 } };
    for (const Case& c : cases)
    {
        EXPECT_EQ(VSystemMath::Round(c.value), c.toEven) << c.value;
        EXPECT_EQ(VSystemMath::RoundWithMode(c.value, VMidpointRounding::ToEven), c.toEven) << c.value;
        EXPECT_EQ(VSystemMath::RoundWithMode(c.value, VMidpointRounding::AwayFromZero), c.awayFromZero) << c.value;
    }
    EXPECT_DOUBLE_EQ(VSystemMath::RoundToDigits(1.2345, 2, VMidpointRounding::ToEven), 1.23);
    EXPECT_DOUBLE_EQ(VSystemMath::RoundToDigits(2.125, 2, VMidpointRounding::AwayFromZero), 2.13);
    EXPECT_THROW(VSystemMath::RoundToDigits(1.0, 16, VMidpointRounding::ToEven), VaxoExceptionWrapper);
    EXPECT_THROW(VSystemMath::RoundWithMode(1.0, static_cast<VMidpointRounding>(7)), VaxoExceptionWrapper);
}

TEST_F(VaxoTest, MathMembersAnswerHandComputedValues)
{
    struct Case
    {
        const char* name;
        double got;
        double expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        { "Abs", VSystemMath::AbsDouble(-2.5), 2.5 },
        { "Abs int", static_cast<double>(VSystemMath::AbsInt32(-7)), 7.0 },
        { "Abs float", VSystemMath::AbsSingle(-0.25f), 0.25 },
        { "Min", VSystemMath::MinDouble(3.0, -1.0), -1.0 },
        { "Max", VSystemMath::MaxDouble(3.0, -1.0), 3.0 },
        { "Min int", static_cast<double>(VSystemMath::MinInt32(3, -1)), -1.0 },
        { "Max float", VSystemMath::MaxSingle(0.5f, 0.25f), 0.5 },
        { "Floor", VSystemMath::Floor(-1.5), -2.0 },
        { "Ceiling", VSystemMath::Ceiling(-1.5), -1.0 },
        { "Sqrt", VSystemMath::Sqrt(2.25), 1.5 },
        { "Pow", VSystemMath::Pow(2.0, 10.0), 1024.0 },
        { "Sin", VSystemMath::Sin(M_PI / 2), 1.0 },
        { "Cos", VSystemMath::Cos(0.0), 1.0 },
        { "Atan2", VSystemMath::Atan2(1.0, -1.0), 3 * M_PI / 4 },
        { "Clamp low", VSystemMath::ClampDouble(-3.0, 0.0, 1.0), 0.0 },
        { "Clamp high", static_cast<double>(VSystemMath::ClampInt32(12, 0, 10)), 10.0 },
        { "Clamp inside", VSystemMath::ClampSingle(0.5f, 0.0f, 1.0f), 0.5 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.got, c.expected) << c.name;
    EXPECT_TRUE(std::isnan(VSystemMath::MinDouble(nan, 1.0)));
    EXPECT_TRUE(std::isnan(VSystemMath::MaxDouble(1.0, nan)));
    EXPECT_TRUE(std::isnan(VSystemMath::Sqrt(-1.0)));
    EXPECT_EQ(Raised([] { VSystemMath::AbsInt32(INT32_MIN); }), "System.OverflowException: Negating the minimum value of a twos complement number is invalid.");
    EXPECT_THROW(VSystemMath::ClampInt32(1, 2, 1), VaxoExceptionWrapper);
}
