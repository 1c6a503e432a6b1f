/*
 * Gives each texture a GPU id for its lifetime, sends its sampler settings to the device when they
 * change, and keeps the process-wide texture limit and anisotropic mode. Per-texture setters meet
 * in StoreAndApply, which ends in ApplySettings. Global changes store the new value first, then
 * walk a snapshot of the loaded textures. The reloading walks leave procedural textures out and
 * call the installed hook once at the end instead.
 */
#include "Runtime/Graphics/Texture/Texture.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/GpuTextureId.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/MipLevelCount.h"
#include "Runtime/Graphics/Texture/TextureIdRegistry.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"

QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Texture)

namespace
{
// Procedural textures regenerate through their materials, not through a device reload.
constexpr ClassID kClassIDProceduralTexture = 186;
constexpr int kTextureLinearColorSpace = 1;

int gMasterTextureLimit = 0;
int gAnisotropicFilteringMode = 1;
constexpr int kForcedAnisoMin = 9;
constexpr int kForcedAnisoMax = 16;
Texture::ProceduralReloadHook gProceduralReloadHook = nullptr;

// Every loaded texture, in instance-id order.
std::vector<Texture*> LoadedTextures()
{
    // Ids that no longer resolve are skipped. The static cast relies on the query returning
    // textures alone.
    std::vector<InstanceID> ids;
    Object::FindAllObjectIDsOfClass(Texture::kClassID, ids, true);
    std::vector<Texture*> textures;
    for (InstanceID id : ids)
        if (Object* object = FindObjectIncludingPending(id, 0))
            textures.push_back(static_cast<Texture*>(object));
    return textures;
}

void TellProceduralMaterials(bool unload, bool upload)
{
    if (gProceduralReloadHook != nullptr)
        gProceduralReloadHook(unload, upload);
}
}

GpuTextureId Texture::NewTextureId()
{
    // Textures can be constructed without a device; their ids then come from NextGpuTextureId.
    GfxDevice* device = GetRenderThreadGfxDeviceUnchecked();
    return device != nullptr ? device->CreateTextureId() : NextGpuTextureId();
}

void Texture::FreeTextureId(GpuTextureId id)
{
    if (GfxDevice* device = GetRenderThreadGfxDeviceUnchecked())
        device->FreeTextureId(id);
}

// Whether the device samples the texels with sRGB decoding: sRGB texels while rendering in linear space.
bool Texture::IsRenderedSRGB() const
{
    // Any nonzero m_ColorSpace counts as sRGB.
    return GetActiveColorSpace() == kTextureLinearColorSpace && m_ColorSpace != 0;
}

Texture::Texture(MemoryLabel label) : NamedObject(label), m_TextureID(NewTextureId())
{
}

void Texture::ApplySettings()
{
    // One odd side is enough: 256 x 100 counts as non-power-of-two. The sizes are those on the
    // GPU, which can differ from the data's.
    const bool nonPowerOfTwo = !IsPowerOfTwoSize(GetGPUWidth()) || !IsPowerOfTwoSize(GetGPUHeight());
    TextureSettings::Apply(m_TextureSettings, GetMainGfxDevice(), GetTextureID(), GetDimension(), HasMipMap(), IsRenderedSRGB(),
                           nonPowerOfTwo, GetSamplerCompareMode());
}

void Texture::CleanupBeforeDelete()
{
    // The registry entry goes while the id still belongs to this texture. The id is zeroed after
    // being freed so that it cannot be used or freed again through this object.
    TextureIdRegistry::Unregister(m_TextureID);
    FreeTextureId(m_TextureID);
    m_TextureID = 0;
    Super::CleanupBeforeDelete();
}

void Texture::CheckConsistency()
{
    Super::CheckConsistency();
    // Brings filter and wrap mode into their enum ranges; anisotropy and mip bias stay as they
    // are. Nothing is sent to the device here.
    m_TextureSettings.m_FilterMode = std::clamp<int32_t>(m_TextureSettings.m_FilterMode, kTexFilterNearest, kTexFilterTrilinear);
    m_TextureSettings.m_WrapMode = std::clamp<int32_t>(m_TextureSettings.m_WrapMode, kTexWrapRepeat, kTexWrapClamp);
}

void Texture::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_LightmapFormat = 0;
    m_ColorSpace = 0;
}

