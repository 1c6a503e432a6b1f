// A humanoid's joints to axis values and back: the 24 bones and 30 finger phalanges of a humanoid
// (joint frames alternating swing-twist and Euler) turned into axis values and back, four joints
// at a time with the fast forms, against the same conversions written joint by joint with libm's
// atan2f, asinf, sinf and cosf (goal: at least 1.5x faster). Each side prints its largest
// round-trip error in radians, measured on a copy of the pose outside the timed loop; both must
// turn a fresh pose into the same rotations, within what the fast forms round (their round trip errs
// by up to about 8 mrad, 4e-3 in a quaternion's components).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "Runtime/Kinemo/JointAxes.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"

namespace
{
using kinemo::math::float3;
using kinemo::math::float4;
using kinemo::skeleton::Axes;

constexpr uint32_t kJoints = 54;
constexpr float kRotationTolerance = 1e-2f;

struct HumanJoints
{
    kinemo::memory::ChainedAllocator arena;
    kinemo::skeleton::Skeleton* skeleton = kinemo::skeleton::CreateSkeleton(kJoints, kJoints, arena);
    kinemo::skeleton::SkeletonPose* pose = kinemo::skeleton::CreateSkeletonPose(*skeleton, arena);
    kinemo::skeleton::SkeletonPose* start = kinemo::skeleton::CreateSkeletonPose(*skeleton, arena);
    int32_t nodes[kJoints];
    float3 values[kJoints];

    HumanJoints()
    {
        std::mt19937 random(211);
        std::uniform_real_distribution<float> lane(-0.3f, 0.3f), limit(0.6f, 1.4f), value(-0.9f, 0.9f);
        for (uint32_t i = 0; i < kJoints; ++i)
        {
            skeleton->m_Node[i] = {int32_t(i) - 1, int32_t(i)};
            Axes& axes = skeleton->m_AxesArray[i];
            axes.m_Type = i % 2 == 0 ? 1 : 3;
            axes.m_PreQ = kinemo::math::Normalize(float4(lane(random), lane(random), lane(random), 1.0f));
            axes.m_PostQ = kinemo::math::Normalize(float4(lane(random), lane(random), lane(random), 1.0f));
            if (axes.m_Type == 1)
            {
                axes.m_Limit.m_Min = float3(-limit(random), -limit(random), -limit(random));
                axes.m_Limit.m_Max = float3(limit(random), limit(random), limit(random));
            }
            kinemo::skeleton::AxesToRotation(*skeleton, *pose, float3(value(random), value(random), value(random)), int32_t(i));
            nodes[i] = int32_t(i);
        }
        kinemo::skeleton::SkeletonPoseCopy(*pose, *start);
    }

    // The largest turn between the starting rotations and the pose's.
    float WorstError() const;
    // The pose's rotations, each with a positive w (q and -q are the same turn).
    std::vector<float> Rotations() const;
};

// The same conversions with libm's functions, for the baseline.
float Scaled(float angle, float minimum, float maximum)
{
    return angle < 0.0f ? angle / -minimum : angle / maximum;
}

float3 LibmRotationToAxes(const Axes& axes, const float4& q)
{
    using namespace kinemo::math;
    const float4 qa = Normalize(Multiply(Multiply(Conjugate(axes.m_PreQ), q), axes.m_PostQ));
    float3 angles;
    if (axes.m_Type == 3)
    {
        const float x = qa.x, y = qa.y, z = qa.z, w = qa.w;
        angles = float3(atan2f(2 * (y * z + x * w), w * w - x * x - y * y + z * z), -asinf(std::clamp(2 * (x * z - y * w), -1.0f, 1.0f)),
                        atan2f(2 * (x * y + z * w), w * w + x * x - y * y - z * z));
        return angles;
    }
    const float3 t(qa.x / qa.w, qa.y / qa.w, qa.z / qa.w);
    const float twist = 1.0f + t.x * t.x;
    angles = float3(2 * atanf(t.x), 2 * atanf((t.y - t.x * t.z) / twist), 2 * atanf((t.z + t.x * t.y) / twist));
    return float3(Scaled(angles.x, axes.m_Limit.m_Min.x, axes.m_Limit.m_Max.x), Scaled(angles.y, axes.m_Limit.m_Min.y, axes.m_Limit.m_Max.y),
                  Scaled(angles.z, axes.m_Limit.m_Min.z, axes.m_Limit.m_Max.z));
}

float4 LibmAxesToRotation(const Axes& axes, const float3& v)
{
    using namespace kinemo::math;
    float4 qa;
    if (axes.m_Type == 3)
    {
        const float cx = cosf(v.x / 2), cy = cosf(v.y / 2), cz = cosf(v.z / 2), sx = sinf(v.x / 2), sy = sinf(v.y / 2), sz = sinf(v.z / 2);
        qa = float4(sx * cy * cz - cx * sy * sz, sx * cy * sz + cx * sy * cz, cx * cy * sz - sx * sy * cz, cx * cy * cz + sx * sy * sz);
    }
    else
    {
        const auto half = [](float value, float minimum, float maximum) {
            const float angle = value < 0.0f ? value * -minimum : value * maximum;
            const float shifted = std::fabs(angle) + 3.14159265f;
            const float wrapped = (angle < 0.0f ? -1.0f : 1.0f) * (shifted - std::trunc(shifted / 6.2831853f) * 6.2831853f - 3.14159265f);
            const float a = std::clamp(wrapped / 2, -1.5707963f, 1.5707963f);
            return sinf(a) / cosf(a);
        };
        const float3 t(half(v.x, axes.m_Limit.m_Min.x, axes.m_Limit.m_Max.x), half(v.y, axes.m_Limit.m_Min.y, axes.m_Limit.m_Max.y),
                       half(v.z, axes.m_Limit.m_Min.z, axes.m_Limit.m_Max.z));
        qa = Normalize(float4(t.x, t.y + t.x * t.z, t.z - t.x * t.y, 1.0f));
    }
    return Normalize(Multiply(Multiply(axes.m_PreQ, qa), Conjugate(axes.m_PostQ)));
}

// The turn between two rotations, precise for small turns too (an arc cosine near 1 is not).
float AngleBetween(const float4& a, const float4& b)
{
    const float4 d = kinemo::math::Multiply(kinemo::math::Conjugate(a), b);
    return 2.0f * std::atan2(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), std::fabs(d.w));
}

