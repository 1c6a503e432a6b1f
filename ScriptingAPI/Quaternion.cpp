/*
 * Implements the scripts' rotation type, partly through engine calls and partly in plain
 * arithmetic. Building, inverting and Euler conversion fill a local result through a pointer;
 * rotating a point and wrapping angles are computed here. The engine's Euler functions work in
 * radians and scripts in degrees, so both directions convert at this boundary.
 */
#include "ScriptingAPI/Quaternion.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/BoxedValueMethod.h"
#include "ScriptingAPI/ValueTypeIdentity.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<void (*)(float, Vector3*, Quaternion*)> s_AngleAxis(
    "QuorlEngine.Quaternion::INTERNAL_CALL_AngleAxis(System.Single,QuorlEngine.Vector3&,QuorlEngine.Quaternion&)");
Vaxo::InternalCall<void (*)(Vector3*, Vector3*, Quaternion*)> s_LookRotation(
    "QuorlEngine.Quaternion::INTERNAL_CALL_LookRotation(QuorlEngine.Vector3&,QuorlEngine.Vector3&,QuorlEngine.Quaternion&)");
Vaxo::InternalCall<void (*)(Quaternion*, Quaternion*)> s_Inverse(
    "QuorlEngine.Quaternion::INTERNAL_CALL_Inverse(QuorlEngine.Quaternion&,QuorlEngine.Quaternion&)");
Vaxo::InternalCall<void (*)(Vector3*, Quaternion*)> s_FromEulerRad(
    "QuorlEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad(QuorlEngine.Vector3&,QuorlEngine.Quaternion&)");
Vaxo::InternalCall<void (*)(Quaternion*, Vector3*)> s_ToEulerRad(
    "QuorlEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad(QuorlEngine.Quaternion&,QuorlEngine.Vector3&)");

// Angles just below 0 or just below 360 are left alone, so a round trip does not jump by 360.
constexpr float kLowestKeptDegrees = -0.005729578f;
constexpr float kHighestKeptDegrees = 359.99426f;

float MakePositive(float degrees)
{
    // Adds or removes a single turn: -90 becomes 270 and 360 becomes 0, while -0.001 is returned
    // unchanged. An angle more than a turn out of range stays out, as -450 would give -90.
    if (degrees < kLowestKeptDegrees)
        return degrees + 360.0f;
    if (degrees > kHighestKeptDegrees)
        return degrees - 360.0f;
    return degrees;
}
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis)
{
    Quaternion result {};
    // The angle is handed over as it came, without the conversion to radians that Euler makes.
    s_AngleAxis.Get()(angle, &axis, &result);
    return result;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards)
{
    Quaternion result {};
    s_LookRotation.Get()(&forward, &upwards, &result);
    return result;
}

Quaternion Quaternion::Inverse(Quaternion rotation)
{
    Quaternion result {};
    s_Inverse.Get()(&rotation, &result);
    return result;
}

Quaternion Quaternion::Euler(Vector3 degrees)
{
    // For example, 90 degrees becomes about 1.5708 radians.
    Vector3 radians = degrees * kDegreesToRadians;
    Quaternion result {};
    s_FromEulerRad.Get()(&radians, &result);
    return result;
}

Vector3 Quaternion::get_eulerAngles() const
{
    // The method is const but the engine call takes a non-const pointer, so it gets a copy.
    Quaternion rotation = *this;
    Vector3 radians {};
    s_ToEulerRad.Get()(&rotation, &radians);
    const Vector3 degrees = radians * kRadiansToDegrees;
    return { MakePositive(degrees.x), MakePositive(degrees.y), MakePositive(degrees.z) };
}

bool Quaternion::Equals(VObject* other) const
{
    if (!IsBoxedExactly<Quaternion>(other))
        return false;
    const Quaternion& that = UnboxedAs<Quaternion>(other);
    // Compares components, not rotations: (0, 0, 0, 1) and (0, 0, 0, -1) turn a point the same way
    // but are not equal here.
    return SingleEquals(x, that.x) && SingleEquals(y, that.y) && SingleEquals(z, that.z) && SingleEquals(w, that.w);
}

int32_t Quaternion::GetHashCode() const { return HashOfFour(x, y, z, w); }
// One decimal each, so the identity prints as (0.0, 0.0, 0.0, 1.0) and nearby rotations can print
// alike.
VString* Quaternion::ToString() const { return FormatValues("({0:F1}, {1:F1}, {2:F1}, {3:F1})", x, y, z, w); }

Vector3 operator*(Quaternion q, Vector3 p)
{
    // Expands the rotation matrix of q, which presumes unit length. A 90 degree turn about y, (0,
    // 0.7071, 0, 0.7071), gives yy = 1 and wy = 1, so the point (0, 0, 1) goes to (1, 0, 0). With
    // q = (0, 2, 0, 0), yy is 8 and x is scaled by -7 instead of -1.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return { (1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
             (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
             (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z };
}

void RegisterQuaternionMembers()
{
    // Adds members to a class that already exists, so Quaternion's class must be set up before
    // this runs. Instance methods are wrapped in kBoxed; static ones are registered directly.
    Vaxo::ClassBuilder<Quaternion> quaternion(VClassOf<Quaternion>::Get());
    quaternion.Method<&Quaternion::get_identity>("get_identity").Method<&Quaternion::AngleAxis>("AngleAxis")
        .Method<static_cast<Quaternion (*)(Vector3, Vector3)>(&Quaternion::LookRotation)>("LookRotation")
        .Method<static_cast<Quaternion (*)(Vector3)>(&Quaternion::LookRotation)>("LookRotation")
        .Method<kBoxed<&Quaternion::SetLookRotation>>("SetLookRotation").Method<&Quaternion::Inverse>("Inverse")
        .Method<static_cast<Quaternion (*)(Vector3)>(&Quaternion::Euler)>("Euler")
        .Method<static_cast<Quaternion (*)(float, float, float)>(&Quaternion::Euler)>("Euler")
        .Method<kBoxed<&Quaternion::get_eulerAngles>>("get_eulerAngles")
        .Method<static_cast<Quaternion (*)(Quaternion, Quaternion)>(&operator*)>("op_Multiply")
        .Method<static_cast<Vector3 (*)(Quaternion, Vector3)>(&operator*)>("op_Multiply");
    DeclareValueIdentity(quaternion);
}
}
