/*
 * Converts a joint's local rotation to three axis values and back, one node at a time. The joint
 * frame's pre- and post-rotation are taken off or put on around a core step that uses Euler angles
 * or half-angle tangents, depending on the frame's type. A node without a frame skips this and
 * uses plain tangents. The batch conversions repeat these formulas and call these functions for
 * leftover nodes, so both must change together.
 */
#include "Runtime/Kinemo/JointAxes.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Kinemo/KinemoFastMath.h"
#include "Runtime/Kinemo/KinemoMath.h"

namespace kinemo::skeleton
{
namespace
{
using math::float3;
using math::kPi;
using math::float4;

float Lane(const float3& v, int k)
{
    return k == 0 ? v.x : k == 1 ? v.y : v.z;
}

float3 FromLanes(const float lanes[3])
{
    return float3(lanes[0], lanes[1], lanes[2]);
}

// An angle as a value over its side's limit: 0 limits all, a limit of the wrong sign none.
float AngleToValue(float angle, float minimum, float maximum)
{
    if (angle < 0.0f)
        return minimum < 0.0f ? angle / -minimum : minimum > 0.0f ? angle : 0.0f;
    return maximum > 0.0f ? angle / maximum : maximum < 0.0f ? angle : 0.0f;
}

// Reverses AngleToValue wherever the limit is not 0: -0.5 with a minimum of -0.8 gives -0.4.
// Values past ±1 are not clamped and go beyond the limit.
float ValueToAngle(float value, float minimum, float maximum)
{
    if (value < 0.0f)
        return minimum < 0.0f ? value * -minimum : minimum > 0.0f ? value : 0.0f;
    return maximum > 0.0f ? value * maximum : maximum < 0.0f ? value : 0.0f;
}

// The integer part of a non-negative x; from 2^23 on every float is an integer already.
float WholePart(float x)
{
    return x < 8388608.0f ? float(int32_t(x)) : x;
}

// Into -π .. π: the magnitude wrapped, times the angle's sign.
float Wrap(float angle)
{
    // For an angle of 4, shifted is 7.142, which holds one whole turn; 7.142 - 6.283 - 3.142
    // leaves -2.283, the same direction. An angle of -4 gives 2.283.
    const float shifted = std::fabs(angle) + kPi;
    const float sign = angle < 0.0f ? -1.0f : 1.0f;
    return sign * (shifted - WholePart(shifted / (2.0f * kPi)) * 2.0f * kPi - kPi);
}

// Euler angles (x, y, z) of qa = qz(Z)·qy(Y)·qx(X).
float3 EulerOfJointRotation(const float4& q)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float s = 2.0f * (x * z - y * w);
    // As s nears ±1 the middle angle nears ±90° and X and Z turn about the same line. The branch
    // below then sets Z to 0 and lets X carry the whole turn.
    if (s * s < 0.99999595f)
        return float3(math::FastAtan2(2.0f * (y * z + x * w), w * w - x * x - y * y + z * z), -math::FastAsin(s),
                      math::FastAtan2(2.0f * (x * y + z * w), w * w + x * x - y * y - z * z));
    const float a = 2.0f * z * x, b = 2.0f * y * w, c = 2.0f * x * y, d = 2.0f * z * w;
    // Rounding can push s just past ±1, where the arcsine has no value, hence the clamp.
    return float3(math::FastAtan2(2.0f * (a * d + b * c), b * b + d * d - a * a - c * c), -math::FastAsin(std::clamp(s, -1.0f, 1.0f)), 0.0f);
}

float3 BoneAxis(const float4& q)
{
    return math::Rotate(q, float3(1.0f, 0.0f, 0.0f));
}
}

float3 TangentVector(const float4& q)
{
    const float w = std::fabs(q.w) < 1e-9f ? 1e-9f : q.w;
    return float3(q.x / w, q.y / w, q.z / w);
}

const Axes* FindNodeAxes(const Skeleton& skeleton, int32_t node)
{
    if (node < 0 || uint32_t(node) >= skeleton.m_NodeCount)
        return nullptr;
    const int32_t id = skeleton.m_Node[node].m_AxesId;
    return id >= 0 && uint32_t(id) < skeleton.m_AxesCount ? &skeleton.m_AxesArray[id] : nullptr;
}

float4 NodePostQ(const Skeleton& skeleton, int32_t node)
{
    const Axes* axes = FindNodeAxes(skeleton, node);
    return axes == nullptr ? math::IdentityQuaternion() : axes->m_PostQ;
}

