/*
 * Checks the conversions between Euler angles, quaternions and matrices, together with the look,
 * from-to and slerp constructions. Expected results come from small local helpers that build
 * single-axis rotations and chain them, from round trips, or from known exact matrices. Rotations
 * are mostly compared through the quaternion dot product, because different angles or signs can
 * describe the same turn. The last test is stricter and compares bit patterns.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "Runtime/Core/Math/EulerAngles.h"
#include "Runtime/Core/Math/QuaternionMatrix.h"
#include "Runtime/Core/Math/RotationConstruction.h"
#include "MathTestSupport.h"

namespace
{
// q and -q are the same rotation.
void ExpectSameRotation(const Quaternionf& a, const Quaternionf& b, float tolerance)
{
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so its magnitude is 1 when they agree. The absolute value accepts the negated twin.
    EXPECT_NEAR(std::fabs(Dot(a, b)), 1.0f, tolerance)
        << a.x << " " << a.y << " " << a.z << " " << a.w << " vs " << b.x << " " << b.y << " " << b.z << " " << b.w;
}

Quaternionf AxisAngle(const Vector3f& axis, float angle)
{
    // The axis may have any non-zero length; it is normalised before being scaled by the sine of
    // the half angle.
    const Vector3f a = Normalize(axis) * std::sin(angle * 0.5f);
    return Quaternionf(a.x, a.y, a.z, std::cos(angle * 0.5f));
}

// Rotates v by applying the order's three axis rotations one after the other.
Vector3f RotateStepByStep(const Vector3f& euler, const char* order, const Vector3f& v)
{
    Vector3f r = v;
    for (const char* c = order; *c; ++c)
    {
        // The letters X, Y and Z map to indices 0, 1 and 2, which select both the unit axis and
        // the matching Euler angle. For "ZXY" the vector is turned about Z, then X, then Y.
        const int axis = *c - 'X';
        Vector3f unit;
        unit[axis] = 1.0f;
        Matrix3x3f m;
        QuaternionToMatrix(AxisAngle(unit, euler[axis]), m);
        r = m.MultiplyVector3(r);
    }
    return r;
}

// Indexed by the numeric value of RotationOrder, so the entries must stay in the order of that
// enumeration.
const char* kOrderNames[kRotationOrderCount] = {"XYZ", "XZY", "YZX", "YXZ", "ZXY", "ZYX"};

// The axis whose angle comes from the arcsine (the pivot) for each order.
int PivotAxis(int order)
{
    // The pivot is the middle letter: for "ZXY" it is X, index 0.
    return kOrderNames[order][1] - 'X';
}
}

TEST(EulerAngles, EulerToQuaternionAppliesAxesInOrder)
{
    const Vector3f euler(0.3f, -0.7f, 1.1f);
    const Vector3f v(0.2f, -1.0f, 0.5f);
    for (int order = 0; order < kRotationOrderCount; ++order)
    {
        Matrix3x3f m;
        QuaternionToMatrix(EulerToQuaternion(euler, RotationOrder(order)), m);
        const Vector3f expected = RotateStepByStep(euler, kOrderNames[order], v);
        const Vector3f actual = m.MultiplyVector3(v);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-5f) << kOrderNames[order];
    }
}

TEST(EulerAngles, RoundTripInEveryOrder)
{
    std::mt19937 rng(5);
    // An arcsine only returns angles within a quarter turn either way, about 1.5708, so the pivot
    // stays inside that range. The other two stay inside half a turn. Outside these limits an
    // equivalent but different triple could come back and the per-angle comparison would fail.
    std::uniform_real_distribution<float> pivot(-1.5f, 1.5f);
    std::uniform_real_distribution<float> other(-3.1f, 3.1f);
    for (int order = 0; order < kRotationOrderCount; ++order)
    {
        for (int i = 0; i < 100; ++i)
        {
            Vector3f euler(other(rng), other(rng), other(rng));
            euler[PivotAxis(order)] = pivot(rng);
            const Vector3f back =
                QuaternionToEuler(EulerToQuaternion(euler, RotationOrder(order)), RotationOrder(order));
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(back[axis], euler[axis], 2e-3f) << kOrderNames[order];
        }
    }
}

TEST(EulerAngles, GimbalLockRoundTripsInEveryOrder)
{
    for (int order = 0; order < kRotationOrderCount; ++order)
    {
        for (float sign : {1.0f, -1.0f})
        {
            Vector3f euler(0.4f, -0.9f, 0.6f);
            // With the pivot at a quarter turn the first and last axes line up, so only a
            // combination of their angles can be recovered. The convention checked here puts zero
            // in the first-applied angle and the whole turn in the last. The original angles are
            // therefore not expected back, only the same rotation.
            euler[PivotAxis(order)] = sign * kPi * 0.5f;
            const Quaternionf q = EulerToQuaternion(euler, RotationOrder(order));
            const Vector3f back = QuaternionToEuler(q, RotationOrder(order));
            const int firstApplied = kOrderNames[order][0] - 'X';
            EXPECT_EQ(back[firstApplied], 0.0f) << kOrderNames[order];
            ExpectSameRotation(EulerToQuaternion(back, RotationOrder(order)), q, 1e-5f);
        }
    }
}

TEST(EulerAngles, DefaultOrderPurePitchPutsYawInY)
{
    // At this pitch the roll about Z acts as an opposite yaw, so the 0.3 yaw and 0.2 roll merge
    // into a yaw of about 0.1 with z at exactly zero.
    const Vector3f euler(kPi * 0.5f, 0.3f, 0.2f);
    const Vector3f back = QuaternionToEuler(EulerToQuaternion(euler, kOrderZXY), kOrderZXY);
    EXPECT_EQ(back.z, 0.0f);
    EXPECT_NEAR(back.x, kPi * 0.5f, 1e-3f);
    ExpectSameRotation(EulerToQuaternion(back, kOrderZXY), EulerToQuaternion(euler, kOrderZXY), 1e-5f);
}

TEST(EulerAngles, EulerToMatrixIsTheDefaultOrder)
{
    const Vector3f euler(0.5f, -1.2f, 2.0f);
    Matrix3x3f fromEuler, fromQuaternion;
    EulerToMatrix(euler, fromEuler);
    QuaternionToMatrix(EulerToQuaternion(euler, kOrderZXY), fromQuaternion);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(fromEuler[i], fromQuaternion[i], 1e-5f);
}

TEST(MatrixToQuaternion, RoundTripsAndHalfTurnTakesDiagonalBranch)
{
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (int i = 0; i < 50; ++i)
    {
        // Normalised first, because the round trip is only meaningful for a quaternion of unit
        // length.
        const Quaternionf q = Normalize(Quaternionf(dist(rng), dist(rng), dist(rng), dist(rng)));
        Matrix3x3f m;
        QuaternionToMatrix(q, m);
        Quaternionf back;
        MatrixToQuaternion(m, back);
        ExpectSameRotation(back, q, 1e-5f);
    }

    // The diagonal sums to -1, which makes w zero. A formula that divides by w cannot work here,
    // so x has to be found from the largest diagonal element.
    Matrix3x3f halfTurnX;
    halfTurnX.SetBasis(Vector3f(1, 0, 0), Vector3f(0, -1, 0), Vector3f(0, 0, -1));
    Quaternionf q;
    MatrixToQuaternion(halfTurnX, q);
    EXPECT_FLOAT_EQ(std::fabs(q.x), 1.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_EQ(q.w, 0.0f);
}

TEST(LookRotation, Cases)
{
    Matrix3x3f m;
    EXPECT_TRUE(LookRotationToMatrix(Vector3f(0, 0, 1), Vector3f(0, 1, 0), m));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m[i], Matrix3x3f::Identity()[i]);

    // Clearing the matrix first proves that the failing call itself writes the identity rather
    // than leaving an earlier result in place.
    m.SetZero();
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(0, 2, 0), Vector3f(0, 1, 0), m));
    EXPECT_EQ(m[0], 1.0f); // identity on parallel up
    m.SetZero();
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(0, 0, 0), Vector3f(0, 1, 0), m));
    EXPECT_EQ(m[4], 1.0f);

    // Unlike the matrix form above, the quaternion form must leave its output alone when it fails.
    Quaternionf untouched(1, 2, 3, 4);
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(NAN, 0, 1), Vector3f(0, 1, 0), untouched));
    EXPECT_EQ(untouched, Quaternionf(1, 2, 3, 4));

    Quaternionf q;
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(1, 0, 0), Vector3f(0, 1, 0), q));
    // Looking along +X means turning the default forward axis +Z by a quarter turn about Y.
    ExpectSameRotation(q, AxisAngle(Vector3f(0, 1, 0), kPi * 0.5f), 1e-6f);
}

TEST(FromToRotation, Cases)
{
    Matrix3x3f m;
    const Vector3f from = Normalize(Vector3f(1, 2, 3));
    FromToRotation(from, from, m);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m[i], Matrix3x3f::Identity()[i]);

    // Opposite vectors have no unique rotation axis, so only the mapping of v is checked. The X
    // axis is included because it is parallel to a coordinate axis, where a fixed helper axis
    // could give a zero cross product.
    for (const Vector3f& v : {from, Vector3f(1, 0, 0)})
    {
        FromToRotation(v, -v, m);
        const Vector3f mapped = m.MultiplyVector3(v);
        EXPECT_NEAR(mapped.x, -v.x, 1e-5f);
        EXPECT_NEAR(mapped.y, -v.y, 1e-5f);
        EXPECT_NEAR(mapped.z, -v.z, 1e-5f);
        // A determinant of +1 rules out a reflection: negating every component would also map v to
        // -v, but with determinant -1.
        EXPECT_NEAR(Matrix4x4f(m).GetDeterminant(), 1.0f, 1e-5f);
    }

    const Vector3f to = Normalize(Vector3f(-2, 0.5f, 1));
    FromToRotation(from, to, m);
    const Vector3f mapped = m.MultiplyVector3(from);
    EXPECT_NEAR(mapped.x, to.x, 1e-5f);
    EXPECT_NEAR(mapped.y, to.y, 1e-5f);
    EXPECT_NEAR(mapped.z, to.z, 1e-5f);
}

TEST(Slerp, EndsMidpointAndShortArc)
{
    const Quaternionf a = AxisAngle(Vector3f(0, 1, 0), 0.2f);
    const Quaternionf b = AxisAngle(Vector3f(0, 1, 0), 1.6f);
    ExpectSameRotation(Slerp(a, b, 0.0f), a, 1e-6f);
    ExpectSameRotation(Slerp(a, b, 1.0f), b, 1e-6f);
    ExpectSameRotation(Slerp(a, b, 0.5f), AxisAngle(Vector3f(0, 1, 0), 0.9f), 1e-6f);
    // Negating b keeps its rotation but makes the dot product with a negative. Without a sign flip
    // the midpoint would fall half a turn away from 0.9 and the comparison would see a dot product
    // near 0.
    ExpectSameRotation(Slerp(a, b * -1.0f, 0.5f), AxisAngle(Vector3f(0, 1, 0), 0.9f), 1e-6f);

    // 10 degrees apart: the normalised-lerp branch, still a unit quaternion between them.
    const Quaternionf c = AxisAngle(Vector3f(0, 1, 0), 0.2f + 10.0f * kPi / 180.0f);
    const Quaternionf mid = Slerp(a, c, 0.5f);
    EXPECT_NEAR(Magnitude(mid), 1.0f, 1e-6f);
    ExpectSameRotation(mid, AxisAngle(Vector3f(0, 1, 0), 0.2f + 5.0f * kPi / 180.0f), 1e-5f);
}

// A turn about one axis takes a shorter way than the three-factor product; every bit, the signs of
// zeros included, must match the product's, or replays that store rotations would drift.
TEST(EulerAngles, OneAxisTurnEqualsThreeFactorProductBitForBit)
{
    // The list covers quarter, half and full turns, a tiny angle and negative zero. Sine and
    // cosine of infinity are NaN, so the bit patterns of NaN results are compared as well.
    const float angles[] = {0.3f, -0.7f, 1.5707964f, -3.1415927f, 6.2831855f, 1e-20f, -0.0f, 12.5f, INFINITY, NAN};
    for (int order = 0; order < kRotationOrderCount; ++order)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            for (float angle : angles)
            {
                Vector3f euler(0.0f, 0.0f, 0.0f);
                euler[axis] = angle;
                const char* names = kOrderNames[order];
                Quaternionf factors[3];
                for (int k = 0; k < 3; ++k)
                {
                    // The product applies the order's first-named axis first, so it stands last.
                    const int a = names[2 - k] - 'X';
                    // An axis with zero angle gives the factor (0, 0, 0, 1). Multiplying by it
                    // still matters, since adding zeros of different sign can change the sign of a
                    // zero in the result.
                    factors[k] = Quaternionf(0.0f, 0.0f, 0.0f, std::cos(euler[a] * 0.5f));
                    factors[k][a] = std::sin(euler[a] * 0.5f);
                }
                // The grouping is part of the expectation: float products are rounded, so
                // multiplying the last two factors first could give other bits.
                const Quaternionf expected = (factors[0] * factors[1]) * factors[2];
                const Quaternionf actual = EulerToQuaternion(euler, RotationOrder(order));
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(std::bit_cast<uint32_t>(actual[c]), std::bit_cast<uint32_t>(expected[c]))
                        << names << " axis " << axis << " angle " << angle << " component " << c;
            }
        }
    }
}
