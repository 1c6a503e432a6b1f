/*
 * Implements the light component around a reference-counted data record that other holders may be
 * reading. Changes follow copy-on-write: the record is made unique, modified, and then its derived
 * values, halo and flare are refreshed. Joining the manager copies the transform into the record
 * first, and leaving it gives up the halo and flare handles. Serialization reads into the same
 * record and upgrades values stored by older versions.
 */
#include "Runtime/Camera/Lights/Light.h"

#include <algorithm>

#include "Runtime/Camera/Cameras/CameraStoredTypes.h"
#include "Runtime/Camera/Effects/FlareManager.h"
#include "Runtime/Camera/Effects/HaloManager.h"
#include "Runtime/Camera/Lights/LightColors.h"
#include "Runtime/Camera/Lights/LightManager.h"
#include "Runtime/Camera/Lights/LightPropertyBinding.h"
#include "Runtime/Camera/Lights/SceneLightingValues.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Light)

namespace
{
constexpr float kMaxIntensity = 8.0f;
}

Light::Light(MemoryLabel label) : Behaviour(label), m_ListNode(this), m_Data(SharedLightData::Create(kMemVertexData))
{
}

Light::~Light()
{
    ReleaseSharedData();
}

void Light::InitializeClass()
{
    // The handler is a captureless lambda that casts the receiver, so it must stay registered
    // under this class's ID.
    if (MessageDispatchTable* table = GetMessageDispatchTable())
        table->RegisterHandler(kClassID, kOnTransformChanged,
                               [](Object* receiver, int, MessageData*) { static_cast<Light*>(receiver)->OnTransformChanged(); }, 0);
    // Data saved under the old name m_IndirectIntensity is read into m_BounceIntensity.
    GetRenamedFieldRegistry().RegisterRenamedField("Light", "m_IndirectIntensity", "m_BounceIntensity");
    LightPropertyBinding::Register();
}

void Light::CleanupClass()
{
    LightPropertyBinding::Unregister();
}

void Light::ReleaseSharedData()
{
    if (m_Data != nullptr)
        m_Data->Release();
    // Clearing the pointer makes a repeated call harmless; every other method expects it to be
    // set.
    m_Data = nullptr;
}

void Light::CleanupBeforeDelete()
{
    RemoveFromManager();
    Super::CleanupBeforeDelete();
}

SharedLightData* Light::AcquireSharedData() const
{
    // The caller owns this extra reference and must release it; while it is held, the next write
    // here goes to a clone.
    m_Data->Retain();
    return m_Data;
}

void Light::MakeDataUnique()
{
    // A count of 1 means the light is the sole holder and may write in place; otherwise the others
    // keep the old record unchanged.
    if (m_Data->GetRefCount() == 1)
        return;
    SharedLightData* copy = m_Data->Clone(GetMemoryLabel());
    m_Data->Release();
    m_Data = copy;
}

SharedLightData& Light::GetWritableData()
{
    MakeDataUnique();
    return *m_Data;
}

void Light::RefreshDerived()
{
    // Needed because ComputeDerived writes into the record, and it comes before the halo update,
    // which reads that record.
    MakeDataUnique();
    m_Data->ComputeDerived();
    UpdateHalo();
    UpdateFlare();
}

void Light::SetColor(const ColorRGBAf& color)
{
    GetWritableData().color = color;
    RefreshDerived();
}

void Light::SetIntensity(float intensity)
{
    // Limits the value to 0 through 8: -1 becomes 0 and 12 becomes 8.
    GetWritableData().intensity = intensity < 0.0f ? 0.0f : std::min(intensity, kMaxIntensity);
    RefreshDerived();
}

void Light::ResetToDefaults()
{
    Super::ResetToDefaults();
    GetWritableData().ResetToDefaults();
    m_BounceIntensity = 1.0f;
}

void Light::CheckConsistency()
{
    Super::CheckConsistency();
    GetWritableData().Validate();
}

void Light::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    MakeDataUnique();
    m_Data->ownerID = GetInstanceID();
    // The matrices are refreshed before the derived values, and just for an enabled light in an
    // active hierarchy when bit 0 of mode is clear.
    if ((mode & 1) == 0 && GetEnabled() && IsActiveInHierarchy())
        SetTransformMatricesFromTransform();
    RefreshDerived();
}

void Light::SetTransformMatricesFromTransform()
{
    const GameObject* owner = GetGameObjectPtr();
    const Component* transform = owner != nullptr ? owner->FindTransformComponent() : nullptr;
    // Without an owner or transform the record keeps its previous matrices.
    if (transform == nullptr)
        return;
    const Transform& t = *static_cast<const Transform*>(transform);
    GetWritableData().SetTransformMatrices(t.GetLocalToWorldMatrixNoScale(), t.GetWorldToLocalMatrixNoScale());
}

void Light::AddToManager()
{
    MakeDataUnique();
    // Must precede registration and the halo update, so that both work with the current position.
    SetTransformMatricesFromTransform();
    if (LightManager* manager = LightManager::Get())
        manager->AddLight(*this);
    UpdateHalo();
    UpdateFlare();
}

