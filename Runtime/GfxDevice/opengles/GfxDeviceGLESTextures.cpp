// Textures of the OpenGL ES device: binding, sampling, uploads and deletion.
#include <algorithm>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/GfxDevice/opengles/GlTextureTable.h"

namespace
{
// Bytes of one image of a mip level; compressed formats store 4x4 blocks.
size_t LevelBytes(const GlFormatDesc& desc, int width, int height, int depth)
{
    if (desc.flags & kGlFormatCompressed)
        return size_t((width + 3) / 4) * size_t((height + 3) / 4) * desc.blockBytes * size_t(depth);
    return size_t(width) * size_t(height) * size_t(depth) * desc.blockBytes;
}

// Uploads every mip level of one face or layer from `data`; stops where the data ends.
const uint8_t* UploadMipChain(GlApi& api, const GlTextureRecord& texture, int faceOrLayer, const uint8_t* data,
                              const uint8_t* end, int width, int height, int depth)
{
    const GlFormatDesc& desc = api.Translation().Describe(texture.format);
    for (int level = 0; level < texture.mipCount; ++level)
    {
        const int levelWidth = std::max(1, width >> level);
        const int levelHeight = std::max(1, height >> level);
        const int levelDepth = std::max(1, depth >> level);
        const size_t bytes = LevelBytes(desc, levelWidth, levelHeight, levelDepth);
        if (data == nullptr || size_t(end - data) < bytes)
            break;
        api.UploadTextureLevel(texture.name, texture.dimension, faceOrLayer, texture.format, level, levelWidth,
                               levelHeight, levelDepth, static_cast<int>(bytes), data);
        data += bytes;
    }
    return data;
}
} // namespace

GlTextureRecord& GfxDeviceGLES::TextureForUpload(GpuTextureId id, int dimension)
{
    GlTextureRecord& texture = FindOrCreateGlTexture(id);
    if (texture.name == 0)
    {
        texture.name = m_Api.GenTexture();
        texture.dimension = dimension;
    }
    return texture;
}

void GfxDeviceGLES::SetTextures(ShaderStage, int32_t count, const GfxTextureBinding* bindings)
{
    const bool samplerObjects = GetDeviceCapabilities().gles.hasSamplerObjects;
    for (int32_t index = 0; index < count; ++index)
    {
        const GfxTextureBinding& binding = bindings[index];
        const GlTextureRecord* texture = FindGlTexture(binding.textureId);
        if (texture != nullptr)
            m_Api.BindTextureOnUnit(binding.unit, texture->name, texture->dimension);
        else
            m_Api.BindTextureOnUnit(binding.unit, 0, kGlTexDim2D);
        if (samplerObjects)
            m_Api.BindSampler(binding.unit, 0);
    }
}

void GfxDeviceGLES::SetTextureParams(GpuTextureId textureId, TextureDimension dimension, int32_t filterMode,
                                     int32_t wrapMode, int32_t anisoLevel, float mipBias, bool hasMipMap, int32_t)
{
    GlTextureRecord& texture = TextureForUpload(textureId, dimension);
    m_Api.BindTextureOnUnit(0, texture.name, texture.dimension);
    if (GetDeviceCapabilities().gles.hasSamplerObjects)
        m_Api.BindSampler(0, 0);
    GlFilterMode filter = static_cast<GlFilterMode>(std::clamp(filterMode, 0, 2));
    if (filter == kGlFilterTrilinear && !hasMipMap)
        filter = kGlFilterBilinear;
    m_Api.SetTextureSampling(texture.dimension, filter, static_cast<uint32_t>(wrapMode), anisoLevel, hasMipMap, 0,
                             mipBias, true);
}

void GfxDeviceGLES::UploadTexture2D(GpuTextureId id, TextureDimension dimension, const uint8_t* data, size_t dataSize,
                                    int32_t width, int32_t height, int32_t format, int32_t mipCount, uint32_t,
                                    int32_t colorSpace)
{
    GlTextureRecord& texture = TextureForUpload(id, dimension);
    texture.format = m_Api.Translation().FormatOfTexture(static_cast<TextureFormat>(format), colorSpace != 0);
    if (texture.format == kGlFormatNone)
        return;
    texture.width = width;
    texture.height = height;
    texture.mipCount = std::max(1, mipCount);
    m_Api.AllocateTexture(texture.name, texture.dimension, texture.format, texture.mipCount, width, height, 1);
    UploadMipChain(m_Api, texture, 0, data, data + dataSize, width, height, 1);
}

