/*
 * Holds the parts of the scripts' vectors that are not inline: lengths, interpolation, identity,
 * text and indexing, plus the registration that exposes them. Equals compares components exactly
 * through SingleEquals, while the == operator allows a small distance, so the two can disagree:
 * (1, 0) and (1.000001, 0) are equal for == but not for Equals.
 */
#include "ScriptingAPI/Vectors.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "ScriptingAPI/BoxedValueMethod.h"
#include "ScriptingAPI/Mathf.h"
#include "ScriptingAPI/ValueTypeIdentity.h"

namespace QuorlEngine
{
float Vector2::get_magnitude() const { return Mathf::Sqrt(x * x + y * y); }
Vector2 Vector2::FromVector3(Vector3 v) { return { v.x, v.y }; }
Vector3 Vector2::ToVector3(Vector2 v) { return { v.x, v.y, 0.0f }; }

bool Vector2::Equals(VObject* other) const
{
    // Null or a boxed value of another class is simply unequal. The test must come before the
    // unboxing, which reinterprets the object's contents as this type.
    if (!IsBoxedExactly<Vector2>(other))
        return false;
    const Vector2& that = UnboxedAs<Vector2>(other);
    return SingleEquals(x, that.x) && SingleEquals(y, that.y);
}

// The shift makes the order of the components count: without it, (1, 2) and (2, 1) would hash
// alike.
int32_t Vector2::GetHashCode() const { return SingleHash(x) ^ (SingleHash(y) << 2); }
// One decimal is kept, so different vectors can give the same text.
VString* Vector2::ToString() const { return FormatValues("({0:F1}, {1:F1})", x, y); }

float Vector3::Distance(Vector3 a, Vector3 b) { return Magnitude(a - b); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t)
{
    // Keeps the result between the ends: a t of 1.5 counts as 1 and doesn't overshoot b.
    t = Mathf::Clamp01(t);
    return { a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t };
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
{
    const Vector3 toTarget = target - current;
    const float distance = Magnitude(toTarget);
    // Returning the target itself avoids overshoot and rounding error on arrival. The zero test
    // matters for a negative step, which the first test lets through and which would then divide
    // by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f)
        return target;
    // From the origin towards (10, 0, 0), a step of 3 gives (3, 0, 0); a step of -3 moves away, to
    // (-3, 0, 0).
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to)
{
    // Rounding can push the dot product of two unit vectors just past 1, where the arc cosine is
    // NaN, hence the clamp. The angle has no sign and runs from 0 to 180. A zero vector normalises
    // to zero, which makes the dot product 0.
    return Mathf::Acos(Mathf::Clamp(Dot(from.get_normalized(), to.get_normalized()), -1.0f, 1.0f)) * kRadiansToDegrees;
}

bool Vector3::Equals(VObject* other) const
{
    if (!IsBoxedExactly<Vector3>(other))
        return false;
    const Vector3& that = UnboxedAs<Vector3>(other);
    return SingleEquals(x, that.x) && SingleEquals(y, that.y) && SingleEquals(z, that.z);
}

int32_t Vector3::GetHashCode() const { return SingleHash(x) ^ (SingleHash(y) << 2) ^ (SingleHash(z) >> 2); }
VString* Vector3::ToString() const { return FormatValues("({0:F1}, {1:F1}, {2:F1})", x, y, z); }


float Vector4::get_Item(int32_t index) const
{
    switch (index)
    {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        // No return follows, so the raise must not come back.
        default: Vaxo::RaiseCoreException("IndexOutOfRangeException", "Invalid Vector4 index!");
    }
}

void Vector4::set_Item(int32_t index, float value)
{
    switch (index)
    {
        case 0: x = value; break;
        case 1: y = value; break;
        case 2: z = value; break;
        case 3: w = value; break;
        default: Vaxo::RaiseCoreException("IndexOutOfRangeException", "Invalid Vector4 index!");
    }
}

bool Vector4::Equals(VObject* other) const
{
    if (!IsBoxedExactly<Vector4>(other))
        return false;
    const Vector4& that = UnboxedAs<Vector4>(other);
    return SingleEquals(x, that.x) && SingleEquals(y, that.y) && SingleEquals(z, that.z) && SingleEquals(w, that.w);
}

int32_t Vector4::GetHashCode() const { return HashOfFour(x, y, z, w); }
VString* Vector4::ToString() const { return FormatValues("({0:F1}, {1:F1}, {2:F1}, {3:F1})", x, y, z, w); }

void RegisterVectorMembers()
{
    // The builder takes a class that already exists and adds members to it, unlike the
    // registrations that name an image and create one.
    Vaxo::ClassBuilder<Vector2> vector2(VClassOf<Vector2>::Get());
    // Static functions are registered as they are, while instance methods go through kBoxed. The
    // casts pick one operator among the overloads for the different vector types.
    vector2.Method<&Vector2::get_zero>("get_zero").Method<&Vector2::get_one>("get_one")
        .Method<kBoxed<&Vector2::get_magnitude>>("get_magnitude").Method<kBoxed<&Vector2::get_sqrMagnitude>>("get_sqrMagnitude")
        .Method<static_cast<Vector2 (*)(Vector2, Vector2)>(&operator+)>("op_Addition")
        .Method<static_cast<Vector2 (*)(Vector2, Vector2)>(&operator-)>("op_Subtraction")
        .Method<static_cast<Vector2 (*)(Vector2, float)>(&operator*)>("op_Multiply")
        .Method<static_cast<bool (*)(Vector2, Vector2)>(&operator==)>("op_Equality")
        .Method<&Vector2::FromVector3>("op_Implicit").Method<&Vector2::ToVector3>("op_Implicit");
    DeclareValueIdentity(vector2);

    Vaxo::ClassBuilder<Vector3> vector3(VClassOf<Vector3>::Get());
    // Normalize appears twice: the static one returns a new vector, the instance one changes the
    // vector it is called on. Multiplication is registered for both operand orders.
    vector3.Method<&Vector3::get_zero>("get_zero").Method<&Vector3::get_one>("get_one").Method<&Vector3::get_up>("get_up")
        .Method<&Vector3::get_down>("get_down").Method<&Vector3::get_forward>("get_forward").Method<&Vector3::get_back>("get_back")
        .Method<&Vector3::get_left>("get_left").Method<&Vector3::get_right>("get_right")
        .Method<&Vector3::Scale>("Scale").Method<&Vector3::Dot>("Dot").Method<&Vector3::Magnitude>("Magnitude")
        .Method<&Vector3::SqrMagnitude>("SqrMagnitude").Method<&Vector3::Distance>("Distance").Method<&Vector3::Normalize>("Normalize")
        .Method<&Vector3::Lerp>("Lerp").Method<&Vector3::MoveTowards>("MoveTowards").Method<&Vector3::Angle>("Angle")
        .Method<kBoxed<&Vector3::get_magnitude>>("get_magnitude").Method<kBoxed<&Vector3::get_sqrMagnitude>>("get_sqrMagnitude")
        .Method<kBoxed<&Vector3::get_normalized>>("get_normalized").Method<kBoxed<&Vector3::NormalizeInPlace>>("Normalize")
        .Method<static_cast<Vector3 (*)(Vector3, Vector3)>(&operator+)>("op_Addition")
        .Method<static_cast<Vector3 (*)(Vector3, Vector3)>(&operator-)>("op_Subtraction")
        .Method<static_cast<Vector3 (*)(Vector3)>(&operator-)>("op_UnaryNegation")
        .Method<static_cast<Vector3 (*)(Vector3, float)>(&operator*)>("op_Multiply")
        .Method<static_cast<Vector3 (*)(float, Vector3)>(&operator*)>("op_Multiply")
        .Method<static_cast<Vector3 (*)(Vector3, float)>(&operator/)>("op_Division")
        .Method<static_cast<bool (*)(Vector3, Vector3)>(&operator==)>("op_Equality")
        .Method<static_cast<bool (*)(Vector3, Vector3)>(&operator!=)>("op_Inequality");
    DeclareValueIdentity(vector3);

    Vaxo::ClassBuilder<Vector4> vector4(VClassOf<Vector4>::Get());
    vector4.Method<&Vector4::get_zero>("get_zero")
        .Method<kBoxed<&Vector4::get_Item>>("get_Item").Method<kBoxed<&Vector4::set_Item>>("set_Item");
    DeclareValueIdentity(vector4);
}
}
