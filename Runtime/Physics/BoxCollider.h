#pragma once
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/DeferredPhysicsWarning.h"

// A box of a size and centre in the Transform's local space, scaled by its lossy world scale.
class BoxCollider : public Collider
{
    QUORL_DECLARE_OBJECT_CLASS(BoxCollider, Collider, 65)
    QUORL_DECLARE_TRANSFER()

public:
    static constexpr int16_t kTransferVersion = 2;
    static const char* const kNegativeScaleWarning;
    static const char* const kStaticBatchingWarning;

    explicit BoxCollider(MemoryLabel label);
    ~BoxCollider() override;

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void ResetToDefaults() override;
    void Reset();
    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    void Cleanup() override;
    Matrix4x4f GetShapeWorldMatrix() const override;
    void TransformChanged(int flags) override;

    void SetSize(const Vector3f& size);
    const Vector3f& GetSize() const { return m_Size; }
    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    // Half extents of the kit box: positive, at least 2^-23; queues the negative-scale warning.
    Vector3f ComputeBoxHalfExtents();

private:
    void UnqueueWarnings();

    Vector3f m_Center;
    Vector3f m_Size;
    DeferredPhysicsWarning m_NegativeScaleWarning;
    DeferredPhysicsWarning m_StaticBatchingWarning;
};
