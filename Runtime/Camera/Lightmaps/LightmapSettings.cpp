/*
 * Keeps a scene's lightmap settings and derives from them a reference-counted record with the
 * texture IDs, lightmaps mode and realtime GI textures that others may hold while the settings
 * change. Writers first make sure the record exists and then that nobody else holds it, so a
 * holder from AcquireSharedData keeps the values it took. A transfer that reads does the same
 * before it fills the fields, then upgrades old data; OnPostLoad derives the texture IDs. The ID
 * table mirrors the lightmap list entry by entry, so a change to the list must be followed by
 * UpdateLightmapTextureIDs.
 */
#include "Runtime/Camera/Lightmaps/LightmapSettings.h"

#include "Runtime/Objects/PPtr.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture/HDRDecode.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(LightmapSettings)

LightmapSettings::LightmapSettings(MemoryLabel label)
    : LevelGameManager(label), m_SharedData(SharedLightmapSettingsData::Create(label))
{
}

LightmapSettings::~LightmapSettings()
{
    ReleaseSharedData();
}

void LightmapSettings::ReleaseSharedData()
{
    if (m_SharedData != nullptr)
        m_SharedData->Release();
    // With the pointer cleared, a second call does nothing and GetSharedData would create a new
    // record.
    m_SharedData = nullptr;
}

LightmapSettings* LightmapSettings::Get()
{
    return static_cast<LightmapSettings*>(GetManagerTable().Get(kManagerTableSlot));
}

void LightmapSettings::OnPostLoad(int)
{
    UpdateLightmapTextureIDs();
}

void LightmapSettings::ResetToDefaults()
{
    m_RuntimeCPUUsage = 25;
    m_GISettings.SetDefaults();
}

Vector4f LightmapSettings::GetLightmapDecodeValues() const
{
    const Texture2D* first = m_Lightmaps.empty() ? nullptr : m_Lightmaps.front().m_Lightmap.Get();
    // An empty list and a first entry without a texture both fall back to format 0 without the
    // linear variant.
    if (first == nullptr)
        return ComputeHDRDecodeValues(0, false);
    const bool linear = GetActiveColorSpace() == 1 && first->GetColorSpace() != 0;
    return ComputeHDRDecodeValues(first->GetLightmapFormat(), linear);
}

Vector4f LightmapSettings::GetDynamicLightmapDecodeValues()
{
    return Vector4f(5.0f, GetActiveColorSpace() == 0 ? 1.0f / 2.2f : 1.0f, 0.0f, 0.0f);
}

SharedLightmapSettingsData* LightmapSettings::AcquireSharedData()
{
    SharedLightmapSettingsData& data = GetSharedData();
    data.Retain();
    return &data;
}

// The reference goes stale once UnshareData swaps the record, so it has to be fetched after that
// call, as TransferFields does.
SharedLightmapSettingsData& LightmapSettings::GetSharedData()
{
    if (m_SharedData == nullptr)
        m_SharedData = SharedLightmapSettingsData::Create(GetMemoryLabel());
    return *m_SharedData;
}

void LightmapSettings::UnshareData()
{
    if (m_SharedData == nullptr || m_SharedData->GetRefCount() == 1)
        return;
    // The clone carries over the fields the caller is not about to write, and is made before our
    // reference to the source is given up.
    SharedLightmapSettingsData* copy = m_SharedData->Clone();
    m_SharedData->Release();
    m_SharedData = copy;
}

GpuTextureId LightmapSettings::GetTextureIDOrBlack(const Texture* texture)
{
    // A missing texture still yields an ID, so the table keeps one entry per lightmap and indices
    // stay aligned.
    return texture != nullptr ? texture->GetTextureID() : BuiltinTextures::GetBlackTextureID();
}

void LightmapSettings::UpdateLightmapTextureIDs()
{
    // UnshareData leaves a null pointer as it is, so the record must be created first for the
    // access below to be valid.
    GetSharedData();
    UnshareData();
    std::vector<LightmapTextures>& table = m_SharedData->m_LightmapTextureIDs;
    table.clear();
    table.reserve(m_Lightmaps.size());
    for (const LightmapData& lightmap : m_Lightmaps)
    {
        LightmapTextures entry;
        entry.lightmap = GetTextureIDOrBlack(lightmap.m_Lightmap.Get());
        entry.directional = GetTextureIDOrBlack(lightmap.m_IndirectLightmap.Get());
        table.push_back(entry);
    }
}

// The textures must not point into this object's own record, which UnshareData may release before
// they are read. A null pointer clears the list, whatever the count.
void LightmapSettings::SetRealtimeGITextures(const DynamicLightmapTextures* textures, size_t count)
{
    GetSharedData();
    UnshareData();
    if (textures == nullptr)
        count = 0;
    m_SharedData->m_RealtimeGITextureIDs.assign(textures, textures + count);
}

void LightmapSettings::SetLightmapsMode(int32_t mode)
{
    GetSharedData();
    UnshareData();
    m_SharedData->m_LightmapsMode = mode;
}

void LightmapSettings::SetLightmaps(std::vector<LightmapData> lightmaps)
{
    // The scene ranges are left as they were; RemoveLightmaps clamps them to the new list.
    m_Lightmaps = std::move(lightmaps);
    UpdateLightmapTextureIDs();
}

template<class TransferVisitor>
void LightmapSettings::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    if constexpr (kTransferReads<TransferVisitor> || kTransferVisitsReferencesOnly<TransferVisitor>)
    {
        // Reading and reference-only visitors may change the fields in place, so the record must
        // not be shared with a holder while they run.
        GetSharedData();
        UnshareData();
    }
    SharedLightmapSettingsData& shared = GetSharedData();
    transfer.SetVersion(kStoredVersion);
    transfer.Transfer(m_EnlightenSceneMapping, "m_EnlightenSceneMapping");
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    transfer.Transfer(shared.m_LightmapsMode, "m_LightmapsMode");
    transfer.Align();
    transfer.Transfer(m_GISettings, "m_GISettings");
    transfer.Transfer(m_RuntimeCPUUsage, "m_RuntimeCPUUsage");
    // Runs after all fields are read, since it overwrites some of them.
    if constexpr (kTransferReads<TransferVisitor>)
        UpgradeOldData(transfer);
}

// Up to version 3 there was one lightmaps mode; version 1 knew baked lightmaps only.
template<class TransferVisitor>
void LightmapSettings::UpgradeOldData(TransferVisitor& transfer)
{
    // Version 1 passes both checks and gets the mode and the two flags; versions 2 and 3 get the
    // mode alone.
    if (transfer.IsVersionAtMost(3))
        m_SharedData->m_LightmapsMode = 1;
    if (transfer.IsVersionAtMost(1))
    {
        m_GISettings.m_EnableBakedLightmaps = true;
        m_GISettings.m_EnableRealtimeLightmaps = false;
    }
}

QUORL_IMPLEMENT_TRANSFER(LightmapSettings)

void LightmapSettings::SetLightProbeData(const LightProbeData* probes, float secondSetWeight)
{
    // Only the pointer is kept, so the probe set must outlive its use here; null makes
    // HasLightProbes answer false.
    m_LightProbeData = probes;
    m_LightProbesBlendWeight = secondSetWeight;
}
