/*
 * Computes world-space values from the local position, rotation and scale of each entry, following
 * the parent indices until a negative one ends the chain. Functions from local to world climb from
 * the entry to the root and apply one level at each step; the inverse ones use WalkDown to undo
 * the root's level first. SetWorldTRS combines both directions to find local values for a wanted
 * world pose, and is the one function here that writes to the tree.
 */
#include "Runtime/Objects/Transform/TransformMath.h"

#include <cmath>

#include "Runtime/Core/Math/QuaternionMatrix.h"
#include "Runtime/Objects/Transform/TransformTree.h"

namespace
{
// A uniform scale s has the determinant s * s * s, so 0.001 gives 1e-9 and is still inverted; the
// limit is reached near s = 1e-10.
constexpr float kSingularDeterminant = 1e-30f;

// Expects a unit quaternion. For a quarter turn about z, u is (0, 0, 0.7071) and w is 0.7071: the
// vector (1, 0, 0) gives t = (0, 1.414, 0), and the sum (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) is (0,
// 1, 0).
Vector3f Rotate(const Quaternionf& q, const Vector3f& v)
{
    // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
    const Vector3f u(q.x, q.y, q.z);
    const Vector3f t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}

// +1 or -1 from the sign bit (negative zero counts as negative).
Vector3f SignOf(const Vector3f& v)
{
    return Vector3f(std::signbit(v.x) ? -1.0f : 1.0f, std::signbit(v.y) ? -1.0f : 1.0f, std::signbit(v.z) ? -1.0f : 1.0f);
}

// -1 only for components strictly below zero.
Vector3f FlipOf(const Vector3f& v)
{
    return Vector3f(v.x < 0.0f ? -1.0f : 1.0f, v.y < 0.0f ? -1.0f : 1.0f, v.z < 0.0f ? -1.0f : 1.0f);
}

float SafeReciprocal(float s)
{
    // An axis flattened to almost nothing passes through unscaled instead of becoming infinite.
    return std::fabs(s) < 1e-9f ? 1.0f : 1.0f / s;
}

Matrix3x3f Multiply(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f out;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            out.Get(row, column) = a.Get(row, 0) * b.Get(0, column) + a.Get(row, 1) * b.Get(1, column) +
                                   a.Get(row, 2) * b.Get(2, column);
        }
    }
    return out;
}

Matrix3x3f RotationMatrix(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix(q, m);
    return m;
}

Matrix3x3f RotationAndScale(const Quaternionf& q, const Vector3f& s)
{
    Matrix3x3f m = RotationMatrix(q);
    for (int column = 0; column < 3; ++column)
    {
        // Scaling the columns is a product with the diagonal scale on the right, so a vector is
        // scaled first and rotated after.
        for (int row = 0; row < 3; ++row)
            m.Get(row, column) *= s[column];
    }
    return m;
}

float Determinant(const Matrix3x3f& m)
{
    return m.Get(0, 0) * (m.Get(1, 1) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 1)) -
           m.Get(0, 1) * (m.Get(1, 0) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 0)) +
           m.Get(0, 2) * (m.Get(1, 0) * m.Get(2, 1) - m.Get(1, 1) * m.Get(2, 0));
}

// The inverse, or the identity for a (nearly) singular matrix.
Matrix3x3f InverseOrIdentity(const Matrix3x3f& m)
{
    Matrix3x3f inverse = m;
    if (std::fabs(Determinant(m)) < kSingularDeterminant || !inverse.Invert())
        return Matrix3x3f::Identity();
    return inverse;
}

Matrix4x4f WithTranslation(const Matrix3x3f& m, const Vector3f& translation)
{
    Matrix4x4f out(m);
    out.Get(0, 3) = translation.x;
    out.Get(1, 3) = translation.y;
    out.Get(2, 3) = translation.z;
    return out;
}

// Indices from the root down to chainEnd.
template<class Visit>
void WalkDown(const TransformTree& tree, uint32_t chainEnd, Visit visit)
{
    int32_t chain[64];
    int32_t depth = 0;
    for (int32_t j = static_cast<int32_t>(chainEnd); j >= 0; j = tree.parents[j])
    {
        // With 70 levels the lowest 64 fill the buffer and j stands at the 65th. The recursive
        // call visits the upper 6 before the loop below visits the 64, so the order stays root
        // first.
        if (depth == 64)
        {
            // Deeper than the local buffer: finish the upper part first, recursively.
            WalkDown(tree, static_cast<uint32_t>(j), visit);
            break;
        }
        chain[depth++] = j;
    }
    while (depth > 0)
        visit(static_cast<uint32_t>(chain[--depth]));
}
}

