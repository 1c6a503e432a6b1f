#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectFieldFlags.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform/TransformWatcher.h"
#include "Runtime/Physics/PhysicMaterial.h"

namespace PhysicsKit
{
class Material;
class RigidActor;
class Shape;
struct Geometry;
}
class Rigidbody;
class Transform;

// The base of every collision shape of a game object. A collider owns at most one kit shape, which
// exists exactly while its game object is active and the collider enabled. The shape sits on the
// actor of the nearest active Rigidbody (the game object's own first, then its ancestors'), or
// else on a static actor of the collider's own. It follows its Transform as a watcher: a change it
// acts on is applied as soon as the change has been announced; the step's write-back and the
// interpolated poses are not heard.
class Collider : public Component, public TransformWatcher
{
public:
    // Added to the Transform's change flags when a collider reports a change of its own.
    static constexpr uint32_t kTransformChangedByCollider = 0x80000000u;

    QUORL_DECLARE_OBJECT_CLASS(Collider, Component, 56)
    QUORL_DECLARE_TRANSFER()

public:
    explicit Collider(MemoryLabel label);
    ~Collider() override;

    // Registers the message handlers every collider class shares.
    static void InitializeClass();

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void OnEventMaskChanged(uint32_t combinedMask) override;
    void Deactivate(int mode) override;
    void ApplyEventInterestMask(uint32_t combinedMask);

    virtual void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled; }
    virtual bool SupportsMaterial() const { return true; }
    virtual bool SupportsTrigger() const { return true; }
    virtual void SetIsTrigger(bool trigger);
    bool GetIsTrigger() const { return m_IsTrigger; }
    Rigidbody* GetAttachedRigidbody() const;
    // World bounds as (centre, extents).
    virtual void GetBounds(Vector3f& centre, Vector3f& extents) const;
    virtual void Create(const Rigidbody* ignore) = 0;
    virtual void ScaleChanged() = 0;
    virtual void Cleanup();
    void Recreate();
    void CreateIfNeeded();
    virtual Matrix4x4f GetShapeWorldMatrix() const;
    virtual void TransformChanged(int flags);
    void UpdateStaticActorPose();

    PhysicsKit::Shape* GetShape() const { return m_Shape; }
    void SetMaterial(InstanceID material);
    InstanceID GetMaterialInstanceID() const { return m_Material.GetInstanceID(); }
    const dynamic_array<Collider*>& GetIgnoredColliders() const { return m_IgnoredColliders; }

    Rigidbody* FindAttachedRigidbody(const Rigidbody* ignore) const;
    void SetSuppressContacts(bool suppress);
    void UpdateRigidbodyMass();

protected:
    void CreateShapeOnActor(const PhysicsKit::Geometry& geometry, const Rigidbody* ignore);
    bool ComputeShapePoseInBody(const Transform& bodyTransform, Matrix4x4f& out) const;
    static void SetShapeLocalPose(PhysicsKit::Shape& shape, PhysicsKit::RigidActor& actor, const Matrix4x4f& matrix);
    Transform& GetTransform() const;
    // What a primitive collider does after the base part of a Transform change: new geometry on a
    // scale change, then the static actor's pose or the shape's pose in its body, and the body's mass.
    void FollowTransformChange(int flags);
    // Whether a change reaches a collider that has no shape (a mesh collider builds one then).
    virtual bool FollowsTransformWithoutShape() const { return false; }
    // The changes the collider acts on follow its shape and where the shape sits.
    void UpdateTransformFilter();

private:
    void ApplyTransformChange(uint32_t bits) override;
    uint32_t ChangesActedOn() const;
    void SetupShape(const PhysicsKit::Geometry& geometry, PhysicsKit::RigidActor& actor, int collisionMode, bool suppress);
    void ApplyShapeFlags();
    void LayersChanged();
    void ReportCreationFailure();

    PPtr<PhysicMaterial> m_Material;
    PhysicsKit::Shape* m_Shape = nullptr;
    bool m_IsTrigger = false;
    bool m_Enabled = true;
    dynamic_array<Collider*> m_IgnoredColliders;
    float m_ContactOffset;
};

template<class TransferVisitor>
void Collider::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    if (SupportsMaterial())
        transfer.Transfer(m_Material, "m_Material", kTransferSimpleField);
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
        return;
    if (SupportsTrigger())
        transfer.Transfer(m_IsTrigger, "m_IsTrigger", kTransferSimpleField);
    transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
    transfer.Align();
}

// The kit's default material: the SDK's first.
PhysicsKit::Material* ResolvePhysicsMaterial(InstanceID material);
