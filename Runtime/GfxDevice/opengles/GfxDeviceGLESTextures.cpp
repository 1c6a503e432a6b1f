// Textures of the OpenGL ES device: binding, sampling, uploads and deletion.
#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/GfxDevice/opengles/GlTextureTable.h"
#include "Runtime/GfxDevice/opengles/GlTranslation.h"
#include "Runtime/GfxDevice/opengles/GlTextureUpload.h"
#include "Runtime/GfxDevice/opengles/SparseTextureTable.h"
#include "Runtime/Image/ImageByteSize.h"

// Gives every upload path and SetTextureParams a record with a live GL name. The dimension is
// stored only when the name is generated, because GL fixes a texture's target at its first bind. A
// later call with another dimension, or one for a registered native texture, therefore keeps what
// the record already holds.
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

// The shader stage is unused because GL texture units are shared by all stages; each binding
// carries its own unit. An id without a record binds texture 0 to the 2D target of its unit.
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
        // A sampler object left on the unit would override the texture's own filter and wrap
        // settings, so it is unbound to let the values from SetTextureParams apply.
        if (samplerObjects)
            m_Api.BindSampler(binding.unit, 0);
    }
}

void GfxDeviceGLES::SetTextureParams(GpuTextureId textureId, TextureDimension dimension, int32_t filterMode,
                                     int32_t wrapMode, int32_t anisoLevel, float mipBias, bool hasMipMap, int32_t,
                                     int32_t compareMode)
{
    GlTextureRecord& texture = TextureForUpload(textureId, dimension);
    // SetTextureSampling takes a dimension and no texture name, so it acts on whatever is bound.
    // The texture goes on unit 0 first and stays there afterwards, replacing the earlier binding
    // of that unit.
    m_Api.BindTextureOnUnit(0, texture.name, texture.dimension);
    if (GetDeviceCapabilities().gles.hasSamplerObjects)
        m_Api.BindSampler(0, 0);
    // Out-of-range modes are pulled to the nearest valid one before the cast: -1 becomes 0 and 7
    // becomes 2.
    GlFilterMode filter = static_cast<GlFilterMode>(std::clamp(filterMode, 0, 2));
    // Trilinear filtering blends between mip levels, and GL treats a texture whose filter needs
    // missing levels as incomplete. A texture without mips drops to bilinear.
    if (filter == kGlFilterTrilinear && !hasMipMap)
        filter = kGlFilterBilinear;
    m_Api.SetTextureSampling(texture.dimension, filter, static_cast<uint32_t>(wrapMode), anisoLevel, hasMipMap,
                             compareMode, mipBias, true);
}

void GfxDeviceGLES::UploadTexture2D(GpuTextureId id, TextureDimension dimension, const uint8_t* data, size_t dataSize,
                                    int32_t width, int32_t height, int32_t format, int32_t mipCount, uint32_t,
                                    int32_t colorSpace)
{
    GlTextureRecord& texture = TextureForUpload(id, dimension);
    // A plain 2D texture is a single element, so the total size and the element size are the same
    // number, and the depth is 1.
    UploadTexture(m_Api, texture, format, data, dataSize, dataSize, width, height, 1, mipCount, colorSpace != 0);
}

void GfxDeviceGLES::UploadTextureSubData2D(GpuTextureId id, const uint8_t* data, size_t dataSize, int32_t mipLevel,
                                           int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                                           int32_t colorSpace)
{
    GlTextureRecord& texture = TextureForUpload(id, kGlTexDim2D);
    // GL reads as many bytes as the rectangle and format imply, whatever the buffer holds. A null
    // or short buffer therefore drops the update without an error: a 4x4 rectangle at 4 bytes per
    // pixel needs 64 bytes, so 60 are refused. A longer buffer is accepted.
    if (data == nullptr || dataSize < size_t(ComputeImageByteSize(width, height, format)))
        return;
    UploadTextureSubRect(m_Api, texture.name, format, data, mipLevel, x, y, width, height, colorSpace != 0);
}

void GfxDeviceGLES::UploadTextureCube(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t size,
                                      int32_t format, int32_t mipCount, uint32_t, int32_t colorSpace)
{
    GlTextureRecord& texture = TextureForUpload(id, kGlTexDimCube);
    // elementSize covers one face, so the total is six times that: faces of 16384 bytes make
    // 98304. The element size is passed along as the step from one face to the next, and the depth
    // stays 1 because faces are not slices.
    UploadTexture(m_Api, texture, format, data, elementSize * 6, elementSize, size, size, 1, mipCount,
                  colorSpace != 0);
}

