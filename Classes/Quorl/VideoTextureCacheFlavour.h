#pragma once
#include <cstdint>

#include "Classes/Quorl/CVTextureCache.h"

class MTLDevice;
class MTLTexture;

// What the two flavours of the video texture cache have in common. Arguments are checked by the
// caller (CVTextureCache.cpp) before they arrive here.
class VideoTexture
{
public:
    virtual ~VideoTexture() = default;
    virtual uint32_t GetGLName() const { return 0; }
    virtual MTLTexture* GetMetalTexture() const { return nullptr; }
};

class VideoTextureCache
{
public:
    virtual ~VideoTextureCache() = default;
    // The OpenGL ES context the textures live in; null for Metal.
    virtual EAGLContext* GetContext() const { return nullptr; }
    virtual void Flush() {}
    // Null when the GPU could not make the texture.
    virtual VideoTextureRef CreateTexture(const CVPixelBuffer& image, uint32_t width, uint32_t height) = 0;
};

// The Metal flavour: a texture of the device for each image (BGRA8 or RGBA8 by the buffer's
// format), written from the buffer's bytes.
VideoTextureCacheRef CreateMetalVideoTextureCache(MTLDevice* device);
