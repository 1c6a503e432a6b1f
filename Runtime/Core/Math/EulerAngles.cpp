/*
 * Converts between Euler angles, quaternions and matrices. EulerToQuaternion multiplies one axis
 * quaternion per angle in the sequence given by kProductAxes, with a shortcut for a turn about a
 * single axis. QuaternionToEuler goes the other way: it computes the squares once and dispatches
 * through kExtractors to one function per order. Both tables are indexed by the RotationOrder
 * value, so their entries must follow its numbering, and an order's row and extractor must
 * describe the same product.
 */
#include "Runtime/Core/Math/EulerAngles.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace
{
Quaternionf AxisRotation(int axis, float angle)
{
    // A unit quaternion holds the cosine and sine of half the angle, so a turn of pi about y gives
    // (0, 1, 0, 0) up to rounding.
    Quaternionf q(0.0f, 0.0f, 0.0f, std::cos(angle * 0.5f));
    q[axis] = std::sin(angle * 0.5f);
    return q;
}

// The axis of the only angle that is not +0, else -1. A finite turn about one axis (a yaw, a roll)
// is one axis rotation: the identity factors of the others change no bit of the product. A -0 or
// a non-finite angle can change the sign of a zero or spread a NaN in the product, so those take
// the product.
int SoleTurnAxis(const Vector3f& euler)
{
    int axis = -1;
    for (int i = 0; i < 3; ++i)
    {
        // Compares bits because -0.0f == 0.0f is true and a value test would skip a -0 as if it
        // were +0.
        if (std::bit_cast<uint32_t>(euler[i]) == 0)
            continue;
        if (axis >= 0)
            return -1;
        axis = i;
    }
    // The value test rejects a lone -0, which got past the bit test: (0, -0, 0) gives -1, while
    // (0, 1.5, 0) gives 1.
    return axis >= 0 && euler[axis] != 0.0f && std::isfinite(euler[axis]) ? axis : -1;
}

// Which axis quaternion goes first, second and third in the product of each order.
const int kProductAxes[kRotationOrderCount][3] = {
    {2, 1, 0}, // XYZ: qz qy qx
    {1, 2, 0}, // XZY: qy qz qx
    {0, 2, 1}, // YZX: qx qz qy
    {2, 0, 1}, // YXZ: qz qx qy
    {1, 0, 2}, // ZXY: qy qx qz
    {0, 1, 2}, // ZYX: qx qy qz
};

// In each extractor s is, up to sign, half the sine of the angle applied second, so it stays
// within 0.5 for a unit quaternion. This limit is reached about 0.002 radians from a quarter turn.
const float kGimbalThreshold = 0.499999f;

struct QuaternionTerms
{
    float x, y, z, w;
    float xx, yy, zz, ww;
};

// Reads the angles off the entries of the equivalent rotation matrix. Here s is minus half the
// sine of y, hence the factor -1, and the arguments of each atan2 share the factor cos y, which
// cancels. For a quarter turn about x, q = (0.7071, 0, 0, 0.7071) gives s = 0 and e.x = atan2(1,
// 0) = pi / 2.
Vector3f EulerXYZ(const QuaternionTerms& q)
{
    const float s = q.x * q.z - q.y * q.w;
    Vector3f e(std::atan2(2.0f * (q.y * q.z + q.x * q.w), q.ww - q.xx - q.yy + q.zz), ScaledAsin(-1.0f, 2.0f * s),
               std::atan2(2.0f * (q.x * q.y + q.z * q.w), q.ww + q.xx - q.yy - q.zz));
    // Close to the pole cos y nears zero and both atan2 results above are mostly rounding error,
    // so z is rebuilt from products that do not vanish there.
    if (std::fabs(s) >= kGimbalThreshold)
    {
        const float a = q.y * q.z + q.x * q.w, b = q.x * q.w - q.y * q.z, c = q.x * q.z + q.y * q.w;
        e.x = 0.0f;
        e.z = std::atan2(s * b + a * c, a * b - s * c);
    }
    return e;
}

// Here s is plus half the sine of z, so the asin factor is 1; at the pole x becomes 0 and y takes
// the rest.
Vector3f EulerXZY(const QuaternionTerms& q)
{
    const float s = q.x * q.y + q.z * q.w;
    Vector3f e(std::atan2(2.0f * (q.x * q.w - q.y * q.z), q.ww - q.xx + q.yy - q.zz),
               std::atan2(2.0f * (q.y * q.w - q.x * q.z), q.ww + q.xx - q.yy - q.zz), ScaledAsin(1.0f, 2.0f * s));
    if (std::fabs(s) >= kGimbalThreshold)
    {
        const float a = q.y * q.z + q.x * q.w, b = q.x * q.w - q.y * q.z, c = q.x * q.y - q.z * q.w;
        e.x = 0.0f;
        e.y = std::atan2(s * a + b * c, b * a - s * c);
    }
    return e;
}

Vector3f EulerYZX(const QuaternionTerms& q)
{
    const float s = q.x * q.y - q.z * q.w;
    Vector3f e(std::atan2(2.0f * (q.y * q.z + q.x * q.w), q.ww - q.xx + q.yy - q.zz),
               std::atan2(2.0f * (q.x * q.z + q.y * q.w), q.ww + q.xx - q.yy - q.zz), ScaledAsin(-1.0f, 2.0f * s));
    if (std::fabs(s) >= kGimbalThreshold)
    {
        const float a = q.y * q.w - q.x * q.z, b = q.x * q.z + q.y * q.w, c = q.x * q.y + q.z * q.w;
        e.y = 0.0f;
        e.x = std::atan2(s * a + b * c, b * a - s * c);
    }
    return e;
}

// The middle angle is x, with a positive sign; at the pole y becomes 0 and z takes the rest.
Vector3f EulerYXZ(const QuaternionTerms& q)
{
    const float s = q.y * q.z + q.x * q.w;
    Vector3f e(ScaledAsin(1.0f, 2.0f * s), std::atan2(2.0f * (q.y * q.w - q.x * q.z), q.ww - q.xx - q.yy + q.zz),
               std::atan2(2.0f * (q.z * q.w - q.x * q.y), q.ww - q.xx + q.yy - q.zz));
    if (std::fabs(s) >= kGimbalThreshold)
    {
        const float a = q.x * q.z + q.y * q.w, b = q.y * q.w - q.x * q.z, c = q.y * q.z - q.x * q.w;
        e.y = 0.0f;
        e.z = std::atan2(s * a + b * c, b * a - s * c);
    }
    return e;
}

Vector3f EulerZXY(const QuaternionTerms& q)
{
    const float s = q.y * q.z - q.x * q.w;
    Vector3f e(ScaledAsin(-1.0f, 2.0f * s), std::atan2(2.0f * (q.x * q.z + q.y * q.w), q.ww - q.xx - q.yy + q.zz),
               std::atan2(2.0f * (q.x * q.y + q.z * q.w), q.ww - q.xx + q.yy - q.zz));
    if (std::fabs(s) >= kGimbalThreshold)
    {
        // c equals -s, so the atan2 below has the same form as in the other extractors.
        const float a = q.x * q.y + q.z * q.w, b = q.y * q.z + q.x * q.w, c = q.x * q.w - q.y * q.z,
                    d = q.x * q.y - q.z * q.w;
        e.z = 0.0f;
        e.y = std::atan2(a * b + c * d, c * b - a * d);
    }
    return e;
}

Vector3f EulerZYX(const QuaternionTerms& q)
{
    const float s = q.x * q.z + q.y * q.w;
    Vector3f e(std::atan2(2.0f * (q.x * q.w - q.y * q.z), q.ww - q.xx - q.yy + q.zz), ScaledAsin(1.0f, 2.0f * s),
               std::atan2(2.0f * (q.z * q.w - q.x * q.y), q.ww + q.xx - q.yy - q.zz));
    if (std::fabs(s) >= kGimbalThreshold)
    {
        const float a = q.x * q.y + q.z * q.w, b = q.z * q.w - q.x * q.y, c = q.x * q.z - q.y * q.w;
        e.z = 0.0f;
        e.x = std::atan2(s * a + b * c, b * a - s * c);
    }
    return e;
}

typedef Vector3f (*EulerExtractor)(const QuaternionTerms&);
const EulerExtractor kExtractors[kRotationOrderCount] = {EulerXYZ, EulerXZY, EulerYZX, EulerYXZ, EulerZXY, EulerZYX};
}

