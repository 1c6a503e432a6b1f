#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Kinemo/LookAtRotation.h"

using namespace kinemo;

namespace
{
// A head at 1.6 m looking down -z (the look axis), pivot 10 cm in front of it.
struct LookAtCase
{
    math::xform head;
    math::float3 pivot = math::float3(0.0f, 1.6f, -0.1f);
    math::float3 lookAxis = math::float3(0.0f, 0.0f, 1.0f);
    LookAtCase() { head.t = math::float3(0.0f, 1.6f, 0.0f); }
    math::float4 Turn(const math::float3& target, float weight) const
    {
        return human::LookAtRotation(head, pivot, math::IdentityQuaternion(), lookAxis, target, math::float4(weight, 0.0f, 0.0f, 0.0f));
    }
};

void ExpectIdentity(const math::float4& q)
{
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    EXPECT_NEAR(q.z, 0.0f, 1e-6f);
    EXPECT_NEAR(q.w, 1.0f, 1e-6f);
}
}

TEST(LookAtRotation, FullWeightTurnsTheLookPointOntoTheTarget)
{
    const LookAtCase c;
    const math::float3 target(1.0f, 2.0f, -2.0f);
    const float distance = math::Length(math::Subtract(target, c.pivot));
    const math::float3 current = math::Subtract(math::Subtract(c.pivot, math::Scale(c.lookAxis, distance)), c.head.t);
    const math::float3 wanted = math::Subtract(target, c.head.t);
    const math::float3 turned = math::Rotate(c.Turn(target, 1.0f), current);
    const float scale = math::Length(turned) / math::Length(wanted);
    EXPECT_NEAR(turned.x, wanted.x * scale, 1e-5f);
    EXPECT_NEAR(turned.y, wanted.y * scale, 1e-5f);
    EXPECT_NEAR(turned.z, wanted.z * scale, 1e-5f);

    ExpectIdentity(c.Turn(target, 0.0f));
    const math::float4 half = c.Turn(target, 0.5f);
    EXPECT_GT(half.w, c.Turn(target, 1.0f).w);
}

TEST(LookAtRotation, DegenerateLookVectorsLeaveTheBoneUnturned)
{
    LookAtCase atPivot;
    // A target at the pivot: the distance is 0, so the look point is the pivot itself.
    const math::float4 turn = atPivot.Turn(atPivot.pivot, 1.0f);
    EXPECT_TRUE(std::isfinite(turn.x) && std::isfinite(turn.w));
    ExpectIdentity(turn);

    // A target at the bone's own position, and a pivot at the bone with the target at the pivot.
    ExpectIdentity(atPivot.Turn(atPivot.head.t, 1.0f));
    LookAtCase pivotAtBone;
    pivotAtBone.pivot = pivotAtBone.head.t;
    ExpectIdentity(pivotAtBone.Turn(pivotAtBone.head.t, 1.0f));
}
