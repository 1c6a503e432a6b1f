#pragma once

#include "Platform/Metal/MTLObject.h"
#include "Platform/Metal/MTLTextureDescriptor.h"
#include "Platform/Metal/MTLTypes.h"

class MTLDevice;

class MTLTexture : public MTLObject
{
public:
    MTLPixelFormat pixelFormat() const { return m_Descriptor.pixelFormat; }
    MTLTextureType textureType() const { return m_Descriptor.textureType; }
    uint64_t width() const { return m_Descriptor.width; }
    uint64_t height() const { return m_Descriptor.height; }
    uint64_t depth() const { return m_Descriptor.depth; }
    uint64_t mipmapLevelCount() const { return m_Descriptor.mipmapLevelCount; }
    uint64_t sampleCount() const { return m_Descriptor.sampleCount; }
    uint64_t arrayLength() const { return m_Descriptor.arrayLength; }

    // Writes pixels of the region at a level and slice (face of a cube, layer of an array).
    // Row 0 of the bytes is the region's top row. Compressed formats pass rows of blocks;
    // bytesPerRow 0 means the rows are packed.
    void replaceRegion(const MTLRegion& region, uint64_t level, uint64_t slice, const void* bytes, uint64_t bytesPerRow,
                       uint64_t bytesPerImage);
    void replaceRegion(const MTLRegion& region, uint64_t level, const void* bytes, uint64_t bytesPerRow)
    {
        replaceRegion(region, level, 0, bytes, bytesPerRow, 0);
    }
    // Reads pixels of a region of a level (slice 0), top row first; only after the command
    // buffers that wrote the texture completed.
    void getBytes(void* bytes, uint64_t bytesPerRow, const MTLRegion& region, uint64_t level);

    uint32_t GlTexture() const { return m_GlTexture; }
    uint32_t GlTarget() const { return m_GlTarget; }
    // The format the OpenGL ES texture holds: RGBA8 for compressed formats decoded on upload.
    MTLPixelFormat StoredFormat() const { return m_StoredFormat; }
    MTLDevice* device() const { return m_Device; }

private:
    friend class MTLDevice;
    MTLTexture(MTLDevice* device, const MTLTextureDescriptor& descriptor);
    ~MTLTexture() override;
    void CreateStorage();
    void WriteImage(const MTLRegion& region, uint64_t level, uint64_t slice, const void* bytes, uint64_t bytesPerRow);

    MTLDevice* m_Device;
    MTLTextureDescriptor m_Descriptor;
    MTLPixelFormat m_StoredFormat;
    uint32_t m_GlTexture = 0;
    uint32_t m_GlTarget = 0;
};

// Decodes a compressed image the driver cannot sample into RGBA8 pixels (width × height, top row
// first); false when it cannot. The engine registers these for PVRTC (and ASTC where the driver
// lacks it), so the layer stays below the engine's texture code.
using MTLCompressedImageDecoder = bool (*)(MTLPixelFormat format, const void* blocks, uint64_t width, uint64_t height,
                                          uint8_t* rgba);
void MTLRegisterCompressedImageDecoder(MTLCompressedImageDecoder decoder);
