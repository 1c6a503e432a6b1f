/*
 * Connects the reflection-probe component to the probe manager and to serialization. The component
 * owns one probe record: transferring fills its settings, and adding it to the manager completes
 * it with the name, instance ID and transform. The manager tells probes apart by the address of
 * this record, so the record has to leave the manager before the component is deleted.
 */
#include "Runtime/Camera/Probes/ReflectionProbe.h"

#include "Runtime/Camera/Cameras/CameraStoredTypes.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(ReflectionProbe)

void ReflectionProbe::AddToManager()
{
    ReflectionProbes* manager = ReflectionProbes::Get();
    if (manager == nullptr)
        return;
    // Taken afresh whenever the probe is added, before the manager sees the record. Without a game
    // object the transform is null.
    m_Record.name = GetName();
    m_Record.instanceID = GetInstanceID();
    const GameObject* owner = GetGameObjectPtr();
    m_Record.transform = owner != nullptr ? static_cast<const Transform*>(owner->FindTransformComponent()) : nullptr;
    manager->AddProbe(m_Record);
}

void ReflectionProbe::RemoveFromManager()
{
    if (ReflectionProbes* manager = ReflectionProbes::Get())
        manager->RemoveProbe(m_Record);
}

void ReflectionProbe::CleanupBeforeDelete()
{
    // Comes first, so that the manager no longer lists the probe when its texture is destroyed.
    RemoveFromManager();
    if (m_Record.realtimeTexture != nullptr)
        Object::DestroyAndFree(m_Record.realtimeTexture);
    m_Record.realtimeTexture = nullptr;
    m_Record.transform = nullptr;
    Super::CleanupBeforeDelete();
}

template<class TransferVisitor>
void ReflectionProbe::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    ReflectionProbeRecord& probe = m_Record;
    // The record keeps plain instance IDs, while the transfer works on object references. These
    // temporaries carry the IDs in, and the assignments at the end store whatever the transfer put
    // into them.
    PPtr<Texture> custom(probe.customTexture);
    PPtr<Texture> baked(probe.bakedTexture);
    // A visitor interested only in references skips the plain settings and sees just the two
    // textures.
    if constexpr (!kTransferVisitsReferencesOnly<TransferVisitor>)
    {
        transfer.Transfer(probe.type, "m_Type");
        transfer.Transfer(probe.mode, "m_Mode");
        transfer.Transfer(probe.refreshMode, "m_RefreshMode");
        transfer.Transfer(probe.timeSlicingMode, "m_TimeSlicingMode");
        transfer.Transfer(probe.resolution, "m_Resolution");
        transfer.Transfer(probe.nearClip, "m_NearClip");
        transfer.Transfer(probe.farClip, "m_FarClip");
        transfer.Transfer(probe.shadowDistance, "m_ShadowDistance");
        transfer.Transfer(probe.clearFlags, "m_ClearFlags");
        StoredColorRGBAf background{probe.backgroundColor};
        transfer.Transfer(background, "m_BackGroundColor");
        StoredBitField cullingMask{probe.cullingMask};
        transfer.Transfer(cullingMask, "m_CullingMask");
        transfer.Transfer(probe.intensity, "m_IntensityMultiplier");
        transfer.Transfer(probe.boxSize, "m_BoxSize");
        transfer.Transfer(probe.boxOffset, "m_BoxOffset");
        transfer.Transfer(probe.hdr, "m_HDR");
        transfer.Transfer(probe.boxProjection, "m_BoxProjection");
        transfer.Transfer(probe.occlusionCulling, "m_UseOcclusionCulling");
        // The alignment belongs to the stored layout, as does the order of the fields around it.
        transfer.Align();
        transfer.Transfer(probe.importance, "m_Importance");
    }
    transfer.Transfer(custom, "m_CustomBakedTexture");
    transfer.Transfer(baked, "m_BakedTexture");
    probe.customTexture = custom.GetInstanceID();
    probe.bakedTexture = baked.GetInstanceID();
}

QUORL_IMPLEMENT_TRANSFER(ReflectionProbe)
