/*
 * Checks how a substance input value is adjusted before it is stored, and what storing a new value
 * does to the flags of the input and its material. The adjustment tests work on a lone
 * SubstanceInput, while the material tests start from MaterialWithSeedInput, whose flags begin at
 * zero so that new marks stand out. The last test covers when animation time is due.
 */
#include <gtest/gtest.h>

#include "Runtime/Graphics/Substance/ProceduralMaterialData.h"
#include "Runtime/Graphics/Substance/SubstanceInput.h"

TEST(SubstanceInputAdjustment, AppliesTheRulesOfItsKind)
{
    // Kit type 0 is a float, 4 an integer and 5 an image, and flag 0x10 turns clamping on. Without
    // that flag the range is ignored: 2.6 in the range 0 to 1 becomes 3 for an integer. An image
    // keeps 7 even with the flag set.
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
    // No item has the value 3, so the first item, 2, is taken.
    value.scalar[0] = 3.0f;
    EXPECT_EQ(AdjustSubstanceInputValue(input, value).scalar[0], 2.0f);
    // Truncation gives 5, which is an item. Rounding would give 6, which is not, and the result
    // would fall back to 2.
    value.scalar[0] = 5.9f;
    EXPECT_EQ(AdjustSubstanceInputValue(input, value).scalar[0], 5.0f) << "truncated toward zero, then found";
}

TEST(SubstanceInputAdjustment, NewInputsArePushedAndUnbounded)
{
    SubstanceInput input;
    EXPECT_EQ(input.type, 1);
    EXPECT_EQ(input.flags, 0x8u);
    // The limits are the lowest and highest finite float, so a new input accepts the whole range
    // until it is given one.
    EXPECT_EQ(input.minimum, -3.4028235e38f);
    EXPECT_EQ(input.maximum, 3.4028235e38f);
    EXPECT_EQ(SubstanceInputComponentCount(10), 4);
    EXPECT_EQ(SubstanceInputComponentCount(6), 0);
}

namespace
{
// Clears the flags that a new input starts with, since otherwise the tests could not tell them
// from marks made by SetInputValue. The second input is there to show what a change does to inputs
// that were not set.
ProceduralMaterialData MaterialWithSeedInput(int32_t loadingBehavior, uint32_t flags)
{
    ProceduralMaterialData data;
    data.m_LoadingBehavior = loadingBehavior;
    data.m_Flags = flags;
    SubstanceInput seed;
    seed.name = "$randomseed";
    seed.internalType = 4;
    seed.flags = 0;
    data.m_Inputs.push_back(seed);
    SubstanceInput other;
    other.flags = 0;
    data.m_Inputs.push_back(other);
    return data;
}

SubstanceValue ScalarValue(float scalar)
{
    SubstanceValue value;
    value.scalar[0] = scalar;
    return value;
}
}

TEST(ProceduralMaterialInputs, SameValueMarksNothing)
{
    ProceduralMaterialData data = MaterialWithSeedInput(kSubstanceGenerateAtLoadCached, 0);
    EXPECT_EQ(data.SetInputValue(data.m_Inputs[0], ScalarValue(0)), ProceduralMaterialData::InputChange::kUnchanged);
    EXPECT_EQ(data.m_Inputs[0].flags, 0u);
    EXPECT_EQ(data.m_Flags, 0u) << "the cache state is untouched";
}

TEST(ProceduralMaterialInputs, ChangeUnderCachingDisablesTheCacheAndPushesEveryInput)
{
    ProceduralMaterialData data = MaterialWithSeedInput(kSubstanceGenerateAtLoadCached, 0);
    EXPECT_EQ(data.SetInputValue(data.m_Inputs[0], ScalarValue(3)), ProceduralMaterialData::InputChange::kChanged);
    EXPECT_EQ(data.m_Inputs[0].value.scalar[0], 3);
    EXPECT_EQ(data.m_Inputs[0].flags, kSubstanceInputChanged | kSubstanceInputPushNext);
    // The untouched input is pushed again but not marked as changed; only the input that was set
    // carries both flags.
    EXPECT_EQ(data.m_Inputs[1].flags, kSubstanceInputPushNext);
    EXPECT_EQ(data.m_Flags, kProceduralCacheDisabled | kProceduralAllDirty);
}

TEST(ProceduralMaterialInputs, LinkTimeSeedAsksForOneRelink)
{
    ProceduralMaterialData data = MaterialWithSeedInput(kSubstanceGenerateAtLoad, kProceduralFixedAtLink);
    EXPECT_EQ(data.SetInputValue(data.m_Inputs[0], ScalarValue(5)), ProceduralMaterialData::InputChange::kRelinkNeeded);
    EXPECT_EQ(data.m_Flags & kProceduralFixedAtLink, 0u);
    // The first change cleared the fixed-at-link flag, so this one takes the ordinary path. It
    // uses 6 rather than 5 because an equal value would count as unchanged.
    EXPECT_EQ(data.SetInputValue(data.m_Inputs[0], ScalarValue(6)), ProceduralMaterialData::InputChange::kChanged)
        << "later changes only mark the input";
}

TEST(ProceduralMaterialInputs, AnimationTimeFollowsTheUpdateRate)
{
    // The rate acts as an interval in milliseconds: with 42, a step of 0.03 s is too short and
    // 0.05 s is enough. A time before the last one is sent at once, as when the clock starts over.
    // A rate of 0 or less sends nothing, even when time runs backwards.
    struct Case
    {
        int32_t rate;
        float last, now;
        bool sent;
    } cases[] = {{42, 1.0f, 1.03f, false}, {42, 1.0f, 1.05f, true}, {42, 1.0f, 0.9f, true}, {0, 1.0f, 5.0f, false}, {-1, 1.0f, 0.5f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ShouldSendAnimationTime(c.rate, c.last, c.now), c.sent) << c.rate << " " << c.last << " -> " << c.now;
}
