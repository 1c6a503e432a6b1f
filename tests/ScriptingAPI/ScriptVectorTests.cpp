/*
 * Pins down the arithmetic, comparison and boxing rules of the script vectors. Two notions of
 * equality run through it: the operators allow a small squared distance and reject NaN, while the
 * boxed Equals demands the same class and exact components but lets NaN match NaN. Hash
 * expectations are written as float bit patterns with shifts, which fixes the place of each
 * component tested. The tests are independent and keep their inputs local.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ScriptingAPI/ScriptValueTypes.h"
#include "RaisedException.h"
#include "ScriptValueTypeSupport.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
using QuorlEngine::Vector2;
using QuorlEngine::Vector3;
using QuorlEngine::Vector4;

// Used to separate the operators, for which NaN matches nothing, from the boxed Equals, for which
// it matches itself.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(ScriptVectors, EqualityUsesTheFixedSquaredDistanceBound)
{
    // Equal and unequal have separate columns because they are not opposites: with a NaN component
    // both operators answer false. Defining != as the negation of == would break the last two
    // rows.
    struct Case { Vector3 a, b; bool equal, unequal; };
    const Case cases[] = {
        { { 1, 2, 3 }, { 1, 2, 3 }, true, false },
        { { 1, 2, 3 }, { 1, 2, 3.000001f }, true, false },      // about 1e-12 apart, squared
        { { 0, 0, 0 }, { 0, 0, 1e-5f }, false, true },          // 1e-10 is not below the bound
        { { 0, 0, 0 }, { 1e-6f, 0, 0 }, true, false },
        { { kNaN, 0, 0 }, { kNaN, 0, 0 }, false, false },       // NaN: neither equal nor unequal
        { { 0, 0, 0 }, { 0, kNaN, 0 }, false, false },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a == c.b, c.equal) << c.b.x << " " << c.b.y << " " << c.b.z;
        EXPECT_EQ(c.a != c.b, c.unequal) << c.b.x << " " << c.b.y << " " << c.b.z;
    }
    // Vector2 follows the same bound: an offset near 1e-6 is about 1e-12 squared and passes, while
    // 1e-5 does not.
    EXPECT_TRUE((Vector2 { 1, 1 } == Vector2 { 1, 1.000001f }));
    EXPECT_FALSE((Vector2 { 0, 0 } == Vector2 { 0, 1e-5f }));
}

TEST(ScriptVectors, NormalisingBelowTheBoundGivesZero)
{
    struct Case { Vector3 input, expected; };
    // The cut-off lies between lengths 1e-6 and 2e-5. Below it the result is the zero vector,
    // which also avoids dividing by zero; above it even a tiny vector reaches length 1. For (0, 3,
    // 4) the length is 5, giving 0.6 and 0.8.
    const Case cases[] = {
        { { 1e-6f, 0, 0 }, { 0, 0, 0 } },
        { { 2e-5f, 0, 0 }, { 1, 0, 0 } },
        { { 0, 3, 4 }, { 0, 0.6f, 0.8f } },
        { { 0, 0, 0 }, { 0, 0, 0 } },
    };
    for (const Case& c : cases)
    {
        const Vector3 normalized = Vector3::Normalize(c.input);
        EXPECT_EQ(normalized.x, c.expected.x) << c.input.x;
        EXPECT_EQ(normalized.y, c.expected.y) << c.input.y;
        EXPECT_EQ(normalized.z, c.expected.z) << c.input.z;
    }
    Vector3 inPlace { 0, 0, -7 };
    inPlace.NormalizeInPlace();
    EXPECT_EQ(inPlace.z, -1.0f);
}

TEST(ScriptVectors, MotionAnglesAndInterpolation)
{
    const Vector3 target { 1.5f, -2.25f, 3.0f };
    // The distance is about 0.56, well within the step of 10, so the target is returned as it
    // stands. Adding a scaled direction could miss it by a rounding error.
    const Vector3 reached = Vector3::MoveTowards({ 1, -2, 3 }, target, 10.0f);
    EXPECT_TRUE(reached.x == target.x && reached.y == target.y && reached.z == target.z) << "the target itself, exactly";
    // The distance of 10 exceeds the step, so the point advances 2 along z and stops short of the
    // target.
    const Vector3 step = Vector3::MoveTowards({ 0, 0, 0 }, { 0, 0, 10 }, 2.0f);
    EXPECT_EQ(step.z, 2.0f);
    const Vector3 stay = Vector3::MoveTowards(target, target, 0.0f);
    EXPECT_FALSE(std::isnan(stay.x)) << "no division by a zero distance";

    EXPECT_FLOAT_EQ(Vector3::Angle({ 1, 0, 0 }, { 0, 1, 0 }), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle({ 1, 0, 0 }, { 0, 0, 0 }), 90.0f) << "zero normalises to zero: a dot of 0";
    // The second vector has length 2. Normalising both first brings the dot to -1 and the angle to
    // 180.
    EXPECT_FLOAT_EQ(Vector3::Angle({ 1, 0, 0 }, { -2, 0, 0 }), 180.0f);

    // The factor is clamped to 0 and 1, so -1 gives the start's y of 0 and 2 gives the end's y of
    // 4, not 8.
    EXPECT_EQ(Vector3::Lerp({ 0, 0, 0 }, { 2, 4, 6 }, -1.0f).y, 0.0f);
    EXPECT_EQ(Vector3::Lerp({ 0, 0, 0 }, { 2, 4, 6 }, 2.0f).y, 4.0f);
    EXPECT_EQ(Vector3::Lerp({ 0, 0, 0 }, { 2, 4, 6 }, 0.5f).z, 3.0f);
    EXPECT_EQ(Vector3::Distance({ 1, 1, 1 }, { 1, 4, 5 }), 5.0f);
    EXPECT_EQ((Vector2 { 3, 4 }).get_magnitude(), 5.0f);
    EXPECT_EQ(Vector2::ToVector3({ 1, 2 }).z, 0.0f);
}

TEST(ScriptVectors, BoxedEqualityNeedsTheExactClassAndHashesFollowTheBits)
{
    EXPECT_TRUE(BoxedEquals(Vector3 { 1, 2, 0 }, Boxed(Vector3 { 1, 2, 0 })));
    EXPECT_FALSE(BoxedEquals(Vector3 { 1, 2, 0 }, Boxed(Vector2 { 1, 2 }))) << "a Vector2 is no Vector3";
    EXPECT_FALSE(BoxedEquals(Vector3 { 1, 2, 0 }, nullptr));
    EXPECT_TRUE(BoxedEquals(Vector3 { kNaN, 0, 0 }, Boxed(Vector3 { kNaN, 0, 0 }))) << "Equals: NaN equals NaN";
    EXPECT_TRUE(BoxedEquals(Vector4 { 0.0f, 1, 2, 3 }, Boxed(Vector4 { -0.0f, 1, 2, 3 }))) << "+0 equals -0";
    // The == operator would accept this pair, since 1e-30 squared underflows to zero in a float.
    EXPECT_FALSE(BoxedEquals(Vector3 { 0, 0, 0 }, Boxed(Vector3 { 0, 0, 1e-30f }))) << "Equals is exact";

    EXPECT_NE(BoxedHash(Vector3 { 0.0f, 0, 0 }), BoxedHash(Vector3 { -0.0f, 0, 0 }));
    // 0x40000000 is 2.0f. Shifted left by two its one set bit leaves the 32-bit range, so the
    // expected hash is just the bits of 1.0f.
    EXPECT_EQ(BoxedHash(Vector2 { 1, 2 }), 0x3F800000 ^ (0x40000000 << 2));
    // As a signed integer 0xBF800000 is negative, so the shift fills with ones and gives
    // 0xEFE00000. An unsigned shift would give 0x2FE00000.
    EXPECT_EQ(BoxedHash(Vector3 { 0, 0, -1 }), int32_t(0xBF800000) >> 2) << "the right shift keeps the sign";
    EXPECT_EQ(BoxedHash(Vector4 { 0, 0, 0, -2 }), int32_t(0xC0000000) >> 1);

    EXPECT_EQ(BoxedText(Vector2 { 1, -2.5f }), "(1.0, -2.5)");
    // One decimal is printed, and the tie at 0.25 rounds away from zero to 0.3.
    EXPECT_EQ(BoxedText(Vector3 { 0.25f, 2, 3 }), "(0.3, 2.0, 3.0)");
    EXPECT_EQ(BoxedText(Vector4 { 1, 2, 3, 4 }), "(1.0, 2.0, 3.0, 4.0)");
}

TEST(ScriptVectors, Vector4IndexerSelectsComponentsAndRaisesOutside)
{
    Vector4 v { 1, 2, 3, 4 };
    v.set_Item(2, 9.0f);
    EXPECT_EQ(v.z, 9.0f);
    EXPECT_EQ(v.get_Item(3), 4.0f);
    // The indices just outside either end of 0 to 3. Getter and setter must both raise for them.
    for (int32_t index : { 4, -1 })
    {
        EXPECT_EQ(Raised([&] { v.get_Item(index); }).first, "IndexOutOfRangeException") << index;
        EXPECT_EQ(Raised([&] { v.set_Item(index, 0.0f); }).first, "IndexOutOfRangeException") << index;
    }
}
}
