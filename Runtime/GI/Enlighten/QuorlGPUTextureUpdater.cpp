/*
 * Keeps the description of one output texture, with creation and release both going through the
 * kit's allocator. The constructor only stores its arguments, without checking or copying the
 * pixels they point to.
 */
#include "Runtime/GI/Enlighten/QuorlGPUTextureUpdater.h"

#include "Platform/GIKit/GeoCore.h"

QuorlGPUTextureUpdater::QuorlGPUTextureUpdater(int32_t textureType, int32_t rowBytes, void* pixels, int32_t width, int32_t height,
                                               int32_t colorSpace, int32_t format, int32_t outputIndex)
    : m_TextureType(textureType), m_RowBytes(rowBytes), m_Pixels(pixels), m_Width(width), m_Height(height), m_ColorSpace(colorSpace),
      m_Format(format), m_OutputIndex(outputIndex)
{
}

void QuorlGPUTextureUpdater::Release()
{
    // Frees only this object. The pixel memory is untouched and stays with whoever supplied it.
    GIKit::KitDelete(this);
}

QuorlGPUTextureUpdater* CreateQuorlGPUTextureUpdater(int32_t textureType, int32_t rowBytes, void* pixels, int32_t width, int32_t height,
                                                     int32_t colorSpace, int32_t format, int32_t outputIndex)
{
    return GIKit::KitNew<QuorlGPUTextureUpdater>("QuorlGPUTextureUpdater", textureType, rowBytes, pixels, width, height, colorSpace, format,
                                                 outputIndex);
}
