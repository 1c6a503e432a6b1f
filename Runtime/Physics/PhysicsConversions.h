/*
 * Copies vectors, quaternions and poses between the two libraries component by component, and
 * combines kit poses by way of the engine's quaternion product.
 */
#pragma once
#include "Platform/PhysicsKit/PhysicsKitTypes.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

// Between the engine's math values and the kit's.
inline PhysicsKit::Vec3 ToKit(const Vector3f& v) { return {v.x, v.y, v.z}; }
inline PhysicsKit::Quat ToKit(const Quaternionf& q) { return {q.x, q.y, q.z, q.w}; }
inline PhysicsKit::Transform ToKit(const Vector3f& position, const Quaternionf& rotation) { return {ToKit(rotation), ToKit(position)}; }
inline Vector3f FromKit(const PhysicsKit::Vec3& v) { return Vector3f(v.x, v.y, v.z); }
inline Quaternionf FromKit(const PhysicsKit::Quat& q) { return Quaternionf(q.x, q.y, q.z, q.w); }

// The vector turned by the unit quaternion.
inline Vector3f RotateVector(const Quaternionf& q, const Vector3f& v)
{
    const Vector3f axis(q.x, q.y, q.z);
    // Rotates without building a matrix. For a quarter turn about z and v = (1, 0, 0), t is (0,
    // 1.414, 0) and the sum below gives (0, 1, 0).
    const Vector3f t = 2.0f * Cross(axis, v);
    return v + q.w * t + Cross(axis, t);
}

// Applies b first, then a.
inline PhysicsKit::Transform operator*(const PhysicsKit::Transform& a, const PhysicsKit::Transform& b)
{
    const Quaternionf qa = FromKit(a.q);
    return {ToKit(qa * FromKit(b.q)), ToKit(FromKit(a.p) + RotateVector(qa, FromKit(b.p)))};
}