float3 RotationToAxes(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node)
{
    const float4 q = pose.m_X[node].q;
    const Axes* axes = FindNodeAxes(skeleton, node);
    if (axes == nullptr)
        return TangentVector(q);
    // Solves q = preQ · qa · conjugate(postQ), the last step of AxesToRotation, for qa.
    const float4 qa = math::Normalize(math::Multiply(math::Multiply(math::Conjugate(axes->m_PreQ), q), axes->m_PostQ));
    float angles[3];
    if (axes->m_Type == 3)
    {
        const float3 euler = EulerOfJointRotation(qa);
        angles[0] = euler.x, angles[1] = euler.y, angles[2] = euler.z;
    }
    else
    {
        const float3 t = TangentVector(qa);
        // Undoes the mixing of twist and swing; the divisor is at least 1. Type 1 turns tangents
        // (1, 0.5, 0) into (1, 0.5, -0.5), and here (0.5 + 0.5) / 2 gives the 0.5 back.
        const float twist = 1.0f + t.x * t.x;
        float3 v = t;
        if (axes->m_Type == 1)
            v = float3(t.x, (t.y - t.x * t.z) / twist, (t.z + t.x * t.y) / twist);
        else if (axes->m_Type == 2)
            v = float3(t.x, (t.y + t.x * t.z) / twist, (t.z - t.x * t.y) / twist);
        for (int k = 0; k < 3; ++k)
            angles[k] = 2.0f * std::atan(Lane(axes->m_Sgn, k) < 0.0f ? -Lane(v, k) : Lane(v, k));
    }
    for (int k = 0; k < 3; ++k)
        angles[k] = AngleToValue(angles[k], Lane(axes->m_Limit.m_Min, k), Lane(axes->m_Limit.m_Max, k));
    return FromLanes(angles);
}

void AxesToRotation(const Skeleton& skeleton, SkeletonPose& pose, const float3& values, int32_t node)
{
    const Axes* axes = FindNodeAxes(skeleton, node);
    if (axes == nullptr)
    {
        pose.m_X[node].q = math::Normalize(float4(values.x, values.y, values.z, 1.0f));
        return;
    }
    float4 qa;
    if (axes->m_Type == 3)
    {
        // The half angles' cosines and sines, the three axes at once.
        const __m128 half = _mm_mul_ps(math::Load(values), _mm_set1_ps(0.5f));
        const float4 c = math::ToFloat4(math::FastCos(half)), s = math::ToFloat4(math::FastSin(half));
        qa = float4(s.x * c.y * c.z - c.x * s.y * s.z, s.x * c.y * s.z + c.x * s.y * c.z, c.x * c.y * s.z - s.x * s.y * c.z,
                    c.x * c.y * c.z + s.x * s.y * s.z);
    }
    else
    {
        float half[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (int k = 0; k < 3; ++k)
        {
            // Wrapped before halving, so that a turn past π becomes the equivalent one the other
            // way round and the half angle stays within ±π/2.
            const float angle = Wrap(ValueToAngle(Lane(values, k), Lane(axes->m_Limit.m_Min, k), Lane(axes->m_Limit.m_Max, k)));
            half[k] = std::clamp(angle * 0.5f, -kPi * 0.5f, kPi * 0.5f);
        }
        const __m128 h = _mm_loadu_ps(half);
        const float4 tangents = math::ToFloat4(_mm_div_ps(math::FastSin(h), math::FastCos(h)));
        float t[3] = {tangents.x, tangents.y, tangents.z};
        // The signs go on before the mixing, mirroring RotationToAxes, which unmixes first and
        // applies them afterwards.
        for (int k = 0; k < 3; ++k)
            if (Lane(axes->m_Sgn, k) < 0.0f)
                t[k] = -t[k];
        float3 u = FromLanes(t);
        // The product of a twist (t0, 0, 0, 1) and a swing (0, t1, t2, 1): type 1 is swing ·
        // twist, type 2 twist · swing. w stays 1 because the two axes are perpendicular.
        if (axes->m_Type == 1)
            u = float3(t[0], t[1] + t[0] * t[2], t[2] - t[0] * t[1]);
        else if (axes->m_Type == 2)
            u = float3(t[0], t[1] - t[0] * t[2], t[2] + t[0] * t[1]);
        qa = math::Normalize(float4(u.x, u.y, u.z, 1.0f));
    }
    pose.m_X[node].q = math::Normalize(math::Multiply(math::Multiply(axes->m_PreQ, qa), math::Conjugate(axes->m_PostQ)));
}

void AlignBoneAxis(const Skeleton& skeleton, const float4& p, float4& q, int32_t node)
{
    // A node without a joint frame has its bone along its own x, as its axis values take it:
    // left unaligned, the twist solvers would swing such a bone off its direction.
    const float4 postQ = NodePostQ(skeleton, node);
    const float3 a = BoneAxis(math::Normalize(math::Multiply(p, postQ)));
    const float3 b = BoneAxis(math::Normalize(math::Multiply(q, postQ)));
    // The arc goes on the left because a and b are directions in the space q rotates into; on the
    // right it would turn about the bone's own axes.
    q = math::Normalize(math::Multiply(math::ShortestArc(b, a), q));
}
}