void GfxDeviceGLES::UploadTextureSubData2D(GpuTextureId id, const uint8_t* data, size_t dataSize, int32_t mipLevel,
                                           int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                                           int32_t colorSpace)
{
    GlTextureRecord& texture = TextureForUpload(id, kGlTexDim2D);
    const GlFormat glFormat = m_Api.Translation().FormatOfTexture(static_cast<TextureFormat>(format), colorSpace != 0);
    const GlFormatDesc& desc = m_Api.Translation().Describe(glFormat);
    if (glFormat == kGlFormatNone || dataSize < LevelBytes(desc, width, height, 1))
        return;
    m_Api.UploadTextureRegion(texture.name, texture.dimension, glFormat, mipLevel, x, y, 0, width, height, 1,
                              static_cast<int>(dataSize), data);
}

void GfxDeviceGLES::UploadTextureCube(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t size,
                                      int32_t format, int32_t mipCount, uint32_t, int32_t colorSpace)
{
    GlTextureRecord& texture = TextureForUpload(id, kGlTexDimCube);
    texture.format = m_Api.Translation().FormatOfTexture(static_cast<TextureFormat>(format), colorSpace != 0);
    if (texture.format == kGlFormatNone)
        return;
    texture.width = texture.height = size;
    texture.mipCount = std::max(1, mipCount);
    m_Api.AllocateTexture(texture.name, texture.dimension, texture.format, texture.mipCount, size, size, 1);
    for (int face = 0; face < 6 && data != nullptr; ++face)
        UploadMipChain(m_Api, texture, face, data + elementSize * face, data + elementSize * (face + 1), size, size, 1);
}

void GfxDeviceGLES::UploadTexture3D(GpuTextureId id, const uint8_t* data, size_t dataSize, int32_t width,
                                    int32_t height, int32_t depth, int32_t format, int32_t mipCount, uint32_t)
{
    GlTextureRecord& texture = TextureForUpload(id, kGlTexDim3D);
    texture.format = m_Api.Translation().FormatOfTexture(static_cast<TextureFormat>(format), false);
    if (texture.format == kGlFormatNone)
        return;
    texture.width = width;
    texture.height = height;
    texture.depth = depth;
    texture.mipCount = std::max(1, mipCount);
    m_Api.AllocateTexture(texture.name, texture.dimension, texture.format, texture.mipCount, width, height, depth);
    UploadMipChain(m_Api, texture, 0, data, data + dataSize, width, height, depth);
}

void GfxDeviceGLES::DeleteTexture(GpuTextureId id)
{
    GlTextureRecord* texture = FindGlTexture(id);
    if (texture == nullptr)
        return;
    uint32_t name = texture->name;
    const bool owned = !texture->external;
    EraseGlTexture(id);
    if (owned && name != 0)
        m_Api.DeleteTexture(name);
}

void GfxDeviceGLES::RegisterNativeTexture(GpuTextureId id, void* nativeTexture)
{
    GlTextureRecord& texture = FindOrCreateGlTexture(id);
    texture.name = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(nativeTexture));
    texture.external = true;
}

void GfxDeviceGLES::UnregisterNativeTexture(GpuTextureId id)
{
    EraseGlTexture(id);
}

void* GfxDeviceGLES::GetNativeTexturePointer(GpuTextureId id)
{
    const GlTextureRecord* texture = FindGlTexture(id);
    return texture != nullptr ? reinterpret_cast<void*>(uintptr_t(texture->name)) : nullptr;
}

void GfxDeviceGLES::SetTextureName(GpuTextureId id, const char* name)
{
    if (const GlTextureRecord* texture = FindGlTexture(id))
        // Length 0: the label ends at its terminating zero.
        m_Api.SetObjectLabel(kGlObjectTexture, texture->name, 0, name);
}
