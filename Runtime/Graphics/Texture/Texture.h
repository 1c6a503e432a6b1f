#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Texture/TextureSettings.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"

class ImageBuffer;

// The meta flag texture classes give their size and count fields: not editable by hand.
inline constexpr TransferMetaFlags kTransferNotEditableField = 1u << 4;
class SharedTextureData;

// The abstract base of every texture object: the GPU texture id the device holds it under, the
// sampler settings, texel size and mip count shaders read, and the encoding fields. It stores only
// the name; each concrete class transfers its own fields.
class Texture : public NamedObject
{
    QUORL_DECLARE_OBJECT_CLASS(Texture, NamedObject, 27)

    explicit Texture(MemoryLabel label);

    virtual void ApplySettings();
    // The id the texture samples with (a padded copy's, where a subclass keeps one).
    virtual GpuTextureId GetTextureID() const { return m_TextureID; }
    // The texture's own id field.
    GpuTextureId GetUnpaddedTextureID() const { return m_TextureID; }
    virtual int GetGPUWidth() const { return GetDataWidth(); }
    virtual int GetGPUHeight() const { return GetDataHeight(); }
    virtual bool HasPaddedCopy() const { return false; }
    virtual bool HasMipMap() const { return m_MipCount > 1; }
    virtual int GetMipmapCount() const { return m_MipCount; }
    // 0 compare (less or equal), 1 no comparison, 2 leave as is.
    virtual int GetSamplerCompareMode() const { return 2; }
    virtual bool CanUseNonPowerOfTwoAsIs() const { return false; }
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual int GetImageCount() const { return 1; }
    virtual TextureDimension GetDimension() const = 0;
    // Deletes the GPU object(s); textures whose CPU data was discarded keep them unless forced.
    virtual void UnloadFromDevice(bool force) = 0;
    virtual void ReloadToDevice() = 0;
    virtual bool ExtractImage(ImageBuffer& destination, int blitMode, bool pickClosestMip, int imageIndex) const = 0;

    void CleanupBeforeDelete() override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    bool HasClassFlag() const override { return true; }

    // Each stores the value and applies the settings only when it changed.
    void SetFilterMode(int32_t mode);
    void SetAnisoLevel(int32_t level);
    void SetWrapMode(int32_t mode);
    void SetLightmapFormat(int32_t format);
    void SetColorSpace(int32_t colorSpace);
    void SetColorSpaceNoApply(int32_t colorSpace) { m_ColorSpace = colorSpace; }

    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    int32_t GetLightmapFormat() const { return m_LightmapFormat; }
    int32_t GetColorSpace() const { return m_ColorSpace; }
    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }
    void SetTexelSize(float x, float y) { m_TexelSizeX = x, m_TexelSizeY = y; }
    void SetMipCount(int count) { m_MipCount = count; }
    int32_t GetUsageCount() const { return m_UsageCount; }
    void AddUsage() { ++m_UsageCount; }

    // Process-wide state.
    static void SetMasterTextureLimit(int limit, bool reloadTextures);
    static int GetMasterTextureLimit();
    // 0 off, 1 per texture, 2 forced on.
    static void SetAnisotropicFilteringMode(int mode, bool force = false);
    static int GetAnisotropicFilteringMode();
    static void ReloadAllTextures(bool unload, bool upload, bool forceUnload);
    // Destroys the texture when its usage count was 1; otherwise only counts down.
    static void ReleaseUsage(Texture& texture);
    // Told (unload, upload) after textures reload, so procedural materials regenerate.
    using ProceduralReloadHook = void (*)(bool unload, bool upload);
    static void SetProceduralReloadHook(ProceduralReloadHook hook);

protected:
    // A new id from the render-thread device (or the process counter before one exists), and
    // its return to the device.
    static GpuTextureId NewTextureId();
    static void FreeTextureId(GpuTextureId id);
    bool IsRenderedSRGB() const;

    GLTextureSettings m_TextureSettings;
    GpuTextureId m_TextureID;
    SharedTextureData* m_TexData = nullptr;  // only 2D textures and cube maps
    int32_t m_LightmapFormat = 0;
    int32_t m_ColorSpace = 0;

private:
    int32_t m_UsageCount = 0;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
    int32_t m_MipCount = 1;
};

// Shared by the subclasses' ReloadToDevice: a texture without CPU data that is not readable is
// read again from its file (run-time sampler settings survive) and true is returned; otherwise
// false, and the caller uploads from its CPU data.
bool ReloadFromFileWhenNoData(Texture& texture, const void* data, bool readable);

struct ShaderTextureInfo;
// How saved material textures (instance IDs) become what a property sheet stores; installed
// when the texture classes register. False for an id that names no loaded or loadable texture.
bool ResolveSavedTexture(InstanceID id, ShaderTextureInfo& out);
