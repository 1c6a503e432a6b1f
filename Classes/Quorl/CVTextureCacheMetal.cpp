/*
 * Turns CPU pixel buffers into Metal textures: the cache keeps the device, and CreateTexture makes
 * a texture of the asked size, copies the pixels into it and hands it out behind VideoTexture, or
 * gives null when the device makes no texture.
 */
#include "Classes/Quorl/VideoTextureCacheFlavour.h"

#include "Platform/Metal/MTLDevice.h"
#include "Platform/Metal/MTLTexture.h"

namespace
{
class MetalVideoTexture : public VideoTexture
{
public:
    explicit MetalVideoTexture(MTLRef<MTLTexture> texture) : m_Texture(std::move(texture)) {}
    MTLTexture* GetMetalTexture() const override { return m_Texture.get(); }

private:
    MTLRef<MTLTexture> m_Texture;
};

// Frames come at most a few per refresh, so each gets a texture of its own; the layer's textures
// are released with their last reference.
class MetalVideoTextureCache : public VideoTextureCache
{
public:
    explicit MetalVideoTextureCache(MTLDevice* device) : m_Device(device) {}

    VideoTextureRef CreateTexture(const CVPixelBuffer& image, uint32_t width, uint32_t height) override
    {
        MTLRef<MTLTextureDescriptor> descriptor = MTLRef<MTLTextureDescriptor>::Adopt(new MTLTextureDescriptor);
        // Only 32RGBA is told apart; any other format is read as 8-bit BGRA, so the caller must
        // pass four-byte pixels.
        descriptor->pixelFormat = image.GetPixelFormatType() == kCVPixelFormatType_32RGBA ? MTLPixelFormatRGBA8Unorm : MTLPixelFormatBGRA8Unorm;
        descriptor->width = width;
        descriptor->height = height;
        MTLRef<MTLTexture> texture = MTLRef<MTLTexture>::Adopt(m_Device->newTextureWithDescriptor(descriptor.get()));
        if (!texture)
            return nullptr;
        // Rows may be padded, so the stride comes from the image and not from width times 4.
        texture->replaceRegion(MTLRegionMake2D(0, 0, width, height), 0, image.GetBaseAddress(), image.GetBytesPerRow());
        return std::make_shared<MetalVideoTexture>(std::move(texture));
    }

private:
    MTLRef<MTLDevice> m_Device;
};
}

VideoTextureCacheRef CreateMetalVideoTextureCache(MTLDevice* device)
{
    return device != nullptr ? std::make_shared<MetalVideoTextureCache>(device) : nullptr;
}
