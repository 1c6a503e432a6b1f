/*
 * Publishes the project's graphics settings through the manager table and ties the lifetime of the
 * camera registry and halo manager to the class hooks. InitializeClass only registers the shader
 * warm-up; it runs later, when the callback fires, and finds the settings object through the
 * table. The lookups and TransferFields work on the same member records, so loaded values are what
 * callers get.
 */
#include "Runtime/Camera/Settings/GraphicsSettings.h"

#include <algorithm>

#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Camera/Effects/FlareManager.h"
#include "Runtime/Camera/Effects/HaloManager.h"
#include "Runtime/Camera/Settings/ShaderVariantCollection.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(GraphicsSettings)

GraphicsSettings::GraphicsSettings(MemoryLabel label) : GlobalGameManager(label)
{
    GetManagerTable().Set(kManagerTableSlot, this);
}

GraphicsSettings* GraphicsSettings::GetIfExists()
{
    return static_cast<GraphicsSettings*>(GetManagerTable().Get(kManagerTableSlot));
}

void GraphicsSettings::InitializeClass()
{
    CreateCameraRegistry();
    HaloManager::Create();
    // The settings object need not exist yet, because the warm-up looks it up when it is called.
    GlobalCallbacks::Get().initializedEngineGraphicsManagers.Register(&GraphicsSettings::WarmUpPreloadedShaders);
}

void GraphicsSettings::CleanupClass()
{
    // Detached first, so the callback can no longer start a warm-up during teardown; the halo
    // manager and camera registry then go in the reverse of their creation order.
    GlobalCallbacks::Get().initializedEngineGraphicsManagers.Unregister(&GraphicsSettings::WarmUpPreloadedShaders);
    FlareManager::Destroy();
    HaloManager::Destroy();
    DestroyCameraRegistry();
}

// Shaders and the lists stay; modes and switches go back to their defaults.
void GraphicsSettings::Reset()
{
    // 7 is left out because no kind has that number: the lookup would fall through to its default
    // branch and return m_Deferred a second time.
    for (int32_t kind : {0, 1, 2, 3, 4, 5, 6, 8})
        GetBuiltinShaderSetting(kind).mode = 1;
    std::fill(std::begin(m_TierSettings), std::end(m_TierSettings), PlatformShaderSettings());
}

void GraphicsSettings::WarmUpPreloadedShaders()
{
    const GraphicsSettings* settings = GetIfExists();
    // Returning here also skips the console line, so a project without preloaded collections
    // prints nothing.
    if (settings == nullptr || settings->m_PreloadedShaders.empty())
        return;
    int collections = 0, variants = 0;
    // A reference that gives null and a collection that is already warm count towards neither
    // total.
    for (const PPtr<ShaderVariantCollection>& reference : settings->m_PreloadedShaders)
        if (ShaderVariantCollection* collection = reference.Get(); collection != nullptr && !collection->IsWarmedUp())
        {
            variants += collection->WarmUp();
            ++collections;
        }
    PrintConsole("Warmed up %d shader variants of %d preloaded collections\n", variants, collections);
}

BuiltinShaderSettings& GraphicsSettings::GetBuiltinShaderSetting(int32_t kind)
{
    switch (kind)
    {
    case kBuiltinShaderDeferredReflections: return m_DeferredReflections;
    case kBuiltinShaderLegacyDeferred: return m_LegacyDeferred;
    case kBuiltinShaderScreenSpaceShadows: return m_ScreenSpaceShadows;
    case kBuiltinShaderDepthNormals: return m_DepthNormals;
    case kBuiltinShaderLightHalo: return m_LightHalo;
    case kBuiltinShaderLensFlare: return m_LensFlare;
    case kBuiltinShaderMotionVectors: return m_MotionVectors;
    // Kind 0 and unlisted numbers such as 7 share this branch, so the lookup has no failure result
    // for callers to test.
    default: return m_Deferred;
    }
}

const PlatformShaderSettings& GraphicsSettings::GetTierSettings(int32_t tier) const
{
    // Tier -1 gives record 0 and tier 5 gives record 2, which keeps the index inside the array.
    return m_TierSettings[std::clamp(tier, 0, kTierCount - 1)];
}

template<class TransferVisitor>
void GraphicsSettings::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    // The fields below are passed the same way whatever version the data has, unlike GISettings,
    // which converts its version 1.
    transfer.SetVersion(7);
    // The names are part of the stored format, and the order differs from the kind numbers:
    // screen-space shadows (3) come before legacy deferred (2).
    transfer.Transfer(m_Deferred, "m_Deferred");
    transfer.Transfer(m_DeferredReflections, "m_DeferredReflections");
    transfer.Transfer(m_ScreenSpaceShadows, "m_ScreenSpaceShadows");
    transfer.Transfer(m_LegacyDeferred, "m_LegacyDeferred");
    transfer.Transfer(m_DepthNormals, "m_DepthNormals");
    transfer.Transfer(m_MotionVectors, "m_MotionVectors");
    transfer.Transfer(m_LightHalo, "m_LightHalo");
    transfer.Transfer(m_LensFlare, "m_LensFlare");
    transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
    transfer.Transfer(m_PreloadedShaders, "m_PreloadedShaders");
    // Stored names count tiers from 1 and the array from 0, so index 0 is Tier1. Each tier is
    // written out by hand, so raising kTierCount also needs a new line here.
    transfer.Transfer(m_TierSettings[0], "m_ShaderSettings_Tier1");
    transfer.Transfer(m_TierSettings[1], "m_ShaderSettings_Tier2");
    transfer.Transfer(m_TierSettings[2], "m_ShaderSettings_Tier3");
}

QUORL_IMPLEMENT_TRANSFER(GraphicsSettings)
