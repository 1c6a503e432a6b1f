/*
 * Creates, fills, names and frees the Metal device's buffers, textures, samplers and render
 * surfaces, and binds textures for drawing. The table m_Textures ties it together: uploads, native
 * registration and surface creation put a texture under an id, and naming, sampler settings and
 * binding look it up there. Sampler settings are only stored with the texture; binding turns them
 * into a sampler state shared through m_Samplers. A texture must therefore exist before its
 * settings are given, since settings for an unknown id are dropped. Buffers do not use that table:
 * they are registered on creation and unregistered before deletion.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/metal/BufferMetal.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalTextureFormats.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/DecompressImage.h"
#include "Runtime/Image/ImageByteSize.h"
#include "Runtime/Image/MipLevelCount.h"

namespace
{
// The sample count matters only for dimensions that reach the default case: with 1 sample they
// give a plain 2D texture, with 2 or more a multisample one. The 3D, cube and array cases ignore
// it.
MTLTextureType MetalTextureTypeOf(int32_t dimension, int32_t samples)
{
    switch (dimension)
    {
    case kTexDim3D: return MTLTextureType3D;
    case kTexDimCube: return MTLTextureTypeCube;
    case kTexDim2DArray: return MTLTextureType2DArray;
    default: return samples >= 2 ? MTLTextureType2DMultisample : MTLTextureType2D;
    }
}

// Any kind other than index is counted as a vertex upload. The conditional expressions yield the
// counter itself, not a copy, so the increment and the addition change the stats object directly.
void CountMetalBufferUpload(GfxDeviceStats& stats, const GfxBuffer& buffer, uint32_t size)
{
    const bool index = buffer.GetKind() == kGfxBufferKindIndex;
    ++(index ? stats.indexBufferUploads : stats.vertexBufferUploads);
    (index ? stats.indexBufferUploadBytes : stats.vertexBufferUploadBytes) += int32_t(size);
}

// The layer asks the engine's decoders for compressed formats the driver cannot sample.
bool DecodeMetalCompressedImage(MTLPixelFormat format, const void* blocks, uint64_t width, uint64_t height, uint8_t* rgba)
{
    // Zero stands for a pixel format with no engine counterpart. The && then returns false before
    // the decoder runs, so rgba is left untouched.
    const int32_t textureFormat = MetalCompressedTextureFormatOf(format);
    return textureFormat != 0 && DecompressNativeTextureFormat(TextureFormat(textureFormat), int(width), int(height),
                                                               static_cast<const uint8_t*>(blocks), int(width), int(height), rgba);
}
}

VertexDeclaration* VertexDeclarationCacheMetal::CreateDeclaration(const VertexChannelLayout& layout)
{
    return QUORL_NEW(VertexDeclarationMetal, kMemGfxDevice, layout);
}

void VertexDeclarationCacheMetal::DestroyDeclaration(VertexDeclaration* declaration)
{
    // The memory label matches the one CreateDeclaration allocates with; change them together.
    QUORL_DELETE(declaration, kMemGfxDevice);
}

VertexDeclaration* GfxDeviceMetal::GetVertexDeclaration(const VertexChannelLayout& layout)
{
    return m_Declarations.GetVertexDeclaration(layout);
}

GfxBuffer* GfxDeviceMetal::CreateIndexBuffer()
{
    // Only the kind is known at this point. The size and contents arrive later through
    // UpdateBuffer, and DeleteBuffer undoes the registration.
    auto* buffer = QUORL_NEW(BufferMetal, kMemGfxDevice, kGfxBufferKindIndex);
    RegisterBuffer(buffer);
    return buffer;
}

GfxBuffer* GfxDeviceMetal::CreateVertexBuffer()
{
    auto* buffer = QUORL_NEW(BufferMetal, kMemGfxDevice, kGfxBufferKindVertex);
    RegisterBuffer(buffer);
    return buffer;
}

void GfxDeviceMetal::UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t, uint32_t size, const void* data, uint32_t)
{
    if (buffer == nullptr)
        return;
    // A null data pointer still reaches Update with its size and usage, but only a call that
    // brings data is counted as an upload.
    static_cast<BufferMetal*>(buffer)->Update(*m_Device, usage, size, data, m_FrameNumber.load(), m_LastCompletedFrame.load());
    if (data != nullptr)
        CountMetalBufferUpload(m_Stats, *buffer, size);
}

void* GfxDeviceMetal::BeginBufferWrite(GfxBuffer* buffer, uint32_t offset, uint32_t size)
{
    // The range must lie within the current buffer size: with 1024 bytes, offset 768 and size 256
    // pass, while size 257 returns null. Callers have to handle null before writing.
    if (buffer == nullptr || offset + size > buffer->GetBufferSize())
        return nullptr;
    // The whole requested size is counted up front, however much the caller then writes.
    CountMetalBufferUpload(m_Stats, *buffer, size);
    return static_cast<BufferMetal*>(buffer)->BeginWrite(*m_Device, offset, m_FrameNumber.load(), m_LastCompletedFrame.load());
}

// Nothing is left to do here, as the upload was already counted in BeginBufferWrite.
void GfxDeviceMetal::EndBufferWrite(GfxBuffer*, uint32_t)
{
}

void GfxDeviceMetal::DeleteBuffer(GfxBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    UnregisterBuffer(buffer);
    // The slots hold plain pointers that keep nothing alive, so those naming this buffer's current
    // Metal buffer are emptied. This has to precede the delete because Current() needs the live
    // object.
    for (MTLBuffer*& bound : m_BoundVertexBuffers)
        if (bound == static_cast<BufferMetal*>(buffer)->Current())
            bound = nullptr;
    QUORL_DELETE(static_cast<BufferMetal*>(buffer), kMemGfxDevice);
}

MTLTexture* GfxDeviceMetal::GetTexture(GpuTextureId id) const
{
    // Using find rather than operator[] keeps a lookup from adding an empty record for an unknown
    // id, which gets null instead.
    const auto found = m_Textures.find(id);
    return found != m_Textures.end() ? found->second.texture.get() : nullptr;
}

void GfxDeviceMetal::RegisterNativeTexture(GpuTextureId id, void* nativeTexture)
{
    // An id that is already present keeps its sampler settings, as only the texture member is
    // replaced. A new id starts with a default record.
    m_Textures[id].texture = static_cast<MTLTexture*>(nativeTexture);
}

void GfxDeviceMetal::UnregisterNativeTexture(GpuTextureId id)
{
    m_Textures.erase(id);
}

void GfxDeviceMetal::DeleteTexture(GpuTextureId id)
{
    // The sampler settings live in the same record and go with it, so an id that is used again
    // needs SetTextureParams again.
    m_Textures.erase(id);
}

void* GfxDeviceMetal::GetNativeTexturePointer(GpuTextureId id)
{
    MTLTexture* texture = GetTexture(id);
    // The retain and autorelease pair keeps the texture alive for the caller until the current
    // autorelease pool drains, even if the id is deleted in the meantime. The caller does not
    // release it.
    return texture != nullptr ? texture->retain()->autorelease() : nullptr;
}

void GfxDeviceMetal::SetTextureName(GpuTextureId id, const char* name)
{
    if (MTLTexture* texture = GetTexture(id))
        texture->setLabel(name != nullptr ? name : "");
}

void GfxDeviceMetal::SetTextureParams(GpuTextureId textureId, TextureDimension, int32_t filterMode, int32_t wrapMode, int32_t anisoLevel,
                                      float, bool, int32_t, int32_t)
{
    const auto found = m_Textures.find(textureId);
    if (found == m_Textures.end())
        return;
    // Nothing is sent to Metal here; the key takes effect when BindTexture next passes it to
    // SamplerFor. Values are forced into range first, so a filter of 5 becomes 2, any nonzero wrap
    // becomes 1 and an anisotropy of 300 becomes 255.
    MetalSamplerKey& key = found->second.sampler;
    key.filter = uint8_t(std::clamp(filterMode, 0, 2));
    key.wrap = uint8_t(wrapMode != 0 ? 1 : 0);
    key.anisotropy = uint8_t(std::clamp(anisoLevel, 0, 255));
    key.flags |= 1;
}

void GfxDeviceMetal::SetRenderSurfaceName(RenderSurfaceRef* record, const char* name)
{
    auto* surface = static_cast<RenderSurfaceMetal*>(record);
    if (surface == nullptr || (surface->flags & kSurfaceCreateNoStorage))
        return;
    // Either texture may be absent. A surface with depth and stencil holds the same texture in
    // both members, so it simply gets the same label twice.
    for (MTLRef<MTLTexture>* texture : {&surface->texture, &surface->secondTexture})
        if (*texture)
            (*texture)->setLabel(name != nullptr ? name : "");
}

void GfxDeviceMetal::SetBufferName(GfxBuffer* buffer, const char* name)
{
    if (MTLBuffer* current = buffer != nullptr ? static_cast<BufferMetal*>(buffer)->Current() : nullptr)
        current->setLabel(name != nullptr ? name : "");
}

// Returns the sampler state for a key, creating it on first use. Textures with equal settings
// share one state, which m_Samplers owns; the caller gets a borrowed pointer.
MTLSamplerState* GfxDeviceMetal::SamplerFor(const MetalSamplerKey& key)
{
    auto found = m_Samplers.find(key);
    if (found != m_Samplers.end())
        return found->second.get();
    MTLRef<MTLSamplerDescriptor> descriptor = MTLRef<MTLSamplerDescriptor>::Adopt(new MTLSamplerDescriptor);
    // Filter 0 is nearest throughout, 1 is linear within a mip level but picks the nearest level,
    // and 2 also blends between levels.
    const bool linear = key.filter != 0;
    descriptor->minFilter = descriptor->magFilter = linear ? MTLSamplerMinMagFilterLinear : MTLSamplerMinMagFilterNearest;
    descriptor->mipFilter = key.filter == 2 ? MTLSamplerMipFilterLinear : MTLSamplerMipFilterNearest;
    const MTLSamplerAddressMode address = key.wrap == 0 ? MTLSamplerAddressModeRepeat : MTLSamplerAddressModeClampToEdge;
    descriptor->sAddressMode = descriptor->tAddressMode = descriptor->rAddressMode = address;
    // Zero leaves the descriptor's default in place. Larger values are capped at 16, the most
    // Metal accepts, so a stored 255 becomes 16.
    if (key.anisotropy > 0)
        descriptor->maxAnisotropy = std::min<uint64_t>(key.anisotropy, 16);
    // The label has to be set before the state is created from the descriptor. It leaves out
    // anisotropy, so different states can carry the same label, such as "Sampler_flt2_wrap1".
    descriptor->setLabel("Sampler_flt" + std::to_string(key.filter) + "_wrap" + std::to_string(key.wrap));
    MTLRef<MTLSamplerState> state = MTLRef<MTLSamplerState>::Adopt(m_Device->newSamplerStateWithDescriptor(descriptor.get()));
    return m_Samplers.emplace(key, state).first->second.get();
}

void GfxDeviceMetal::BindTexture(ShaderStage stage, int32_t unit, int32_t samplerUnit, GpuTextureId id)
{
    // Without a known texture, an open encoder and a vertex or fragment stage nothing is bound,
    // and the caller is not told.
    const auto found = m_Textures.find(id);
    if (found == m_Textures.end() || !m_Encoder || (stage != kShaderStageVertex && stage != kShaderStageFragment))
        return;
    MTLSamplerState* sampler = SamplerFor(found->second.sampler);
    // A negative sampler unit means the sampler shares the texture's index: unit 3 with
    // samplerUnit -1 uses sampler index 3.
    const int32_t samplerIndex = samplerUnit >= 0 ? samplerUnit : unit;
    if (stage == kShaderStageFragment)
    {
        m_Encoder->setFragmentTexture(found->second.texture.get(), uint64_t(unit));
        m_Encoder->setFragmentSamplerState(sampler, uint64_t(samplerIndex));
    }
    else
    {
        m_Encoder->setVertexTexture(found->second.texture.get(), uint64_t(unit));
        m_Encoder->setVertexSamplerState(sampler, uint64_t(samplerIndex));
    }
}

void GfxDeviceMetal::SetTextures(ShaderStage stage, int32_t count, const GfxTextureBinding* bindings)
{
    // BindTexture does nothing without an encoder, so the pass has to be open before the loop
    // starts.
    EnsurePassOpen();
    for (int32_t i = 0; i < count; ++i)
    {
        const GfxTextureBinding& binding = bindings[i];
        // These checks also guard the index into m_BoundTextures. A binding out of range is
        // skipped and the remaining ones are still handled.
        if (binding.unit < 0 || binding.unit >= 32 || stage >= kPassProgramSlotCount)
            continue;
        int32_t& recorded = m_BoundTextures[stage][binding.unit];
        if (recorded == binding.textureId)
            continue;
        BindTexture(stage, binding.unit, binding.samplerIndex, binding.textureId);
        // Only an id that has a record is remembered as bound. Remembering an unknown one would
        // make the comparison above skip it on later calls, even after its texture had been
        // uploaded.
        if (m_Textures.count(binding.textureId) != 0)
            recorded = binding.textureId;
    }
}

// Shared path of the full texture uploads. It creates the texture if the id has none, then copies
// every slice, mip level and depth plane, converting pixels where the upload format differs from
// the source format. The data must hold the levels of a slice one after another, largest first,
// without padding between them.
void GfxDeviceMetal::UploadCommon(GpuTextureId id, int32_t dimension, int32_t format, const uint8_t* data, size_t sliceStride,
                                  int32_t width, int32_t height, int32_t depth, int32_t mipCount, int32_t colorSpace)
{
    // The static initializer registers the decoder once, on the first upload, ahead of any texture
    // creation in this function.
    static const bool decoderRegistered = [] {
        MTLRegisterCompressedImageDecoder(&DecodeMetalCompressedImage);
        return true;
    }();
    (void)decoderRegistered;
    MetalUploadFormat upload = MetalUploadFormatOf(format, colorSpace == 1);
    bool decodeHere = false;
    if (IsUnsupportedCompressedFormat(TextureFormat(format)))
    {
        PrintDecompressionWarning(TextureFormat(format));
        // A format the device cannot sample is decoded on the CPU, so the texture itself is
        // created as RGBA8 and the mapping chosen above is replaced.
        upload = MetalUploadFormat {MTLPixelFormatRGBA8Unorm, 4};
        decodeHere = true;
    }
    const bool cube = dimension == kTexDimCube;
    const int32_t levels = MetalUploadMipCount(format, mipCount, cube);
    TextureRecord& record = m_Textures[id];
    // Later uploads to the same id write into the existing texture. It is not resized or given
    // another format, so their size, format and level count must fit it.
    if (!record.texture)
    {
        MTLRef<MTLTextureDescriptor> descriptor = MTLRef<MTLTextureDescriptor>::Adopt(new MTLTextureDescriptor);
        descriptor->width = uint64_t(width);
        descriptor->height = uint64_t(height);
        // The depth parameter carries the layer count for arrays. Six layers give a depth of 1 and
        // an arrayLength of 6, whereas a volume of depth 6 gives the reverse.
        descriptor->depth = dimension == kTexDim2DArray ? 1 : uint64_t(std::max(1, depth));
        descriptor->arrayLength = dimension == kTexDim2DArray ? uint64_t(depth) : 1;
        descriptor->pixelFormat = upload.pixelFormat;
        descriptor->mipmapLevelCount = uint64_t(levels);
        descriptor->textureType = MetalTextureTypeOf(dimension, 1);
        record.texture = MTLRef<MTLTexture>::Adopt(m_Device->newTextureWithDescriptor(descriptor.get()));
        if (!record.texture)
        {
            // operator[] has already inserted a record, so it is removed again; otherwise the id
            // would count as known while having no texture.
            m_Textures.erase(id);
            return;
        }
    }
    const bool pvrtc = format >= 30 && format <= 33;
    const int32_t slices = cube ? 6 : dimension == kTexDim2DArray ? depth : 1;
    const int32_t volumeDepth = dimension == kTexDim3D ? depth : 1;
    std::vector<uint8_t> scratch;
    for (int32_t slice = 0; slice < slices; ++slice)
    {
        // Each slice starts at its own multiple of sliceStride, whatever the previous slice
        // consumed. With a single slice the stride has no effect, so callers may pass 0.
        const uint8_t* source = data + size_t(slice) * sliceStride;
        for (int32_t level = 0; level < levels; ++level)
        {
            // Each side halves per level but stays at least 1: a 256 by 64 image is 2 by 1 at
            // level 7. Only volumes shrink in depth, so 8 planes become 2 at level 2.
            const int32_t w = std::max(1, width >> level), h = std::max(1, height >> level);
            const int32_t d = std::max(1, volumeDepth >> level);
            // Measured in the source format, because it moves the source pointer. Using the upload
            // format would misplace every later plane and level whenever pixels are converted.
            const int64_t sourceBytes = ComputeImageByteSize(w, h, TextureFormat(format));
            for (int32_t z = 0; z < d; ++z)
            {
                const uint8_t* pixels = source;
                if (decodeHere || upload.uploadFormat != format)
                {
                    // One scratch buffer serves the whole upload; assign resizes it for the
                    // current level and clears it.
                    scratch.assign(size_t(ComputeImageByteSize(w, h, TextureFormat(upload.uploadFormat))), 0);
                    if (decodeHere)
                        DecompressNativeTextureFormat(TextureFormat(format), w, h, source, w, h, scratch.data());
                    else
                        BlitImage(PixelImageView(w, h, int(ComputeImageByteSize(w, 1, TextureFormat(upload.uploadFormat))),
                                                 TextureFormat(upload.uploadFormat), scratch.data()),
                                  PixelImageView(w, h, int(ComputeImageByteSize(w, 1, TextureFormat(format))), TextureFormat(format), source),
                                  0);
                    pixels = scratch.data();
                }
                // Metal expects 0 bytes per row for PVRTC data, which is not laid out in rows.
                // Other formats use the tightly packed row size of the upload format, since pixels
                // may point at converted data.
                const uint64_t rowBytes = pvrtc ? 0 : uint64_t(ComputeImageByteSize(w, 1, TextureFormat(upload.uploadFormat)));
                MTLRegion region {{0, 0, uint64_t(z)}, {uint64_t(w), uint64_t(h), 1}};
                // One depth plane is written per call, so the bytes per image can stay 0.
                record.texture->replaceRegion(region, uint64_t(level), uint64_t(slice), pixels, rowBytes, 0);
                source += sourceBytes;
            }
        }
    }
}

void GfxDeviceMetal::UploadTexture2D(GpuTextureId id, TextureDimension dimension, const uint8_t* data, size_t, int32_t width, int32_t height,
                                     int32_t format, int32_t mipCount, uint32_t, int32_t colorSpace)
{
    // An empty image leaves the table untouched, so the id gets no record from this call.
    if (width == 0 || height == 0)
        return;
    UploadCommon(id, dimension, format, data, 0, width, height, 1, mipCount, colorSpace);
}

void GfxDeviceMetal::UploadTextureCube(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t size, int32_t format,
                                       int32_t mipCount, uint32_t, int32_t colorSpace)
{
    // Cube faces are square, so size serves as both width and height, and elementSize is the
    // distance from one face to the next.
    UploadCommon(id, kTexDimCube, format, data, elementSize, size, size, 1, mipCount, colorSpace);
}

void GfxDeviceMetal::UploadTexture3D(GpuTextureId id, const uint8_t* data, size_t, int32_t width, int32_t height, int32_t depth, int32_t format,
                                     int32_t mipCount, uint32_t)
{
    // Depth planes follow one another within each level, so no stride is needed. The color space
    // is fixed at 0, which means the sRGB mapping is never requested for volumes.
    UploadCommon(id, kTexDim3D, format, data, 0, width, height, depth, mipCount, 0);
}

void GfxDeviceMetal::UploadTexture2DArray(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t width, int32_t height,
                                          int32_t layerCount, int32_t format, int32_t mipCount, uint32_t, int32_t colorSpace)
{
    // The layer count travels in the depth parameter, where UploadCommon turns it into the array
    // length.
    UploadCommon(id, kTexDim2DArray, format, data, elementSize, width, height, layerCount, mipCount, colorSpace);
}

void GfxDeviceMetal::UploadTextureSubData2D(GpuTextureId id, const uint8_t* data, size_t, int32_t mipLevel, int32_t x, int32_t y,
                                            int32_t width, int32_t height, int32_t format, int32_t colorSpace)
{
    // The texture must already exist, as a partial update never creates one. It writes to slice 0
    // of the given level.
    MTLTexture* texture = GetTexture(id);
    if (texture == nullptr || data == nullptr)
        return;
    const MetalUploadFormat upload = MetalUploadFormatOf(format, colorSpace == 1);
    std::vector<uint8_t> scratch;
    const uint8_t* pixels = data;
    // The data must be tightly packed in the given format. When the texture stores another one,
    // the rectangle is converted first, and the row size passed below is that of the converted
    // pixels.
    if (upload.uploadFormat != format)
    {
        scratch.assign(size_t(ComputeImageByteSize(width, height, TextureFormat(upload.uploadFormat))), 0);
        BlitImage(PixelImageView(width, height, int(ComputeImageByteSize(width, 1, TextureFormat(upload.uploadFormat))),
                                 TextureFormat(upload.uploadFormat), scratch.data()),
                  PixelImageView(width, height, int(ComputeImageByteSize(width, 1, TextureFormat(format))), TextureFormat(format), data), 0);
        pixels = scratch.data();
    }
    texture->replaceRegion(MTLRegionMake2D(uint64_t(x), uint64_t(y), uint64_t(width), uint64_t(height)), uint64_t(mipLevel), 0, pixels,
                           uint64_t(ComputeImageByteSize(width, 1, TextureFormat(upload.uploadFormat))), 0);
}

size_t GfxDeviceMetal::GetRenderSurfaceRecordSize(bool) const
{
    // The methods below cast each RenderSurfaceRef to RenderSurfaceMetal, so whoever allocates a
    // record needs room for the larger type.
    return sizeof(RenderSurfaceMetal);
}

bool GfxDeviceMetal::CreateColorSurfacePlatform(RenderSurfaceRef* record, int32_t format)
{
    auto* surface = static_cast<RenderSurfaceMetal*>(record);
    // A surface without storage counts as success and gets no texture.
    if (surface == nullptr || (surface->flags & kSurfaceCreateNoStorage))
        return true;
    MTLRef<MTLTextureDescriptor> descriptor = MTLRef<MTLTextureDescriptor>::Adopt(new MTLTextureDescriptor);
    // The clamped count is written back, so the surface records what was actually requested from
    // Metal: 8 becomes 4 and 0 becomes 1.
    surface->samples = std::clamp(surface->samples, 1, 4);
    descriptor->textureType = MetalTextureTypeOf(surface->dimension, surface->samples);
    descriptor->width = uint64_t(surface->width);
    descriptor->height = uint64_t(surface->height);
    descriptor->depth = surface->dimension == kTexDim3D ? uint64_t(surface->depth) : 1;
    descriptor->arrayLength = surface->dimension == kTexDim2DArray ? uint64_t(surface->depth) : 1;
    descriptor->pixelFormat = MetalRenderTextureFormatOf(format, (surface->flags & kSurfaceMetalSRGB) != 0);
    descriptor->mipmapLevelCount = (surface->flags & kSurfaceMetalMipMaps)
                                       ? uint64_t(CalculateMipLevelCount(surface->width, surface->height,
                                                                         surface->dimension == kTexDim3D ? surface->depth : 1))
                                       : 1;
    descriptor->sampleCount = uint64_t(surface->samples);
    surface->texture = MTLRef<MTLTexture>::Adopt(m_Device->newTextureWithDescriptor(descriptor.get()));
    // Drops a resolve texture left from an earlier creation, in case the surface is now
    // single-sampled.
    surface->secondTexture.Reset();
    if (surface->samples > 1)
    {
        // The copy is taken once the descriptor is complete, so size, pixel format and mip count
        // match the multisampled texture; only sample count and type change.
        MTLRef<MTLTextureDescriptor> resolve = MTLRef<MTLTextureDescriptor>::Adopt(descriptor->copy());
        resolve->sampleCount = 1;
        resolve->textureType = MTLTextureType2D;
        surface->secondTexture = MTLRef<MTLTexture>::Adopt(m_Device->newTextureWithDescriptor(resolve.get()));
    }
    // Every pass into a multisampled surface resolves into its second texture: that is the one
    // shaders sample under the surface's texture id.
    const MTLRef<MTLTexture>& sampled = surface->samples > 1 ? surface->secondTexture : surface->texture;
    // A textureId of 0 means the surface is not exposed for sampling. Otherwise the table shares
    // ownership of the texture, and sampler settings already stored under the id are kept.
    if (surface->textureId != 0 && sampled)
        m_Textures[surface->textureId].texture = sampled;
    return true;
}

bool GfxDeviceMetal::CreateDepthSurfacePlatform(RenderSurfaceRef* record, int32_t depthFormat)
{
    auto* surface = static_cast<RenderSurfaceMetal*>(record);
    // A depth format of 0 asks for no depth buffer, which is also a success. Of the other values,
    // 2 adds stencil and the rest give depth alone.
    if (surface == nullptr || (surface->flags & kSurfaceCreateNoStorage) || depthFormat == 0)
        return true;
    MTLRef<MTLTextureDescriptor> descriptor = MTLRef<MTLTextureDescriptor>::Adopt(new MTLTextureDescriptor);
    surface->samples = std::clamp(surface->samples, 1, 4);
    descriptor->textureType = MetalTextureTypeOf(surface->dimension, surface->samples);
    descriptor->width = uint64_t(surface->width);
    descriptor->height = uint64_t(surface->height);
    descriptor->sampleCount = uint64_t(surface->samples);
    // Depth with stencil is one combined texture here: OpenGL ES does not attach separate depth
    // and stencil images; the stencil record names the same texture.
    descriptor->pixelFormat = depthFormat == 2 ? MTLPixelFormatDepth32Float_Stencil8 : MTLPixelFormatDepth32Float;
    surface->texture = MTLRef<MTLTexture>::Adopt(m_Device->newTextureWithDescriptor(descriptor.get()));
    surface->secondTexture.Reset();
    if (depthFormat == 2)
        surface->secondTexture = surface->texture;
    // Unlike a color surface, a depth surface has no resolve texture, so its id names the rendered
    // texture itself.
    if (surface->textureId != 0 && surface->texture)
        m_Textures[surface->textureId].texture = surface->texture;
    return true;
}

void GfxDeviceMetal::DestroyRenderSurfacePlatform(RenderSurfaceRef* record)
{
    auto* surface = static_cast<RenderSurfaceMetal*>(record);
    if (surface == nullptr)
        return;
    // The table holds its own reference, so it has to be dropped along with the two in the surface
    // for the texture to be released. The record itself is not freed here.
    if (surface->textureId != 0)
        m_Textures.erase(surface->textureId);
    surface->texture.Reset();
    surface->secondTexture.Reset();
}

void GfxDeviceMetal::CopyRenderSurfaceRecord(RenderSurfaceRef* destination, const RenderSurfaceRef* source)
{
    auto* to = static_cast<RenderSurfaceMetal*>(destination);
    const auto* from = static_cast<const RenderSurfaceMetal*>(source);
    // This assigns only the base part; the members added by RenderSurfaceMetal follow one by one,
    // so a new member there needs a line here too. Copying the references shares the textures
    // rather than their pixels. Both records must be non-null.
    static_cast<RenderSurfaceRef&>(*to) = static_cast<const RenderSurfaceRef&>(*from);
    to->screenOrigin = from->screenOrigin;
    to->texture = from->texture;
    to->secondTexture = from->secondTexture;
}
