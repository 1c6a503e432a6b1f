#pragma once
#include "Runtime/Physics/Collider.h"

// A capsule along the local X, Y or Z axis, of a radius and a full height including both caps.
class CapsuleCollider : public Collider
{
    QUORL_DECLARE_OBJECT_CLASS(CapsuleCollider, Collider, 136)
    QUORL_DECLARE_TRANSFER()

public:
    explicit CapsuleCollider(MemoryLabel label);

    void OnPostLoad(int mode) override;
    void ResetToDefaults() override;
    void Reset();
    void GetBounds(Vector3f& centre, Vector3f& extents) const override;
    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    Matrix4x4f GetShapeWorldMatrix() const override;
    void TransformChanged(int flags) override;

    void SetRadius(float radius);
    float GetRadius() const { return m_Radius; }
    void SetHeight(float height);
    float GetHeight() const { return m_Height; }
    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    int32_t GetDirection() const { return m_Direction; }
    // 0 = X, 1 = Y, 2 = Z; an existing shape is built anew along the axis.
    void SetDirection(int32_t direction);

    struct Dimensions
    {
        float radius;
        float length; // of the cylinder between the caps
    };
    Dimensions ComputeCapsuleDimensions() const;
    // The kit's capsule lies along X; this turns it onto the collider's axis.
    Quaternionf GetCapsuleDirectionRotation() const;

private:
    float m_Radius;
    float m_Height;
    int32_t m_Direction;
    Vector3f m_Center;
};
