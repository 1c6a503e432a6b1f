/*
 * Keeps a capsule shape in step with a stored radius, height, axis and centre.
 * ComputeCapsuleDimensions turns the first three and the world scale into the kit's dimensions,
 * and creation, rescaling, the size setters and the bounds all use it. The axis enters the pose as
 * an extra turn in GetShapeWorldMatrix. Changing the axis rebuilds the shape, while the other
 * setters edit the live one.
 */
#include "Runtime/Physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/Geometry.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Objects/GameObject.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Objects/ObjectFieldFlags.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformFieldTypes.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(CapsuleCollider)

namespace
{
constexpr TransferMetaFlags kCapsuleVectorNodeFlag = 0x200000;
constexpr float kMinimumDimension = 1e-5f;
// Sine and cosine of 45 degrees, the half angle a quaternion needs for a quarter turn.
constexpr float kHalfSqrt2 = 0.70710677f;
}

CapsuleCollider::CapsuleCollider(MemoryLabel label) : Collider(label), m_Radius(0.5f), m_Height(1.0f), m_Direction(1) {}

template<class TransferVisitor>
void CapsuleCollider::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Radius, "m_Radius", kTransferSimpleField);
    transfer.Transfer(m_Height, "m_Height", kTransferSimpleField);
    transfer.Transfer(m_Direction, "m_Direction");
    StoredVector3 center{m_Center};
    transfer.Transfer(center, "m_Center", kCapsuleVectorNodeFlag);
    if constexpr (kTransferReads<TransferVisitor>)
        m_Center = center.value;
}

QUORL_IMPLEMENT_TRANSFER(CapsuleCollider)

void CapsuleCollider::OnPostLoad(int mode)
{
    // A live shape does not notice fields written by loading, so the setters run again with the
    // stored values. By then the loaded direction is already in m_Direction, so the dimensions and
    // the pose computed here follow it.
    if (GetShape() != nullptr)
    {
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        TransformChanged(static_cast<int>(kTransformChangedByCollider));
    }
    Super::OnPostLoad(mode);
}

void CapsuleCollider::ResetToDefaults()
{
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = 1;
    m_Center = Vector3f();
}

// A collider added to a drawn object fits the renderer's box, standing along Y.
void CapsuleCollider::Reset()
{
    const GameObject* gameObject = GetGameObjectPtr();
    AABB bounds;
    if (gameObject != nullptr && GetGameObjectRendererLocalBounds(*gameObject, bounds))
    {
        // The wider of the two horizontal half sizes becomes the radius: extents (0.5, 1, 0.3)
        // give radius 0.5 and height 2.
        SetRadius(std::max(bounds.m_Extent.x, bounds.m_Extent.z));
        SetHeight(bounds.m_Extent.y * 2.0f);
        SetCenter(bounds.m_Center);
    }
    else
    {
        SetRadius(0.5f);
        SetHeight(1.0f);
        SetCenter(Vector3f());
    }
    m_Direction = 1;
    TransformChanged(static_cast<int>(kTransformChangedByCollider));
}

CapsuleCollider::Dimensions CapsuleCollider::ComputeCapsuleDimensions() const
{
    const Vector3f scale = GetTransform().GetWorldScaleLossy();
    // m_Direction is stored unchecked, so it is clamped before it indexes the scale.
    const int d = std::clamp(m_Direction, 0, 2);
    const float a = std::fabs(scale[(d + 1) % 3]);
    const float b = std::fabs(scale[(d + 2) % 3]);
    // The larger scale across the axis widens the capsule, as its section must stay round. With
    // direction 1, radius 0.5, height 2 and scale (1, 3, 2), the radius is 0.5 x 2 = 1 and the
    // length 2 x 3 - 2 x 1 = 4.
    const float radius = m_Radius * std::max(a, b);
    float length = std::max(std::fabs(m_Height * scale[d]), kMinimumDimension) - 2.0f * radius;
    // A height of two radii or less leaves no cylinder: height 1 with radius 0.5 gives 0, raised
    // to the minimum, so the shape is nearly a sphere.
    length = std::max(length, kMinimumDimension);
    return {std::max(radius, kMinimumDimension), length};
}

