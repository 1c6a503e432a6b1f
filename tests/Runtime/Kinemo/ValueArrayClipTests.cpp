/*
 * Tests how a sampled clip becomes typed values: Euler angles into quaternions, samples into a
 * value array, and clip deltas into start, stop and reference values. The Euler test compares with
 * a small double-precision quaternion product defined here. The other tests share ClipFillFixture,
 * which provides a sample buffer and an index map with no curves assigned. Each test sets the
 * curve indices it needs, runs the function and checks values and, for fills, flags.
 */
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Kinemo/ValueArrayClip.h"

using namespace kinemo;
using kinemotest::RecordingAllocator;

namespace
{
// Works in double, so that nearly all of the tolerance is left to the float code being tested.
struct Quat
{
    double x, y, z, w;
};

// The Hamilton product a * b, which as a rotation applies b first and then a.
Quat Product(const Quat& a, const Quat& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat AxisRotation(int axis, double degrees)
{
    // Dividing by 360 converts to radians and halves in one step: 90 degrees gives pi / 4, so sine
    // and cosine are both about 0.7071.
    const double half = degrees * M_PI / 360.0;
    Quat q{0, 0, 0, std::cos(half)};
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = std::sin(half);
    return q;
}

TEST(ValueArrayClip, EulerOrdersMatchComposedRotations)
{
    constexpr double kEulerTolerance = 1.5e-3;
    // Axes left to right in each order's product; the right-most applies first.
    const int orders[6][3] = {{2, 1, 0}, {1, 2, 0}, {0, 2, 1}, {2, 0, 1}, {1, 0, 2}, {0, 1, 2}};
    // The fixed seed gives the same angles on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> angle(-360.0f, 360.0f);
    for (uint32_t order = 0; order < 6; ++order)
        for (int trial = 0; trial < 200; ++trial)
        {
            const math::float3 degrees(angle(random), angle(random), angle(random));
            // Read back from the vector, because the order in which the three random calls above
            // run is unspecified.
            const double byAxis[3] = {degrees.x, degrees.y, degrees.z};
            // Starting at the identity and multiplying on the right builds the product in the
            // order of the row. Order 5 gives X * Y * Z, so z is applied first.
            Quat expected{0, 0, 0, 1};
            for (int axis : orders[order])
                expected = Product(expected, AxisRotation(axis, byAxis[axis]));
            const math::float4 q = EulerToQuaternion(degrees, order);
            // One rotation, either sign. Each term multiplies three polynomial sines and cosines
            // (each within 4e-4 of the exact value), so the sum strays up to about 1.2e-3.
            const double sign = q.x * expected.x + q.y * expected.y + q.z * expected.z + q.w * expected.w < 0 ? -1.0 : 1.0;
            EXPECT_NEAR(q.x, sign * expected.x, kEulerTolerance) << order;
            EXPECT_NEAR(q.y, sign * expected.y, kEulerTolerance) << order;
            EXPECT_NEAR(q.z, sign * expected.z, kEulerTolerance) << order;
            EXPECT_NEAR(q.w, sign * expected.w, kEulerTolerance) << order;
        }
    const math::float4 quarter = EulerToQuaternion(math::float3(90, 0, 0), 5);
    EXPECT_NEAR(quarter.x, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(quarter.w, std::sqrt(0.5f), 1e-3f);
    // With the other two angles at 0, these terms have to be exactly 0 and not merely close.
    EXPECT_EQ(quarter.y, 0.0f);
    EXPECT_EQ(quarter.z, 0.0f);
}

// One value of each fillable kind: two positions, two rotations, one scale, one float, one int.
struct ClipFillFixture
{
    // The members are initialised in declaration order and depend on it: the constant comes before
    // the arrays made from it, and the samples before the buffer that points into them.
    memory::ChainedAllocator arena;
    RecordingAllocator allocator;
    ValueArrayConstant* constant = kinemotest::MakeConstant(arena, {{1, 0, kPositionValueType, 0},
                                                                    {2, 0, kPositionValueType, 1},
                                                                    {3, 0, kQuaternionValueType, 0},
                                                                    {4, 0, kQuaternionValueType, 1},
                                                                    {5, 0, kScaleValueType, 0},
                                                                    {6, 0, kinemo::kFloatValueType, 0},
                                                                    {7, 0, kIntValueType, 0}});
    ValueArray* defaults = CreateValueArray(*constant, allocator);
    ValueArray* output = CreateValueArray(*constant, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(*constant, allocator);
    ClipValueIndexMap map;
    // By index: a position at 0, Euler degrees at 3, a quaternion at 6, a scale at 10, a float at
    // 13 and an index into the object table at 14.
    std::vector<float> samples = {1, 2, 3, 90, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 2, 2, 2, 7, 1};
    // Points into the vector, so a test may change samples in place but must not resize them.
    ClipSampleBuffer buffer{samples.data(), uint32_t(samples.size())};
    int32_t objects[2] = {111, 222};

    ClipFillFixture()
    {
        EXPECT_TRUE(CreateClipValueIndexMap(map, *constant, allocator));
        // The map sees the table only as bytes; Fill passes sizeof(int32_t) as the size of an
        // entry.
        map.m_ObjectTable = reinterpret_cast<const uint8_t*>(objects);
        map.m_ObjectCount = 2;
        // Slot 1 has no curve in the fill tests, so it gets defaults that differ from the values
        // an array is created with.
        defaults->m_PositionValues[1] = math::float3(9, 9, 9);
        defaults->m_QuaternionValues[1] = math::float4(0, 1, 0, 0);
    }
    ~ClipFillFixture()
    {
        DestroyClipValueIndexMap(map, allocator);
        DestroyValueArrayMask(mask, allocator);
        DestroyValueArray(output, allocator);
        DestroyValueArray(defaults, allocator);
    }
    void Fill(bool defaultFlag) { FillValuesFromClipSample(*defaults, buffer, map, sizeof(int32_t), *output, *mask, defaultFlag); }
};

// Slot 0 is driven by curves and slot 1 is not. Undriven values receive their default whichever
// flag is passed; the flag only decides whether the mask reports them as set.
TEST(ValueArrayClip, FillTakesTheClipWhereItDrivesAValueAndTheDefaultElsewhere)
{
    ClipFillFixture f;
    f.map.m_PositionIndex[0] = 0;
    f.map.m_EulerIndex[0] = 3;
    f.map.m_RotationOrder[0] = 5;
    f.map.m_ScaleIndex[0] = 10;
    f.map.m_FloatIndex[0] = 13;
    f.map.m_IntIndex[0] = 14;
    for (bool defaultFlag : {false, true})
    {
        f.Fill(defaultFlag);
        EXPECT_EQ(f.output->m_PositionValues[0], math::float3(1, 2, 3));
        EXPECT_EQ(f.output->m_PositionValues[1], math::float3(9, 9, 9));
        EXPECT_NEAR(f.output->m_QuaternionValues[0].x, std::sqrt(0.5f), 1e-3f);
        EXPECT_EQ(f.output->m_QuaternionValues[1], math::float4(0, 1, 0, 0));
        EXPECT_EQ(f.output->m_ScaleValues[0], math::float3(2, 2, 2));
        EXPECT_EQ(f.output->m_FloatValues[0], 7.0f);
        // Sample 14 holds 1, which selects entry 1 of the object table.
        EXPECT_EQ(f.output->m_IntValues[0], 222);
        EXPECT_EQ(f.mask->m_PositionValues[0], 1);
        EXPECT_EQ(f.mask->m_PositionValues[1], uint8_t(defaultFlag));
        EXPECT_EQ(f.mask->m_QuaternionValues[1], uint8_t(defaultFlag));
    }
    // A quaternion curve wins over the Euler one.
    f.map.m_QuaternionIndex[0] = 6;
    // The Euler index is still set, so both sources are present for this rotation.
    f.Fill(false);
    EXPECT_EQ(f.output->m_QuaternionValues[0], math::float4(0.5f, 0.5f, 0.5f, 0.5f));
}

// The index 2.0 is the first one past a table of two. NaN, the infinity and 1e30 have no defined
// conversion to an int, so their range has to be settled while the value is still a float.
TEST(ValueArrayClip, AnIntIndexOutsideTheObjectTableGivesZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float cases[] = {-1.0f, nan, 1e30f, 2.0f, -std::numeric_limits<float>::infinity()};
    for (float index : cases)
    {
        SCOPED_TRACE(index);
        ClipFillFixture f;
        f.map.m_IntIndex[0] = 14;
        f.samples[14] = index;
        // The preset 5 shows that the zero is really written. The value still counts as driven, so
        // its flag is set although defaultFlag is false.
        f.output->m_IntValues[0] = 5;
        f.Fill(false);
        EXPECT_EQ(f.output->m_IntValues[0], 0);
        EXPECT_EQ(f.mask->m_IntValues[0], 1);
    }
}

// A value is read only if all its entries lie within the deltas: 3 for a position, 4 for a
// rotation, 1 for a float. Of the 8 entries, a position at 6 and a rotation at 5 would each need
// one too many and are skipped whole, while the float at 7 just fits.
TEST(ValueArrayClip, StartStopAndReferenceStayInsideTheClipDeltas)
{
    ClipFillFixture f;
    ClipMuscleConstant clip;
    std::vector<ValueDelta> deltas;
    // Start is i and stop is 10 + i, so each result shows which entry it came from.
    for (int i = 0; i < 8; ++i)
        deltas.push_back({float(i), float(10 + i)});
    kinemotest::CopyToArena(f.arena, deltas, clip.m_ValueArrayDeltaCount, clip.m_ValueArrayDelta);
    f.map.m_PositionIndex[0] = 0;
    f.map.m_PositionIndex[1] = 6; // needs entries 6..8 of 8
    f.map.m_EulerIndex[0] = 3;    // a rotation driven by Euler curves reads four entries from its index
    f.map.m_QuaternionIndex[1] = 5; // 5..8 of 8
    f.map.m_FloatIndex[0] = 7;
    ValueArrayMaskFill(*f.mask, 1);
    ValueArray* start = CreateValueArray(*f.constant, f.allocator);
    ValueArray* stop = CreateValueArray(*f.constant, f.allocator);
    ValueArray* reference = CreateValueArray(*f.constant, f.allocator);
    FillClipStartStopReference(clip, f.map, *f.mask, *start, *stop, *reference);
    EXPECT_EQ(start->m_PositionValues[0], math::float3(0, 1, 2));
    EXPECT_EQ(stop->m_PositionValues[0], math::float3(10, 11, 12));
    // Without a reference pose, the reference takes the start values.
    EXPECT_EQ(reference->m_PositionValues[0], math::float3(0, 1, 2));
    EXPECT_EQ(start->m_QuaternionValues[0], math::float4(3, 4, 5, 6));
    EXPECT_EQ(start->m_FloatValues[0], 7.0f);
    // Past the end: left as created.
    EXPECT_EQ(start->m_PositionValues[1], math::float3(0, 0, 0));
    EXPECT_EQ(stop->m_QuaternionValues[1], math::float4(0, 0, 0, 1));

    // With a reference pose the reference comes from it.
    std::vector<float> pose = {-1, -2, -3};
    kinemotest::CopyToArena(f.arena, pose, clip.m_ValueArrayReferencePoseCount, clip.m_ValueArrayReferencePose);
    // The index that selects deltas also selects pose entries: the position at 0 takes entries 0
    // to 2.
    FillClipStartStopReference(clip, f.map, *f.mask, *start, *stop, *reference);
    EXPECT_EQ(reference->m_PositionValues[0], math::float3(-1, -2, -3));
    for (ValueArray* values : {reference, stop, start})
        DestroyValueArray(values, f.allocator);
}
}