namespace
{
// The field is a member of the texture itself, so it must be written before ApplySettings reads
// it. An equal value costs no device call. Values are stored as given, without clamping.
template<class T>
void StoreAndApply(Texture& texture, T& field, T value)
{
    if (field == value)
        return;
    field = value;
    texture.ApplySettings();
}
}

void Texture::SetFilterMode(int32_t mode)
{
    StoreAndApply(*this, m_TextureSettings.m_FilterMode, mode);
}

void Texture::SetAnisoLevel(int32_t level)
{
    StoreAndApply(*this, m_TextureSettings.m_Aniso, level);
}

void Texture::SetWrapMode(int32_t mode)
{
    StoreAndApply(*this, m_TextureSettings.m_WrapMode, mode);
}

void Texture::SetLightmapFormat(int32_t format)
{
    StoreAndApply(*this, m_LightmapFormat, format);
}

void Texture::SetColorSpace(int32_t colorSpace)
{
    // Goes through ApplySettings because IsRenderedSRGB depends on this field.
    StoreAndApply(*this, m_ColorSpace, colorSpace);
}

void Texture::SetMasterTextureLimit(int limit, bool reloadTextures)
{
    if (limit == gMasterTextureLimit)
        return;
    // Stored before the walk, so that anything asking for the limit during the reload gets the new
    // one.
    gMasterTextureLimit = limit;
    if (!reloadTextures)
        return;
    for (Texture* texture : LoadedTextures())
    {
        if (texture->GetCachedClassID() == kClassIDProceduralTexture)
            continue;
        texture->UnloadFromDevice(false);
        texture->ReloadToDevice();
    }
    TellProceduralMaterials(true, true);
}

int Texture::GetMasterTextureLimit()
{
    return gMasterTextureLimit;
}

void Texture::SetAnisotropicFilteringMode(int mode, bool force)
{
    // With force, the limits and every texture's settings are sent again even though the mode is
    // the same.
    if (mode == gAnisotropicFilteringMode && !force)
        return;
    gAnisotropicFilteringMode = mode;
    // Mode 0 pins both limits to 1, mode 2 passes 9 to 16, and any other mode passes 1 to 16.
    if (mode == 0)
        SetGlobalAnisoLimits(1, 1);
    else if (mode == 2)
        SetGlobalAnisoLimits(kForcedAnisoMin, kForcedAnisoMax);
    else
        SetGlobalAnisoLimits(1, kForcedAnisoMax);
    // Runs after the limits are set, so that the settings are applied under the new ones.
    // Procedural textures are included here, unlike in the reloads.
    for (Texture* texture : LoadedTextures())
        texture->ApplySettings();
}

int Texture::GetAnisotropicFilteringMode()
{
    return gAnisotropicFilteringMode;
}

void Texture::ReloadAllTextures(bool unload, bool upload, bool forceUnload)
{
    for (Texture* texture : LoadedTextures())
    {
        if (texture->GetCachedClassID() == kClassIDProceduralTexture)
            continue;
        // Unloading comes before uploading for each texture, so passing both flags replaces its
        // device copy one texture at a time.
        if (unload)
            texture->UnloadFromDevice(forceUnload);
        if (upload)
            texture->ReloadToDevice();
    }
    TellProceduralMaterials(unload, upload);
}

void Texture::ReleaseUsage(Texture& texture)
{
    // The test sees the count before the decrement: 2 drops to 1 and the texture stays, 1 drops to
    // 0 and it is destroyed. Callers must not use the reference after giving up the last usage.
    if (texture.m_UsageCount-- == 1)
        DestroyObjectByInstanceID(texture.GetInstanceID());
}

void Texture::SetProceduralReloadHook(ProceduralReloadHook hook)
{
    gProceduralReloadHook = hook;
}

bool ReloadFromFileWhenNoData(Texture& texture, const void* data, bool readable)
{
    if (data != nullptr || readable)
        return false;
    // Taken by value, because reading the object from disk can overwrite settings changed at run
    // time; they are put back and applied below.
    const GLTextureSettings runTimeSettings = texture.GetSettings();
    if (texture.IsPersistent())
        GetPersistentManager().ReloadFromDisk(texture);
    texture.GetSettings() = runTimeSettings;
    texture.ApplySettings();
    // True also for a texture that is not persistent, where nothing was read from disk and the
    // settings were just applied again.
    return true;
}