void GfxDeviceGLES::UploadTexture3D(GpuTextureId id, const uint8_t* data, size_t dataSize, int32_t width,
                                    int32_t height, int32_t depth, int32_t format, int32_t mipCount, uint32_t)
{
    GlTextureRecord& texture = TextureForUpload(id, kGlTexDim3D);
    // The slices of a volume count as one element, unlike array layers, so both sizes are equal
    // and the slice count travels as the depth. With no color space parameter, the upload is
    // always requested as not sRGB.
    UploadTexture(m_Api, texture, format, data, dataSize, dataSize, width, height, depth, mipCount, false);
}

void GfxDeviceGLES::UploadTexture2DArray(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t width,
                                         int32_t height, int32_t layerCount, int32_t format, int32_t mipCount,
                                         uint32_t, int32_t colorSpace)
{
    GlTextureRecord& texture = TextureForUpload(id, kGlTexDim2DArray);
    // elementSize covers one layer: 3 layers of 1024 bytes total 3072. The layer count takes the
    // depth argument, which is how GL sizes array textures.
    UploadTexture(m_Api, texture, format, data, elementSize * size_t(layerCount), elementSize, width, height,
                  layerCount, mipCount, colorSpace != 0);
}

GfxRectInt GfxDeviceGLES::CreateSparseTexture(GpuTextureId id, int32_t width, int32_t height, int32_t format,
                                              int32_t mipCount)
{
    // Without the extension there are no page-commitment entry points to call.
    if (!GetDeviceCapabilities().hasSparseTextures)
        return GfxRectInt{0, 0, 1, 1};
    // The format is translated first because the sparse table entry works on GL formats; the
    // returned rectangle comes from that entry. Callers without sparse support get the 1x1
    // rectangle above and no entry is made.
    const GlFormat glFormat = m_Api.Translation().FormatOfTexture(format, false);
    return CreateSparseTextureEntry(m_Api, id, width, height, glFormat, mipCount);
}

// The byte count is not looked at here, so the caller must pass a buffer that holds the whole
// tile.
void GfxDeviceGLES::UploadSparseTextureTile(GpuTextureId id, int32_t tileX, int32_t tileY, int32_t mip,
                                            const uint8_t* data, size_t, int32_t)
{
    UploadSparseTile(m_Api, id, tileX, tileY, mip, data);
}

void GfxDeviceGLES::DeleteTexture(GpuTextureId id)
{
    GlTextureRecord* texture = FindGlTexture(id);
    if (texture == nullptr)
        return;
    // The name is copied out because the record is gone after EraseGlTexture, and because
    // GlApi::DeleteTexture takes a reference it overwrites with kGlNoObject.
    uint32_t name = texture->name;
    // Read before the erase for the same reason. Names that came in through RegisterNativeTexture
    // belong to their creator, so only the bookkeeping is dropped for them.
    const bool owned = !texture->external;
    EraseGlTexture(id);
    ForgetSparseTexture(id);
    if (owned && name != 0)
        m_Api.DeleteTexture(name);
}

namespace
{
// Both textures of a copy, or an error naming the one missing or the formats that do not match.
bool FindCopyTextures(const GlTranslation& translation, GpuTextureId sourceId, GpuTextureId destinationId,
                      const GlTextureRecord*& source, const GlTextureRecord*& destination)
{
    // Both outputs are written before any check, so after a false result they may be null or name
    // no GL object; callers must return without using them.
    source = FindGlTexture(sourceId);
    destination = FindGlTexture(destinationId);
    if (source == nullptr || source->name == 0)
    {
        ErrorString("Graphics.CopyTexture could not find source GL texture object. Maybe it is a RenderTexture that is not created yet?");
        return false;
    }
    if (destination == nullptr || destination->name == 0)
    {
        ErrorString("Graphics.CopyTexture could not find destination GL texture object. Maybe it is a RenderTexture that is not created yet?");
        return false;
    }
    const GlFormatDesc& from = translation.Describe(source->format);
    const GlFormatDesc& to = translation.Describe(destination->format);
    // Copies move raw blocks without conversion, so the formats may differ as long as their blocks
    // have equal size: two 4-byte formats pass, while 4 against 8 bytes is refused.
    if (from.blockBytes != to.blockBytes)
    {
        ErrorString(FormatString("Graphics.CopyTexture can only copy between same texture format groups (OpenGL internal formats: "
                                 "src=%i, blockSize=%i ; dst=%i, blockSize=%i)",
                                 int(from.internalFormat), int(from.blockBytes), int(to.internalFormat), int(to.blockBytes))
                        .c_str());
        return false;
    }
    return true;
}
}

