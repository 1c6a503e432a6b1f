/*
 * Checks the value array blending functions against results worked out by hand. Accumulate and
 * ValueArrayBlendFinish cover weighted mixing, Layer covers stacked layers, and further tests
 * cover reference subtraction, loop adjustment and long arrays. The output mask carries state
 * between calls and is read in opposite ways: while mixing, a set flag marks a value already
 * written; while layering, it marks one that no layer has touched yet. Mixing therefore starts
 * from a clear mask and layering from a filled one.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Kinemo/ValueArrayBlend.h"

using namespace kinemo;
using kinemo::math::float3;
using kinemo::math::float4;
using kinemotest::ExpectNear;
using kinemotest::RecordingAllocator;

namespace
{
// One int, two floats, one position, two quaternions and one scale; every record a mixer or layer
// mixer works with, made for that constant.
class ValueArrayBlending : public ::testing::Test
{
protected:
    ValueArrayBlending()
    {
        // The last number of each entry is the index within its own type's array: the floats use 0
        // and 1, and the position after them starts again at 0.
        constant = kinemotest::MakeConstant(arena, {{1, 0, kIntValueType, 0},
                                                    {2, 0, kinemo::kFloatValueType, 0},
                                                    {3, 0, kinemo::kFloatValueType, 1},
                                                    {4, 0, kPositionValueType, 0},
                                                    {5, 0, kQuaternionValueType, 0},
                                                    {6, 0, kQuaternionValueType, 1},
                                                    {7, 0, kScaleValueType, 0}});
        output = CreateValueArray(*constant, allocator);
        input = CreateValueArray(*constant, allocator);
        defaults = CreateValueArray(*constant, allocator);
        outputMask = CreateValueArrayMask(*constant, allocator);
        inputMask = CreateValueArrayMask(*constant, allocator);
        weights = CreateValueArrayWeight(*constant, allocator);
        // Every input value takes part unless a test clears its flag. The output mask is left as
        // created, which the mixing tests take to mean that nothing is written yet.
        ValueArrayMaskFill(*inputMask, 1);
    }
    ~ValueArrayBlending() override
    {
        for (ValueArray* values : {output, input, defaults})
            DestroyValueArray(values, allocator);
        for (ValueArrayMask* mask : {outputMask, inputMask})
            DestroyValueArrayMask(mask, allocator);
        DestroyValueArrayWeight(weights, allocator);
    }

    // Calls add up: each one adds the weighted input to the output and the weight to the weights,
    // for flagged values only.
    void Accumulate(float w) { ValueArrayBlendAccumulate(*output, *weights, *outputMask, *input, *inputMask, w); }
    // Applies the input as one layer over the output; the defaults stand in for values that no
    // earlier layer has touched.
    void Layer(bool additive, float w) { ValueArrayLayerBlend(*defaults, *input, *inputMask, additive, *output, *outputMask, w); }

    // Holds the constant, so the destructor releases only the records made with the other
    // allocator.
    memory::ChainedAllocator arena;
    RecordingAllocator allocator;
    ValueArrayConstant* constant = nullptr;
    ValueArray* output = nullptr;
    ValueArray* input = nullptr;
    ValueArray* defaults = nullptr;
    ValueArrayMask* outputMask = nullptr;
    ValueArrayMask* inputMask = nullptr;
    ValueArrayWeight* weights = nullptr;
};

// The weights 0.3 and 0.7 sum to exactly 1.0f, so finishing must not mix in the default; even a
// small share of 100 would show against the expected 2.4.
TEST_F(ValueArrayBlending, WeightsSummingToOneNeedNoDefaults)
{
    defaults->m_FloatValues[0] = 100.0f;
    input->m_FloatValues[0] = 1.0f;
    Accumulate(0.3f);
    input->m_FloatValues[0] = 3.0f;
    Accumulate(0.7f);
    EXPECT_EQ(output->m_FloatValues[0], 0.3f * 1.0f + 0.7f * 3.0f);
    EXPECT_EQ(weights->m_FloatValues[0], 1.0f);
    ValueArrayBlendFinish(*output, *outputMask, *weights, defaults);
    EXPECT_EQ(output->m_FloatValues[0], 0.3f * 1.0f + 0.7f * 3.0f);
}

// Two inputs of weight 0.25 leave half the weight open, and finishing fills it from the defaults.
// For the float, 0.25 * 2 + 0.25 * 6 = 2, and 0.5 * 8 more gives 6; for the position, (1, 1, 1) +
// 0.5 * (4, 8, 12) = (3, 5, 7).
TEST_F(ValueArrayBlending, LightInputsAreToppedUpWithTheDefaults)
{
    defaults->m_FloatValues[1] = 8.0f;
    defaults->m_PositionValues[0] = float3(4, 8, 12);
    input->m_FloatValues[1] = 2.0f;
    input->m_PositionValues[0] = float3(2, 2, 2);
    Accumulate(0.25f);
    input->m_FloatValues[1] = 6.0f;
    Accumulate(0.25f);
    ValueArrayBlendFinish(*output, *outputMask, *weights, defaults);
    EXPECT_EQ(output->m_FloatValues[1], 2.0f + 0.5f * 8.0f);
    EXPECT_EQ(output->m_PositionValues[0], float3(3, 5, 7));
    // Without defaults nothing is topped up.
    ValueArrayBlendFinish(*output, *outputMask, *weights, nullptr);
    EXPECT_EQ(output->m_FloatValues[1], 6.0f);
}

// The preset 9 and 0.125 expose any write: a cleared input flag must leave the sum, the weight and
// the output flag alone, while the second float, still flagged, is marked as written.
TEST_F(ValueArrayBlending, AnUnflaggedInputLeavesItsValueAlone)
{
    output->m_FloatValues[0] = 9.0f;
    weights->m_FloatValues[0] = 0.125f;
    inputMask->m_FloatValues[0] = 0;
    input->m_FloatValues[0] = 1.0f;
    Accumulate(0.5f);
    EXPECT_EQ(output->m_FloatValues[0], 9.0f);
    EXPECT_EQ(weights->m_FloatValues[0], 0.125f);
    EXPECT_EQ(outputMask->m_FloatValues[0], 0);
    EXPECT_EQ(outputMask->m_FloatValues[1], 1);
}

TEST_F(ValueArrayBlending, QuaternionTermsStayInOneHemisphere)
{
    const float4 q(0.0f, 0.0f, 0.6f, 0.8f);
    input->m_QuaternionValues[0] = q;
    Accumulate(0.5f);
    // The same rotation with the opposite sign. Its dot product with the sum is negative, so it is
    // added negated: 0.5q + 0.5q = q, where plain addition would cancel to zero.
    input->m_QuaternionValues[0] = float4(-q.x, -q.y, -q.z, -q.w);
    Accumulate(0.5f);
    EXPECT_EQ(output->m_QuaternionValues[0], q);

    // Against a fresh zero sum every product is -0 for an input of negative or -0 lanes: the sign
    // bit of the -0 dot product negates the term too.
    ValueArrayMaskClear(*outputMask);
    // The two calls above already wrote slot 1; its cleared output flag makes the sum start from
    // zero again.
    input->m_QuaternionValues[1] = float4(-0.0f, -0.0f, -0.6f, -0.8f);
    Accumulate(1.0f);
    EXPECT_EQ(output->m_QuaternionValues[1], q);
}

// A later input has to be strictly heavier to replace an earlier one: at 0.5 and 0.5 the first
// value, 10, stays, while 0.25 then 0.75 gives 20.
TEST_F(ValueArrayBlending, IntsTakeTheHeaviestInputAndTheFirstAmongEquals)
{
    const struct
    {
        float first, second;
        int32_t expected;
    } cases[] = {{0.5f, 0.5f, 10}, {0.25f, 0.75f, 20}, {0.75f, 0.25f, 10}};
    for (const auto& c : cases)
    {
        // With the flags clear, the next input starts new sums and weights, so the weights of the
        // previous case do not count.
        ValueArrayMaskClear(*outputMask);
        input->m_IntValues[0] = 10;
        Accumulate(c.first);
        input->m_IntValues[0] = 20;
        Accumulate(c.second);
        ValueArrayBlendFinish(*output, *outputMask, *weights, defaults);
        EXPECT_EQ(output->m_IntValues[0], c.expected) << c.first << " then " << c.second;
    }
}

// The rotation (0, 0, 3, 4) has length 5 and comes out as (0, 0, 0.6, 0.8). The other one has no
// input flag, so it is never marked as written and keeps its length of 2.
TEST_F(ValueArrayBlending, FinishNormalisesOnlyWrittenQuaternions)
{
    inputMask->m_QuaternionValues[1] = 0;
    output->m_QuaternionValues[1] = float4(0, 0, 0, 2);
    input->m_QuaternionValues[0] = float4(0, 0, 3, 4);
    Accumulate(1.0f);
    ValueArrayBlendFinish(*output, *outputMask, *weights, defaults);
    ExpectNear(output->m_QuaternionValues[0], float4(0, 0, 0.6f, 0.8f));
    EXPECT_EQ(output->m_QuaternionValues[1], float4(0, 0, 0, 2));
}

// An override layer below full weight mixes with the defaults where the value is untouched. Ints
// are not mixed: they take the layer's value only at a weight above 0.5, and otherwise the
// default.
TEST_F(ValueArrayBlending, OverrideLayers)
{
    input->m_IntValues[0] = 5;
    input->m_FloatValues[0] = 4.0f;
    input->m_PositionValues[0] = float3(8, 16, 20);
    input->m_QuaternionValues[0] = float4(0, 0.6f, 0, 0.8f);
    defaults->m_IntValues[0] = 1;
    defaults->m_FloatValues[0] = 8.0f;
    defaults->m_PositionValues[0] = float3(4, 8, 12);

    // The layer clears the flag of each value it writes, so the mask is refilled before each case;
    // the next layer then blends with the defaults and not with the previous result.
    ValueArrayMaskFill(*outputMask, 1);
    Layer(false, 1.0f);
    EXPECT_EQ(output->m_IntValues[0], 5);
    EXPECT_EQ(output->m_FloatValues[0], 4.0f);
    EXPECT_EQ(output->m_PositionValues[0], float3(8, 16, 20));
    EXPECT_EQ(output->m_QuaternionValues[0], float4(0, 0.6f, 0, 0.8f));
    EXPECT_EQ(outputMask->m_FloatValues[0], 0);

    ValueArrayMaskFill(*outputMask, 1);
    Layer(false, 0.5f);
    EXPECT_EQ(output->m_IntValues[0], 1) << "0.5 is not above 0.5";
    ValueArrayMaskFill(*outputMask, 1);
    // The float becomes 1 + 6 = 7, and the position (2, 4, 5) + (3, 6, 9) = (5, 10, 14).
    Layer(false, 0.25f);
    EXPECT_EQ(output->m_FloatValues[0], 0.25f * 4.0f + 0.75f * 8.0f);
    EXPECT_EQ(output->m_PositionValues[0], float3(5, 10, 14));
    // A quarter of the way from the identity to the rotation, along the chord, normalised.
    ExpectNear(output->m_QuaternionValues[0], math::Normalize(float4(0, 0.15f, 0, 0.95f)));
}

// An additive layer adds its weighted input to what is there. The first call finds the float
// untouched, ignores the 100 and gives 2 + 0.5 * 3 = 3.5. Its flag is now clear, so the second
// call builds on that result: 3.5 + 1 * 3 = 6.5.
TEST_F(ValueArrayBlending, AdditiveLayersStartFromTheDefaultsWhileUntouched)
{
    output->m_FloatValues[0] = 100.0f;
    defaults->m_FloatValues[0] = 2.0f;
    input->m_FloatValues[0] = 3.0f;
    input->m_IntValues[0] = 9;
    input->m_QuaternionValues[0] = float4(0, 0, 0.6f, 0.8f);
    ValueArrayMaskFill(*outputMask, 1);
    Layer(true, 0.5f);
    EXPECT_EQ(output->m_FloatValues[0], 3.5f);
    EXPECT_EQ(output->m_IntValues[0], 0) << "ints ignore the additive flag";
    // The weight scales x, y and z but not w, and the result is normalised: (0, 0, 0.6, 0.8) at
    // 0.5 becomes (0, 0, 0.3, 0.8) before that.
    ExpectNear(output->m_QuaternionValues[0], math::Normalize(float4(0, 0, 0.3f, 0.8f)));
    Layer(true, 1.0f);
    EXPECT_EQ(output->m_FloatValues[0], 6.5f);
    EXPECT_EQ(output->m_IntValues[0], 9);
    // The layer mixer's last step: a set flag now marks what some layer wrote.
    inputMask->m_ScaleValues[0] = 0;
    ValueArrayMaskFill(*outputMask, 1);
    Layer(true, 1.0f);
    // After the layer the float's flag is 0, while the scale, which had no input flag, still has
    // 1; inverting swaps the two.
    ValueArrayMaskInvert(*outputMask);
    EXPECT_EQ(outputMask->m_FloatValues[0], 1);
    EXPECT_EQ(outputMask->m_ScaleValues[0], 0);
}

// The reference is taken out of the input in place. Floats and positions subtract, 5 - 1.5 = 3.5,
// and a rotation equal to its reference becomes the identity. Ints stay as they are.
TEST_F(ValueArrayBlending, ReferenceSubtraction)
{
    const float4 q(0, 0.6f, 0, 0.8f);
    input->m_FloatValues[0] = 5.0f;
    input->m_PositionValues[0] = float3(1, 2, 3);
    input->m_QuaternionValues[0] = q;
    input->m_IntValues[0] = 7;
    defaults->m_FloatValues[0] = 1.5f;
    defaults->m_PositionValues[0] = float3(1, 1, 1);
    defaults->m_QuaternionValues[0] = q;
    defaults->m_IntValues[0] = 2;
    ValueArraySubReference(*defaults, *input, *inputMask);
    EXPECT_EQ(input->m_FloatValues[0], 3.5f);
    EXPECT_EQ(input->m_PositionValues[0], float3(0, 1, 2));
    ExpectNear(input->m_QuaternionValues[0], float4(0, 0, 0, 1));
    EXPECT_EQ(input->m_IntValues[0], 7);
}

// At weight 0 floats and positions come back unchanged, and rotations stay the same rotation but
// may change sign: in slot 1 the correction is (0, 0, 0, -1), which turns q into -q.
TEST_F(ValueArrayBlending, LoopAdjustAtWeightZeroKeepsEveryRotation)
{
    // start and stop live in defaults and output; the values in input.
    const float4 q(0, 0.6f, 0, 0.8f);
    input->m_FloatValues[0] = 5.0f;
    input->m_PositionValues[0] = float3(1, 2, 3);
    input->m_QuaternionValues[0] = q;
    input->m_QuaternionValues[1] = q;
    defaults->m_FloatValues[0] = 10.0f;
    defaults->m_QuaternionValues[1] = float4(0, 0, 0, 1);
    output->m_QuaternionValues[1] = float4(0, 0, 0, -1);
    ValueArrayLoopAdjust(*defaults, *output, *input, *inputMask, 0.0f);
    EXPECT_EQ(input->m_FloatValues[0], 5.0f);
    EXPECT_EQ(input->m_PositionValues[0], float3(1, 2, 3));
    ExpectNear(input->m_QuaternionValues[0], q);
    ExpectNear(input->m_QuaternionValues[1], float4(0, -0.6f, 0, -0.8f), "conj(stop) · start has a negative w");

    // The float's stop value is still 0 as created, so start - stop is 10 and half of that is
    // added to the 5.
    ValueArrayLoopAdjust(*defaults, *output, *input, *inputMask, 0.5f);
    EXPECT_EQ(input->m_FloatValues[0], 5.0f + 0.5f * 10.0f);
}

// Repeats the sums in a plain loop and compares them exactly, so the path for runs must round just
// as the value-by-value path does.
TEST(ValueArrayBlendingLongRuns, GiveThePerValueResults)
{
    // Runs of 16 values take a path of their own; 40 values make two runs and a tail, and a clear
    // flag in the second run of the second input sends the rest value by value.
    constexpr uint32_t kCount = 40;
    memory::ChainedAllocator arena;
    std::vector<ValueConstant> layout;
    for (uint32_t i = 0; i < kCount; ++i)
    {
        layout.push_back({i, 0, kinemo::kFloatValueType, i});
        layout.push_back({i, 0, kQuaternionValueType, i});
    }
    const ValueArrayConstant* constant = kinemotest::MakeConstant(arena, layout);
    RecordingAllocator allocator;
    ValueArray* output = CreateValueArray(*constant, allocator);
    ValueArrayMask* outputMask = CreateValueArrayMask(*constant, allocator);
    ValueArrayWeight* weights = CreateValueArrayWeight(*constant, allocator);
    // Powers of two keep the summed weights exact: 0.875 for every value except number 20, which
    // misses the second input and gets 0.625.
    const float inputWeights[3] = {0.5f, 0.25f, 0.125f};
    std::vector<float> expectedFloats(kCount, 0.0f), expectedWeights(kCount, 0.0f);
    std::vector<float4> expectedRotations(kCount, float4());
    for (int input = 0; input < 3; ++input)
    {
        ValueArray* values = CreateValueArray(*constant, allocator);
        ValueArrayMask* mask = CreateValueArrayMask(*constant, allocator);
        ValueArrayMaskFill(*mask, 1);
        if (input == 1)
            mask->m_FloatValues[20] = mask->m_QuaternionValues[20] = 0;
        const float w = inputWeights[input];
        for (uint32_t i = 0; i < kCount; ++i)
        {
            values->m_FloatValues[i] = float(i) * 0.75f - float(input);
            // Every other input flips the sign, so the hemisphere test has work to do.
            const float sign = (input + i) % 2 == 0 ? 1.0f : -1.0f;
            values->m_QuaternionValues[i] = float4(sign * 0.1f * float(i % 5), sign * 0.5f, -sign * 0.25f, sign * (1.0f + float(input)));
            // Both masks have the same index cleared, so the float's flag also speaks for the
            // rotation.
            if (mask->m_FloatValues[i] == 0)
                continue;
            expectedFloats[i] += w * values->m_FloatValues[i];
            expectedWeights[i] += w;
            const float4& q = values->m_QuaternionValues[i];
            float4& sum = expectedRotations[i];
            const float dot = sum.x * q.x + sum.y * q.y + sum.z * q.z + sum.w * q.w;
            // Tests the sign bit because a dot product of -0 has to flip the term as well, and dot
            // < 0 would miss it.
            const float k = std::signbit(dot) ? -w : w;
            sum = float4(sum.x + k * q.x, sum.y + k * q.y, sum.z + k * q.z, sum.w + k * q.w);
        }
        ValueArrayBlendAccumulate(*output, *weights, *outputMask, *values, *mask, w);
        DestroyValueArray(values, allocator);
        DestroyValueArrayMask(mask, allocator);
    }
    // No finishing step has run, so the rotations are compared as raw sums, not normalised.
    for (uint32_t i = 0; i < kCount; ++i)
    {
        EXPECT_EQ(output->m_FloatValues[i], expectedFloats[i]) << i;
        EXPECT_EQ(weights->m_FloatValues[i], expectedWeights[i]) << i;
        EXPECT_EQ(weights->m_QuaternionValues[i], expectedWeights[i]) << i;
        EXPECT_EQ(output->m_QuaternionValues[i], expectedRotations[i]) << i;
        // This holds for value 20 too, since the first and third inputs wrote it.
        EXPECT_EQ(outputMask->m_FloatValues[i], 1) << i;
    }
    DestroyValueArray(output, allocator);
    DestroyValueArrayMask(outputMask, allocator);
    DestroyValueArrayWeight(weights, allocator);
}

// A zero quaternion has no direction to keep, so it becomes the identity. (0, 0, 1, 0) at weight 0
// ends there too, because its w is already 0. A negative w keeps its sign: normalising changes the
// length, not the hemisphere.
TEST(KinemoMath, ZeroQuaternionsNormaliseToTheIdentity)
{
    EXPECT_EQ(math::Normalize(float4(0, 0, 0, 0)), float4(0, 0, 0, 1));
    EXPECT_EQ(math::WeightRotation(float4(0, 0, 1, 0), 0.0f), float4(0, 0, 0, 1));
    ExpectNear(math::Normalize(float4(0, 0, 0, -3)), float4(0, 0, 0, -1));
}
}
