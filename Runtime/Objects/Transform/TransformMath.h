#pragma once
#include <bit>
#include <cstdint>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

struct TransformTree;

// World-space values computed on demand by walking parent indices through a store; nothing is cached.
namespace TransformMath
{
Vector3f WorldPosition(const TransformTree& tree, uint32_t index);
Quaternionf WorldRotation(const TransformTree& tree, uint32_t index);
Matrix4x4f LocalToWorld(const TransformTree& tree, uint32_t index);
void LocalToWorld(const TransformTree& tree, uint32_t index, Matrix4x4f& out);
Matrix4x4f LocalToWorldNoScale(const TransformTree& tree, uint32_t index);
Matrix4x4f WorldToLocal(const TransformTree& tree, uint32_t index);
Matrix4x4f WorldToLocalNoScale(const TransformTree& tree, uint32_t index);
// The 3x3 product of every rotation and scale from the root down to the entry.
Matrix3x3f WorldRotationAndScale(const TransformTree& tree, uint32_t index);
// The world rotation-and-scale with the world rotation taken out; its diagonal is the lossy scale.
Matrix3x3f WorldScale(const TransformTree& tree, uint32_t index);
Vector3f WorldScaleLossy(const TransformTree& tree, uint32_t index);
Vector3f TransformPoint(const TransformTree& tree, uint32_t index, const Vector3f& point);
Vector3f TransformDirection(const TransformTree& tree, uint32_t index, const Vector3f& direction);
// From world space into the space of the entry at the end of the chain (the entry itself or a parent).
Vector3f InverseTransformPoint(const TransformTree& tree, uint32_t chainEnd, const Vector3f& point);
Vector3f InverseTransformDirection(const TransformTree& tree, uint32_t index, const Vector3f& direction);
Quaternionf WorldToLocalRotation(const TransformTree& tree, uint32_t chainEnd, const Quaternionf& rotation);

// The rotation scaled to unit length from its squared length; identity when that is at most 1e-30.
// Inline: a turn made of a sine and a cosine often misses unit length by a rounding. The root is
// the instruction's, as std::sqrt's is: a squared length is never negative, so the library's
// check for a negative one (a call that sets errno) has nothing to do.
inline Quaternionf ScaleToUnitLength(const Quaternionf& rotation, float squaredLength)
{
    if (squaredLength <= 1e-30f)
        return Quaternionf::Identity();
#if defined(__SSE__)
    const float length = _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(squaredLength)));
#else
    const float length = std::sqrt(squaredLength);
#endif
    return rotation * (1.0f / length);
}
// Identity when the squared length is at most 1e-30. Most writes bring a quaternion already of
// unit length, which the scaling would give back bit for bit (1 / sqrt(1) is 1): it comes back
// as it is, without a call. Only the float 1 has the bits of 1.0f, so their integer compare
// answers as the float one does, without loading the constant or testing for a NaN.
inline Quaternionf NormalizeRotation(const Quaternionf& rotation)
{
    const float squared = Dot(rotation, rotation);
    return std::bit_cast<uint32_t>(squared) == std::bit_cast<uint32_t>(1.0f) ? rotation : ScaleToUnitLength(rotation, squared);
}
// The rotation by angle radians about axis; identity for a degenerate axis.
Quaternionf AxisAngleRotation(const Vector3f& axis, float angle);
// The rotation conjugated by the reflection diag(sign(scale)); its own inverse.
Quaternionf MirrorRotation(const Quaternionf& rotation, const Vector3f& scale);

// The local values that reproduce, under the entry's current parents, the world position, the
// world rotation and the world rotation-and-scale R(rotation) * worldScale as closely as a
// position, a rotation and a diagonal scale can. True when any stored value changed.
bool SetWorldTRS(TransformTree& tree, uint32_t index, const Vector3f& position, const Quaternionf& rotation,
                 const Matrix3x3f& worldScale);
}
