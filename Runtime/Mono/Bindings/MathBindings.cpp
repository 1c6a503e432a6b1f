/*
 * Gives scripts random draws and quaternion conversions, writing value types through out pointers.
 * The random calls work on one shared generator, so the number and order of draws decide what
 * later calls return. Quaternion calls that divide by a length test it first, and both Euler
 * conversions use the same rotation order, so they must be changed together.
 */
#include "Runtime/Mono/Bindings/MathBindings.h"

#include <bit>
#include <cmath>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/EulerAngles.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/QuaternionMatrix.h"
#include "Runtime/Core/Math/RotationConstruction.h"
#include "Runtime/Core/Math/RotationOrder.h"
#include "Runtime/Core/Random/GlobalRandom.h"

namespace
{
const Quaternionf kIdentity(0.0f, 0.0f, 0.0f, 1.0f);
constexpr float kRotationLengthEpsilon = 0.00001f;

float DrawUnit()
{
    return RandomUnitFromBits(NextRandom(GetGlobalRandom()));
}
}

namespace RandomBindings
{
void InitState(int32_t seed)
{
    SeedRandomState(GetGlobalRandom(), uint32_t(seed));
}

// Copies the whole generator state; handing it back to SetState replays the same draws.
void GetState(RandomState* out)
{
    *out = GetGlobalRandom();
}

void SetState(const RandomState* state)
{
    GetGlobalRandom() = *state;
}

float GetValue()
{
    return DrawUnit();
}

// A draw of 0 gives max and a draw of 1 gives min. With min 2, max 10 and a draw of 0.25 the
// result is 0.5 + 7.5 = 8.
float Range(float min, float max)
{
    const float u = DrawUnit();
    return u * min + (1.0f - u) * max;
}

// In [min, max) for min < max and in (max, min] for min > max; equal ends take no draw.
int32_t RandomRangeInt(int32_t min, int32_t max)
{
    if (min == max)
        return min;
    if (min < max)
    {
        // Unsigned subtraction keeps wide ranges from overflowing: -2000000000 to 2000000000 spans
        // 4000000000. For -3 to 4 the span is 7, and a raw draw of 10 leaves 3, giving 0.
        const uint32_t span = uint32_t(max) - uint32_t(min);
        return int32_t(uint32_t(min) + NextRandom(GetGlobalRandom()) % span);
    }
    // Counts down from min: for 5 and 2 the span is 3, so the result is 5, 4 or 3.
    const uint32_t span = uint32_t(min) - uint32_t(max);
    return int32_t(uint32_t(min) - NextRandom(GetGlobalRandom()) % span);
}

void GetRotation(Quaternionf* out)
{
    float q[4];
    for (float& component : q)
        component = 1.0f - 2.0f * DrawUnit();
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (length < kRotationLengthEpsilon)
    {
        *out = kIdentity;
        return;
    }
    Quaternionf result(q[0] / length, q[1] / length, q[2] / length, q[3] / length);
    // The same rotation with w >= 0: the hemisphere nearer the identity.
    if (result.w < 0.0f)
        result = Quaternionf(-result.x, -result.y, -result.z, -result.w);
    *out = result;
}
}

namespace QuaternionBindings
{
void AngleAxis(float angle, const Vector3f* axis, Quaternionf* out)
{
    const float length = Magnitude(*axis);
    if (length <= 0.000001f)
    {
        *out = kIdentity;
        return;
    }
    // Degrees to half the angle in radians: 90 gives about 0.785. Dividing by the length below
    // lets the axis have any scale, so (0, 2, 0) gives y = w = 0.707.
    const float half = ((angle / 360.0f) * 2.0f) * 3.1415927f * 0.5f;
    const float s = std::sin(half);
    *out = Quaternionf(axis->x * s / length, axis->y * s / length, axis->z * s / length, std::cos(half));
}

void LookRotation(const Vector3f* forward, const Vector3f* up, Quaternionf* out)
{
    Quaternionf result = kIdentity;
    if (!LookRotationToQuaternion(*forward, *up, result))
    {
        const float length = Magnitude(*forward);
        if (length > kRotationLengthEpsilon)
        {
            // Without a usable frame from both vectors, +Z is turned onto the forward direction
            // and up is ignored.
            Matrix3x3f rotation;
            FromToRotation(Vector3f(0.0f, 0.0f, 1.0f), *forward / length, rotation);
            MatrixToQuaternion(rotation, result);
        }
        else
            LogString("Look rotation viewing vector is zero");
    }
    *out = result;
}

// A plain conjugate: the length stays, so a non-unit rotation is not inverted in scale.
void Inverse(const Quaternionf* rotation, Quaternionf* out)
{
    // Flipping the sign bit leaves the magnitude bits alone and turns 0 into -0.
    constexpr uint32_t kSignBit = 0x80000000u;
    auto flip = [](float value) { return std::bit_cast<float>(std::bit_cast<uint32_t>(value) ^ kSignBit); };
    *out = Quaternionf(flip(rotation->x), flip(rotation->y), flip(rotation->z), rotation->w);
}

void ToEulerRad(const Quaternionf* rotation, Vector3f* out)
{
    const float length = Magnitude(*rotation);
    const Quaternionf unit = length < kRotationLengthEpsilon ? kIdentity : Normalize(*rotation);
    *out = QuaternionToEuler(unit, kOrderZXY);
}

void FromEulerRad(const Vector3f* euler, Quaternionf* out)
{
    *out = EulerToQuaternion(*euler, kOrderZXY);
}
}