Quaternionf CapsuleCollider::GetCapsuleDirectionRotation() const
{
    switch (m_Direction)
    {
    // A quarter turn about Z takes X onto the Y axis, and the next case, about Y, takes it onto Z.
    // Which way it points does not matter, as both ends of a capsule are alike.
    case 1: return Quaternionf(0.0f, 0.0f, -kHalfSqrt2, kHalfSqrt2);
    case 2: return Quaternionf(0.0f, kHalfSqrt2, 0.0f, kHalfSqrt2);
    default: return Quaternionf::Identity();
    }
}

void CapsuleCollider::Create(const Rigidbody* ignore)
{
    // The old shape is released first, since creation overwrites the pointer to it.
    if (GetShape() != nullptr)
        Cleanup();
    const Dimensions dimensions = ComputeCapsuleDimensions();
    CreateShapeOnActor(PhysicsKit::Geometry::Capsule(dimensions.radius, dimensions.length * 0.5f), ignore);
}

void CapsuleCollider::ScaleChanged()
{
    // Needs an existing shape. Radius and half height are edited in a copy and set together, so
    // the shape never has one new and one old value.
    PhysicsKit::Geometry geometry = GetShape()->getGeometry();
    const Dimensions dimensions = ComputeCapsuleDimensions();
    geometry.radius = dimensions.radius;
    geometry.halfHeight = dimensions.length * 0.5f;
    GetShape()->setGeometry(geometry);
}

Matrix4x4f CapsuleCollider::GetShapeWorldMatrix() const
{
    Matrix4x4f matrix;
    // The axis turn stands on the right, so it acts in the capsule's own frame before the world
    // rotation.
    matrix.SetTranslateRotate(GetTransform().TransformPoint(m_Center), GetTransform().GetWorldRotation() * GetCapsuleDirectionRotation());
    return matrix;
}

void CapsuleCollider::TransformChanged(int flags)
{
    Collider::TransformChanged(flags);
    FollowTransformChange(flags);
}

// As the box's setters: an existing shape is brought up to the stored value even when unchanged.
void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (GetShape() == nullptr)
        return;
    PhysicsKit::Geometry geometry = GetShape()->getGeometry();
    geometry.radius = ComputeCapsuleDimensions().radius;
    GetShape()->setGeometry(geometry);
    UpdateRigidbodyMass();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    if (GetShape() == nullptr)
        return;
    PhysicsKit::Geometry geometry = GetShape()->getGeometry();
    // The kit takes half the cylinder, not half the full height: height 2 with radius 0.5 at scale
    // 1 gives length 1 and half height 0.5.
    geometry.halfHeight = ComputeCapsuleDimensions().length * 0.5f;
    GetShape()->setGeometry(geometry);
    UpdateRigidbodyMass();
}

void CapsuleCollider::SetDirection(int32_t direction)
{
    m_Direction = direction;
    // Does nothing without a shape; the stored direction is then used at the next creation.
    Recreate();
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (GetShape() != nullptr)
        TransformChanged(static_cast<int>(kTransformChangedByCollider | 3u));
}

void CapsuleCollider::GetBounds(Vector3f& centre, Vector3f& extents) const
{
    // The base answers with the Transform's position and zero extents.
    if (GetShape() == nullptr)
    {
        Collider::GetBounds(centre, extents);
        return;
    }
    centre = GetTransform().TransformPoint(m_Center);
    const Dimensions dimensions = ComputeCapsuleDimensions();
    Vector3f axis;
    axis[std::clamp(m_Direction, 0, 2)] = dimensions.length * 0.5f;
    const Vector3f w = GetTransform().TransformDirection(axis);
    const float r = dimensions.radius;
    // A capsule is a segment thickened by its radius, so each extent is the segment's reach on
    // that axis plus the radius. An unrotated Y capsule of length 2 and radius 0.5 has extents
    // (0.5, 1.5, 0.5).
    extents = Vector3f(std::fabs(w.x) + r, std::fabs(w.y) + r, std::fabs(w.z) + r);
}