void Light::RemoveFromManager()
{
    // The list check lets this run again, as CleanupBeforeDelete may do after the light has
    // already left the manager.
    if (LightManager* manager = LightManager::Get(); manager != nullptr && m_ListNode.IsInList())
        manager->RemoveLight(*this);
    if (m_HaloHandle != 0)
    {
        if (HaloManager* halos = HaloManager::Get())
            halos->DeleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
    UpdateFlare();
}

void Light::OnTransformChanged()
{
    // A light outside the manager can ignore moves because AddToManager reads the transform
    // afresh.
    if (!m_ListNode.IsInList())
        return;
    MakeDataUnique();
    SetTransformMatricesFromTransform();
    RefreshDerived();
}

void Light::UpdateHalo()
{
    HaloManager* halos = HaloManager::Get();
    const GameObject* owner = GetGameObjectPtr();
    if (halos == nullptr)
        return;
    // Any failed condition removes an existing halo, so this one method serves both showing and
    // hiding.
    if (!m_Data->drawHalo || owner == nullptr || !owner->IsActiveInHierarchy() || !GetEnabled())
    {
        if (m_HaloHandle != 0)
            halos->DeleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
        return;
    }
    if (m_HaloHandle == 0)
        m_HaloHandle = halos->AddHalo();
    // Handle 0 stands for no halo, so a failed AddHalo ends here and is tried again on the next
    // update.
    if (m_HaloHandle == 0)
        return;
    const float strength = GetSceneLightingValues().haloStrength;
    const SharedLightData& data = *m_Data;
    // Strength is gamma-converted for the colour but used linearly for the size below: strength
    // 0.5 with intensity 2 scales the colour by about 1.47, while a range of 10 gives size 5.
    const float scale = data.intensity * LinearToGammaSpace(strength);
    const ColorRGBAf color(data.color.r * scale, data.color.g * scale, data.color.b * scale, data.color.a * scale);
    const float extent = data.type == kLightArea ? std::max(data.areaSize.x, data.areaSize.y) : data.range;
    halos->UpdateHalo(m_HaloHandle, data.GetWorldPosition(), ToColorRGBA32(color), 1 << owner->GetLayer(), strength * extent);
}

void Light::UpdateFlare()
{
    // Here -1 marks an empty handle, unlike the halo's 0; it is restored even when no manager
    // exists, so a handle is not deleted twice.
    if (m_FlareHandle == -1)
        return;
    if (FlareManager* flares = FlareManager::GetIfExists())
        flares->DeleteFlare(m_FlareHandle);
    m_FlareHandle = -1;
}

template<class TransferVisitor>
void Light::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
    {
        // The visitor works on a local copy, and the shared record is cloned only if the reference
        // really changed.
        PPtr<Texture> cookie = m_Data->cookie;
        transfer.Transfer(cookie, "m_Cookie");
        if (!(cookie == m_Data->cookie))
            GetWritableData().cookie = cookie;
        transfer.Transfer(m_Flare, "m_Flare");
        return;
    }
    // Reading overwrites fields in place, so the record must be unshared before the reference
    // below is taken; a clone made later would leave that reference on the old record.
    if constexpr (kTransferReads<TransferVisitor>)
        MakeDataUnique();
    SharedLightData& data = *m_Data;
    transfer.SetVersion(kStoredVersion);
    transfer.Transfer(data.type, "m_Type", 0x800);
    StoredColorRGBAf color{data.color};
    transfer.Transfer(color, "m_Color", 0x800);
    transfer.Transfer(data.intensity, "m_Intensity");
    transfer.Transfer(data.range, "m_Range", 0x800);
    transfer.Transfer(data.spotAngle, "m_SpotAngle", 0x800);
    // Relies on the spot angle having been read just above: an angle of 30 gives a cookie size of
    // 60.
    if (transfer.IsVersionAtMost(2))
        data.cookieSize = 2.0f * data.spotAngle;
    else
        transfer.Transfer(data.cookieSize, "m_CookieSize");
    transfer.Transfer(data.shadows, "m_Shadows");
    transfer.Transfer(data.cookie, "m_Cookie");
    transfer.Transfer(data.drawHalo, "m_DrawHalo", 0x800);
    transfer.Align();
    // Versions up to 6 stored a flag in place of the index: true becomes -1 and false becomes -2.
    if (transfer.IsVersionAtMost(6))
    {
        bool actuallyLightmapped = data.bakedIndex >= 0;
        transfer.Transfer(actuallyLightmapped, "m_ActuallyLightmapped");
        data.bakedIndex = actuallyLightmapped ? -1 : -2;
    }
    else
        transfer.Transfer(data.bakedIndex, "m_BakedIndex", 0x800001);
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(data.renderMode, "m_RenderMode");
    StoredBitField cullingMask{data.cullingMask};
    transfer.Transfer(cullingMask, "m_CullingMask");
    transfer.Transfer(data.lightmapping, "m_Lightmapping");
    transfer.Transfer(data.areaSize, "m_AreaSize", 0x200000);
    transfer.Transfer(m_BounceIntensity, "m_BounceIntensity");
    if (transfer.IsVersionAtMost(5))
    {
        // Older data stored half the intensity, in gamma space.
        data.intensity *= 2.0f;
        // Doubling has to come first because the conversion is not linear: a stored 0.25 becomes
        // 0.5, then about 0.735 in linear colour space.
        if (IsLinearColorSpace())
            data.intensity = LinearToGammaSpace(data.intensity);
    }
}

QUORL_IMPLEMENT_TRANSFER(Light)
