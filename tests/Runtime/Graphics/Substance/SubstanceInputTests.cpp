#include <gtest/gtest.h>

#include "Runtime/Graphics/Substance/SubstanceInput.h"

TEST(SubstanceInputAdjustment, AppliesTheRulesOfItsKind)
{
    struct Case
    {
        const char* what;
        int32_t kitType;
        uint32_t flags;
        float minimum, maximum;
        float given, stored;
    } cases[] = {
        {"clamped integer rounds", 4, 0x10, 0, 10, 10.6f, 10},
        {"clamped integer below", 4, 0x10, 0, 10, -0.7f, 0},
        {"clamped integer above", 4, 0x10, 0, 10, 12.0f, 10},
        {"clamped float above", 0, 0x10, 0, 1, 1.5f, 1},
        {"clamped float below", 0, 0x10, 0, 1, -2.0f, 0},
        {"free integer rounds", 4, 0, 0, 1, 2.6f, 3},
        {"free float kept", 0, 0, 0, 1, 2.5f, 2.5f},
        {"image untouched", 5, 0x10, 0, 1, 7.0f, 7.0f},
    };
    for (const Case& c : cases)
    {
        SubstanceInput input;
        input.internalType = c.kitType;
        input.flags = c.flags;
        input.minimum = c.minimum;
        input.maximum = c.maximum;
        SubstanceValue value;
        value.scalar[0] = c.given;
        EXPECT_EQ(AdjustSubstanceInputValue(input, value).scalar[0], c.stored) << c.what;
    }
}

TEST(SubstanceInputAdjustment, EnumerationsSnapToTheirFirstItem)
{
    SubstanceInput input;
    input.type = kSubstanceInputTypeEnum;
    input.internalType = 4;
    input.enumValues = {{2, "two"}, {5, "five"}};
    SubstanceValue value;
    value.scalar[0] = 3.0f;
    EXPECT_EQ(AdjustSubstanceInputValue(input, value).scalar[0], 2.0f);
    value.scalar[0] = 5.9f;
    EXPECT_EQ(AdjustSubstanceInputValue(input, value).scalar[0], 5.0f) << "truncated toward zero, then found";
}

TEST(SubstanceInputAdjustment, NewInputsArePushedAndUnbounded)
{
    SubstanceInput input;
    EXPECT_EQ(input.type, 1);
    EXPECT_EQ(input.flags, 0x8u);
    EXPECT_EQ(input.minimum, -3.4028235e38f);
    EXPECT_EQ(input.maximum, 3.4028235e38f);
    EXPECT_EQ(SubstanceInputComponentCount(10), 4);
    EXPECT_EQ(SubstanceInputComponentCount(6), 0);
}