float ScaledAsin(float a, float b)
{
    // Rounding can push b slightly past 1, where asin would return NaN; the clamp turns that into
    // a quarter turn.
    return static_cast<float>(a * std::asin(std::clamp(static_cast<double>(b), -1.0, 1.0)));
}


Quaternionf EulerToQuaternion(const Vector3f& euler, RotationOrder order)
{
    if (order < 0 || order >= kRotationOrderCount)
        return Quaternionf::Identity();
    // With a single turning axis the order makes no difference, so the table is not needed.
    if (const int axis = SoleTurnAxis(euler); axis >= 0)
        return AxisRotation(axis, euler[axis]);
    // The leftmost factor is applied last: the ZXY row {1, 0, 2} gives qy qx qz, which turns about
    // z first.
    const int* axes = kProductAxes[order];
    Quaternionf out;
    QuaternionProduct3(AxisRotation(axes[0], euler[axes[0]]), AxisRotation(axes[1], euler[axes[1]]),
                       AxisRotation(axes[2], euler[axes[2]]), out);
    return out;
}

Vector3f QuaternionToEuler(const Quaternionf& q, RotationOrder order)
{
    if (order < 0 || order >= kRotationOrderCount)
        return Vector3f();
    const QuaternionTerms terms = {q.x, q.y, q.z, q.w, q.x * q.x, q.y * q.y, q.z * q.z, q.w * q.w};
    return kExtractors[order](terms);
}

void EulerToMatrix(const Vector3f& euler, Matrix3x3f& out)
{
    const float sx = std::sin(euler.x), cx = std::cos(euler.x);
    const float sy = std::sin(euler.y), cy = std::cos(euler.y);
    const float sz = std::sin(euler.z), cz = std::cos(euler.z);
    // The arguments are columns, the images of the x, y and z axes. With only y set, to a quarter
    // turn, the first is (0, 0, -1).
    out.SetBasis(Vector3f(cy * cz + sx * sy * sz, cx * sz, sx * cy * sz - sy * cz),
                 Vector3f(sy * sx * cz - cy * sz, cx * cz, sx * cy * cz + sy * sz),
                 Vector3f(cx * sy, -sx, cx * cy));
}