float HumanJoints::WorstError() const
{
    float worst = 0.0f;
    for (uint32_t i = 0; i < kJoints; ++i)
        worst = std::max(worst, AngleBetween(start->m_X[i].q, pose->m_X[i].q));
    return worst;
}

std::vector<float> HumanJoints::Rotations() const
{
    std::vector<float> rotations;
    for (uint32_t i = 0; i < kJoints; ++i)
    {
        const float4& q = pose->m_X[i].q;
        const float sign = q.w < 0.0f ? -1.0f : 1.0f;
        rotations.insert(rotations.end(), { sign * q.x, sign * q.y, sign * q.z, sign * q.w });
    }
    return rotations;
}

// A fresh pose's rotations after one round trip: the timed pose has made as many as its run had
// iterations, which differ from run to run.
template<class RoundTrip>
std::vector<float> RotationsAfterOneRoundTrip(RoundTrip roundTripOf)
{
    HumanJoints joints;
    roundTripOf(joints);
    return joints.Rotations();
}

void BM_FastJointRoundTrip(benchmark::State& state)
{
    HumanJoints joints;
    const auto roundTripOf = [](HumanJoints& human) {
        kinemo::skeleton::RotationsToAxes(*human.skeleton, *human.pose, human.nodes, kJoints, human.values);
        kinemo::skeleton::AxesToRotations(*human.skeleton, *human.pose, human.values, human.nodes, kJoints);
    };
    const auto roundTrip = [&] { roundTripOf(joints); };
    roundTrip();
    const float worst = joints.WorstError();
    for (auto _ : state)
    {
        roundTrip();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kJoints);
    state.counters["max_error_rad"] = worst;
    QUORL_CHECK_CLOSE_RESULT(state, RotationsAfterOneRoundTrip(roundTripOf), kRotationTolerance);
}
BENCHMARK(BM_FastJointRoundTrip);

// The one-joint forms the solvers call, for comparison (not part of the goal).
void BM_FastJointRoundTripOneByOne(benchmark::State& state)
{
    HumanJoints joints;
    for (auto _ : state)
    {
        for (int32_t i = 0; i < int32_t(kJoints); ++i)
        {
            const float3 values = kinemo::skeleton::RotationToAxes(*joints.skeleton, *joints.pose, i);
            kinemo::skeleton::AxesToRotation(*joints.skeleton, *joints.pose, values, i);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kJoints);
}
BENCHMARK(BM_FastJointRoundTripOneByOne);

void BM_LibmJointRoundTrip(benchmark::State& state)
{
    HumanJoints joints;
    const auto roundTripOf = [](HumanJoints& human) {
        for (uint32_t i = 0; i < kJoints; ++i)
        {
            const Axes& axes = human.skeleton->m_AxesArray[i];
            float4& q = human.pose->m_X[i].q;
            q = LibmAxesToRotation(axes, LibmRotationToAxes(axes, q));
        }
    };
    const auto roundTrip = [&] { roundTripOf(joints); };
    roundTrip();
    const float worst = joints.WorstError();
    for (auto _ : state)
    {
        roundTrip();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kJoints);
    state.counters["max_error_rad"] = worst;
    QUORL_CHECK_CLOSE_RESULT(state, RotationsAfterOneRoundTrip(roundTripOf), kRotationTolerance);
}
BENCHMARK(BM_LibmJointRoundTrip);

QUORL_BASELINE_RATIO(BM_FastJointRoundTrip, BM_LibmJointRoundTrip);
}