namespace TransformMath
{
Vector3f WorldPosition(const TransformTree& tree, uint32_t index)
{
    // The entry's own rotation and scale do not move its origin, so the walk begins with the
    // parent. A local x of 1 under a parent at x = 10 with scale 2 and no rotation ends at 12.
    Vector3f v = tree.locals[index].position;
    for (int32_t j = tree.parents[index]; j >= 0; j = tree.parents[j])
    {
        const TransformLocalRecord& local = tree.locals[j];
        v = local.position + Rotate(local.rotation, Scale(local.scale, v));
    }
    return v;
}

Quaternionf MirrorRotation(const Quaternionf& q, const Vector3f& scale)
{
    // A component changes sign when exactly one of the two other axes is mirrored: the scale (-1,
    // 1, 1) keeps x and negates y and z. Three negative axes leave the rotation as it was.
    const Vector3f s = SignOf(scale);
    return Quaternionf(q.x * s.y * s.z, q.y * s.x * s.z, q.z * s.x * s.y, q.w);
}

Quaternionf WorldRotation(const TransformTree& tree, uint32_t index)
{
    Quaternionf q = tree.locals[index].rotation;
    // The rotation so far passes through the parent's mirroring before the parent's own rotation
    // is applied, and the entry's own scale has no part in it.
    for (int32_t j = tree.parents[index]; j >= 0; j = tree.parents[j])
        q = tree.locals[j].rotation * MirrorRotation(q, tree.locals[j].scale);
    return q;
}

void LocalToWorld(const TransformTree& tree, uint32_t index, Matrix4x4f& out)
{
    const TransformLocalRecord& own = tree.locals[index];
    out.SetTRS(own.position, own.rotation, own.scale);
    for (int32_t j = tree.parents[index]; j >= 0; j = tree.parents[j])
    {
        const TransformLocalRecord& local = tree.locals[j];
        Matrix4x4f parent;
        parent.SetTRS(local.position, local.rotation, local.scale);
        Matrix4x4f product;
        // The parent goes on the left because the walk climbs. The product needs its own matrix,
        // since out is still being read as an operand.
        MultiplyMatrices3x4(parent, out, product);
        out = product;
    }
}

Matrix4x4f LocalToWorld(const TransformTree& tree, uint32_t index)
{
    Matrix4x4f out;
    LocalToWorld(tree, index, out);
    return out;
}

Matrix3x3f WorldRotationAndScale(const TransformTree& tree, uint32_t index)
{
    Matrix3x3f m = RotationAndScale(tree.locals[index].rotation, tree.locals[index].scale);
    // Rotations between unequal scales can add shear, so the result is kept as a full matrix and
    // not as a rotation with three factors.
    for (int32_t j = tree.parents[index]; j >= 0; j = tree.parents[j])
        m = Multiply(RotationAndScale(tree.locals[j].rotation, tree.locals[j].scale), m);
    return m;
}

Matrix3x3f WorldScale(const TransformTree& tree, uint32_t index)
{
    Matrix3x3f inverseRotation = RotationMatrix(WorldRotation(tree, index));
    // The transpose of a pure rotation matrix is its inverse.
    inverseRotation.Transpose();
    return Multiply(inverseRotation, WorldRotationAndScale(tree, index));
}

Vector3f WorldScaleLossy(const TransformTree& tree, uint32_t index)
{
    const Matrix3x3f m = WorldScale(tree, index);
    // Shear shows up off the diagonal and is dropped here.
    return Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
}

Matrix4x4f WorldToLocal(const TransformTree& tree, uint32_t index)
{
    const Matrix3x3f inverse = InverseOrIdentity(WorldRotationAndScale(tree, index));
    // Solving world = M * local + t for local gives inverse(M) * world - inverse(M) * t, hence the
    // negated translation. If M is singular the identity stands in, and only the world position is
    // taken off.
    return WithTranslation(inverse, -inverse.MultiplyVector3(WorldPosition(tree, index)));
}

Matrix4x4f LocalToWorldNoScale(const TransformTree& tree, uint32_t index)
{
    return WithTranslation(RotationMatrix(WorldRotation(tree, index)), WorldPosition(tree, index));
}

Matrix4x4f WorldToLocalNoScale(const TransformTree& tree, uint32_t index)
{
    Matrix3x3f inverse = RotationMatrix(WorldRotation(tree, index));
    inverse.Transpose();
    return WithTranslation(inverse, -inverse.MultiplyVector3(WorldPosition(tree, index)));
}

Vector3f TransformPoint(const TransformTree& tree, uint32_t index, const Vector3f& point)
{
    Vector3f v = point;
    // The walk begins at the entry itself, so its own rotation and scale count too; the point (0,
    // 0, 0) gives the same result as WorldPosition.
    for (int32_t j = static_cast<int32_t>(index); j >= 0; j = tree.parents[j])
    {
        const TransformLocalRecord& local = tree.locals[j];
        v = local.position + Rotate(local.rotation, Scale(local.scale, v));
    }
    return v;
}

// Directions are mirrored by negative scales but keep their length.
Vector3f TransformDirection(const TransformTree& tree, uint32_t index, const Vector3f& direction)
{
    Vector3f d = direction;
    // FlipOf counts a zero scale as +1, so a flattened axis does not shorten the direction.
    for (int32_t j = static_cast<int32_t>(index); j >= 0; j = tree.parents[j])
        d = Rotate(tree.locals[j].rotation, Scale(FlipOf(tree.locals[j].scale), d));
    return d;
}

Vector3f InverseTransformPoint(const TransformTree& tree, uint32_t chainEnd, const Vector3f& point)
{
    Vector3f v = point;
    WalkDown(tree, chainEnd, [&](uint32_t j) {
        const TransformLocalRecord& local = tree.locals[j];
        const Vector3f inverseScale(SafeReciprocal(local.scale.x), SafeReciprocal(local.scale.y), SafeReciprocal(local.scale.z));
        // Undoes a level in reverse order: position, rotation, then scale. For a position of 10, a
        // scale of 2 and no rotation, 12 becomes (12 - 10) * 0.5 = 1.
        v = Scale(Rotate(Conjugate(local.rotation), v - local.position), inverseScale);
    });
    return v;
}

Vector3f InverseTransformDirection(const TransformTree& tree, uint32_t index, const Vector3f& direction)
{
    Vector3f d = direction;
    WalkDown(tree, index, [&](uint32_t j) { d = Scale(FlipOf(tree.locals[j].scale), Rotate(Conjugate(tree.locals[j].rotation), d)); });
    return d;
}

Quaternionf WorldToLocalRotation(const TransformTree& tree, uint32_t chainEnd, const Quaternionf& rotation)
{
    Quaternionf q = rotation;
    // Reverses one step of WorldRotation: the parent's rotation is taken off first, and mirroring
    // a second time cancels the mirroring.
    WalkDown(tree, chainEnd, [&](uint32_t j) { q = MirrorRotation(Conjugate(tree.locals[j].rotation) * q, tree.locals[j].scale); });
    return q;
}

// The half-angle sine and cosine come from a polynomial in turns rather than library calls.
Quaternionf AxisAngleRotation(const Vector3f& axis, float angle)
{
    const float squared = SqrMagnitude(axis);
    // The axis need not have unit length. A negative angle reverses f, so t is the size of the
    // angle and f carries its sign.
    const Vector3f f = squared > 1e-30f ? axis * (angle / std::sqrt(squared)) : Vector3f();
    const float t = Magnitude(f);
    // Also keeps the division by t below from dividing by zero.
    if (t == 0.0f)
        return Quaternionf::Identity();
    auto turnCosine = [](float turns) {
        // Uses cos(2 pi turns) = sin(2 pi x), with x the signed distance to the quarter turn. At
        // turns = 0, x is 0.25 and the polynomial gives about 0.25 * 4 = 1; at turns = 0.25, x is
        // 0 and so is the result.
        const float x = 0.25f - std::fabs(turns - std::nearbyint(turns));
        const float x2 = x * x;
        return x * (6.2831855f - 41.283184f * x2 + 76.03546f * x2 * x2);
    };
    // Half the angle, as a fraction of a full turn. An angle of pi gives u = 0.25, so the cosine
    // is 0, and the sine, read a quarter turn earlier, is 1.
    const float u = t / (4.0f * 3.14159265358979f);
    const float cosine = turnCosine(u);
    const float sine = turnCosine(u - 0.25f);
    const Vector3f v = f * (sine / t);
    return Quaternionf(v.x, v.y, v.z, cosine);
}

bool SetWorldTRS(TransformTree& tree, uint32_t index, const Vector3f& position, const Quaternionf& rotation,
                 const Matrix3x3f& worldScale)
{
    const int32_t parent = tree.parents[index];
    TransformLocalRecord& local = tree.locals[index];

    const Vector3f newPosition = parent >= 0 ? InverseTransformPoint(tree, static_cast<uint32_t>(parent), position) : position;
    const Quaternionf newRotation =
        NormalizeRotation(parent >= 0 ? WorldToLocalRotation(tree, static_cast<uint32_t>(parent), rotation) : rotation);

    // The wanted world matrix is brought into the parent's space, then the new local rotation is
    // taken out, which leaves the scale on the diagonal. Under an unrotated parent of scale 2, a
    // world scale of 1 becomes a local 0.5.
    Matrix3x3f x = Multiply(RotationMatrix(rotation), worldScale);
    if (parent >= 0)
        x = Multiply(InverseOrIdentity(WorldRotationAndScale(tree, static_cast<uint32_t>(parent))), x);
    Matrix3x3f inverseLocalRotation = RotationMatrix(newRotation);
    inverseLocalRotation.Transpose();
    const Matrix3x3f l = Multiply(inverseLocalRotation, x);
    const Vector3f newScale(l.Get(0, 0), l.Get(1, 1), l.Get(2, 2));

    // Compared before the writes, as local refers to the stored record itself. Nothing is
    // announced here; that is left to the caller.
    const bool changed = !(newPosition == local.position) || !(newRotation == local.rotation) || newScale != local.scale;
    local.position = newPosition;
    local.rotation = newRotation;
    if (newScale != local.scale)
    {
        local.scale = newScale;
        // The scale kind follows from the stored scale, so it is computed after the new one is in
        // place.
        tree.ComputeScaleKind(index);
    }
    return changed;
}
}
