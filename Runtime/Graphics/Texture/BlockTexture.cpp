/*
 * Carries out the GPU lifetime that array and volume textures share: load, upload, unload, reload
 * and reshape. The kinds supply UploadToDevice, RebuildMipMap and BlockHoldsLevels; this code
 * decides when they run. m_Uploaded ties the steps together: FinishUpload sets it, unloading
 * clears it, and UploadFlags reads it to choose between creating and updating.
 */
#include "Runtime/Graphics/Texture/BlockTexture.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture/BlockTextureSupport.h"
#include "Runtime/Graphics/Texture/TextureIdRegistry.h"
#include "Runtime/Graphics/Texture/TextureImageUpload.h"

void BlockTexture::DeleteGPUTexture()
{
    UnloadBlockTexture(m_TextureID, true, m_CPUDataDiscarded, m_Uploaded);
}

void BlockTexture::UnloadFromDevice(bool force)
{
    // Unless forced, a texture whose CPU data was discarded stays on the device, because
    // ReloadToDevice could not bring it back.
    UnloadBlockTexture(m_TextureID, force, m_CPUDataDiscarded, m_Uploaded);
}

void BlockTexture::ReloadToDevice()
{
    if (m_CPUDataDiscarded)
        return;
    // The block is uploaded only when the reload from file reports false.
    if (!ReloadFromFileWhenNoData(*this, nullptr, m_IsReadable))
        UploadToDevice(true);
}

bool BlockTexture::ExtractImage(ImageBuffer& destination, int blitMode, bool, int) const
{
    return !m_Block.Empty() && HoldsAllLevels() && ExtractFirstSlice(destination, blitMode, m_Block.Data(), m_Width, m_Height, m_Format);
}

void BlockTexture::CleanupBeforeDelete()
{
    DeleteGPUTexture();
    Texture::CleanupBeforeDelete();
}

void BlockTexture::OnPostLoad(int mode)
{
    Texture::OnPostLoad(mode);
    if (BlockTextureUploadsAfterLoad(mode, !m_Block.Empty()))
        UploadToDevice(false);
}

void BlockTexture::ResetToDefaults()
{
    Texture::ResetToDefaults();
    m_TextureSettings = GLTextureSettings();
}

void BlockTexture::Apply(bool updateMipmaps)
{
    if (updateMipmaps)
        RebuildMipMap();
    UploadToDevice(false);
}

bool BlockTexture::CanRebuildMipMaps(const char* compressedError) const
{
    if (GetMipmapCount() == 1 || m_Block.Empty())
        return false;
    if (IsCompressedTextureFormat(m_Format))
    {
        ErrorStringObject(compressedError, GetInstanceID());
        return false;
    }
    return HoldsAllLevels();
}

uint32_t BlockTexture::UploadFlags(bool force) const
{
    // After an unload even an unforced upload must create the texture again.
    return force || !m_Uploaded ? uint32_t(kUploadTextureCreate) : 0u;
}

void BlockTexture::FinishUpload(GfxDevice& device)
{
    TextureIdRegistry::Register(m_TextureID, this);
    ApplySettings();
    device.SetTextureName(m_TextureID, GetName());
    m_Uploaded = true;
}

void BlockTexture::DropImageForRead(int mipCount)
{
    DeleteGPUTexture();
    m_Block.Free();
    // New data may fall short again, so the one-time error is allowed once more.
    m_ReportedShortData = false;
    SetMipCount(mipCount);
}

bool BlockTexture::HoldsAllLevels() const
{
    const int mipCount = GetMipmapCount();
    // Format and sizes are checked first because BlockHoldsLevels relies on them being valid.
    if (IsValidTextureFormat(m_Format) && m_Width > 0 && m_Height > 0 && m_Depth > 0 && mipCount >= 1 && BlockHoldsLevels(mipCount))
        return true;
    ReportShortTextureData(*this, m_ReportedShortData);
    return false;
}

void BlockTexture::TakeShape(int width, int height, int depth, TextureFormat format, int mipCount)
{
    DeleteGPUTexture();
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    SetMipCount(mipCount);
    // Both sizes must be above zero; a width of 256 gives a texel width of 1/256.
    SetTexelSize(1.0f / float(width), 1.0f / float(height));
}