void GfxDeviceGLES::CopyTexture(GpuTextureId sourceId, GpuTextureId destinationId)
{
    const GlTextureRecord* source = nullptr;
    const GlTextureRecord* destination = nullptr;
    if (!FindCopyTextures(m_Api.Translation(), sourceId, destinationId, source, destination))
        return;
    // A cube's six faces are its layers; a 3D destination takes one slice.
    const int32_t layers = source->dimension == kTexDimCube ? 6 : source->depth;
    // For example, a cube copied to a 2D array gives 6, a 4-layer array copied to another array
    // gives 4, and the same array copied to a 3D texture gives 1.
    const int32_t depth = destination->dimension == kTexDim3D ? 1 : layers;
    m_Api.CopyTextureImage(source->name, source->dimension, 0, 0, 0, 0, destination->name, destination->dimension, 0, 0,
                           0, 0, 1, 1, source->width, source->height, depth);
}

void GfxDeviceGLES::CopyTextureElement(GpuTextureId sourceId, int32_t sourceElement, int32_t sourceMip, GpuTextureId destinationId,
                                       int32_t destinationElement, int32_t destinationMip)
{
    const GlTextureRecord* source = nullptr;
    const GlTextureRecord* destination = nullptr;
    if (!FindCopyTextures(m_Api.Translation(), sourceId, destinationId, source, destination))
        return;
    // The extent is that of the source mip, with each side kept at 1 or more: mip 3 of a 256x4
    // texture is 32x1, since 4 >> 3 is 0. The element index goes in as the z offset, and a depth
    // of 1 copies just that layer, face or slice.
    m_Api.CopyTextureImage(source->name, source->dimension, sourceMip, 0, 0, sourceElement, destination->name, destination->dimension,
                           destinationMip, 0, 0, destinationElement, 1, 1, std::max(1, source->width >> sourceMip),
                           std::max(1, source->height >> sourceMip), 1);
}

void GfxDeviceGLES::CopyTextureRegion(GpuTextureId sourceId, int32_t sourceElement, int32_t sourceMip, int32_t sourceX,
                                      int32_t sourceY, int32_t width, int32_t height, GpuTextureId destinationId,
                                      int32_t destinationElement, int32_t destinationMip, int32_t destinationX,
                                      int32_t destinationY)
{
    const GlTextureRecord* source = nullptr;
    const GlTextureRecord* destination = nullptr;
    if (!FindCopyTextures(m_Api.Translation(), sourceId, destinationId, source, destination))
        return;
    // Offsets and size are passed on as given, with no shift by mip level as in
    // CopyTextureElement, so the caller states them in pixels of the chosen mips and keeps them
    // inside both textures.
    m_Api.CopyTextureImage(source->name, source->dimension, sourceMip, sourceX, sourceY, sourceElement, destination->name,
                           destination->dimension, destinationMip, destinationX, destinationY, destinationElement, 1, 1,
                           width, height, 1);
}

void GfxDeviceGLES::RegisterNativeTexture(GpuTextureId id, void* nativeTexture)
{
    GlTextureRecord& texture = FindOrCreateGlTexture(id);
    // The pointer is not an address: it carries the GL texture name as an integer, so it is
    // narrowed to 32 bits and never dereferenced.
    texture.name = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(nativeTexture));
    // Makes DeleteTexture leave the GL object alone.
    texture.external = true;
}

// Removes the record without any GL call; the native texture lives on with its creator.
void GfxDeviceGLES::UnregisterNativeTexture(GpuTextureId id)
{
    EraseGlTexture(id);
}

void* GfxDeviceGLES::GetNativeTexturePointer(GpuTextureId id)
{
    const GlTextureRecord* texture = FindGlTexture(id);
    // The reverse of RegisterNativeTexture: the GL name is widened into a pointer value. A null
    // result means either an unknown id or a record that has no GL name yet.
    return texture != nullptr ? reinterpret_cast<void*>(uintptr_t(texture->name)) : nullptr;
}

void GfxDeviceGLES::SetTextureName(GpuTextureId id, const char* name)
{
    // An id without a record is skipped, so a label set before the texture exists is not kept for
    // later.
    if (const GlTextureRecord* texture = FindGlTexture(id))
        // Length 0: the label ends at its terminating zero.
        m_Api.SetObjectLabel(kGlObjectTexture, texture->name, 0, name);
}
