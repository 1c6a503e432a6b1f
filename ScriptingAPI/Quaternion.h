#pragma once
#include <cstdint>

#include "ScriptingAPI/Vectors.h"

// The scripts' rotations, with the engine's Quaternionf layout. The product, the point rotation
// and the Euler wrap are managed arithmetic; building rotations goes through the engine's
// rotation helpers by internal call. Euler angles are degrees in the engine's default order.
namespace QuorlEngine
{
inline constexpr float kDegreesToRadians = 0.017453292f;

struct Quaternion
{
    float x, y, z, w;

    static Quaternion get_identity() { return { 0.0f, 0.0f, 0.0f, 1.0f }; }
    // The identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // The identity, with a log line, for a zero forward vector.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards);
    static Quaternion LookRotation(Vector3 forward) { return LookRotation(forward, Vector3::get_up()); }
    void SetLookRotation(Vector3 view, Vector3 up) { *this = LookRotation(view, up); }
    // Keeps a non-unit length: the conjugate.
    static Quaternion Inverse(Quaternion rotation);
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3 { x, y, z }); }
    // Each angle in [-0.005729578, 359.99426]: angles within 0.0001 radian of 0 or 360 stay put.
    Vector3 get_eulerAngles() const;

    bool Equals(VObject* other) const;
    int32_t GetHashCode() const;
    VString* ToString() const;
};

// The Hamilton product: rotation b, then a. Inline: scripts chain it in their inner loops.
inline Quaternion operator*(Quaternion a, Quaternion b)
{
    return { ((a.w * b.x + a.x * b.w) + a.y * b.z) - a.z * b.y, ((a.w * b.y + a.y * b.w) + a.z * b.x) - a.x * b.z,
             ((a.w * b.z + a.z * b.w) + a.x * b.y) - a.y * b.x, ((a.w * b.w - a.x * b.x) - a.y * b.y) - a.z * b.z };
}

Vector3 operator*(Quaternion rotation, Vector3 point);

void RegisterQuaternionMembers();
}
