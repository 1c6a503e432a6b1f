/*
 * Uploads pixel buffers into GPU textures and recycles those textures between frames. The factory
 * picks a Metal or an OpenGL ES cache; the OpenGL ES one is implemented here. CreateVideoTexture
 * checks the request and hands it to the cache, which takes a free slot or a new one, uploads the
 * pixels and returns a texture object. When the last reference to that object goes, its slot
 * returns to the free list, and a flush trims that list. The remaining functions turn a texture
 * into a handle for the selected API or build a pixel buffer to render into.
 */
#include "Classes/Quorl/CVTextureCache.h"

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Classes/QuorlAppController.h"
#include "Classes/Quorl/DisplayManager.h"
#include "Classes/Quorl/DisplaySurface.h"
#include "Classes/Quorl/GlesHelper.h"
#include "Classes/Quorl/MetalDeviceBridge.h"
#include "Classes/Quorl/VideoTextureCacheFlavour.h"
#include "Platform/App/NSAssertionHandler.h"
#include "Platform/GLES/EAGLContext.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
constexpr int32_t kCVReturnError = -6660;

bool IsMetalSelected()
{
    return ShellGetSelectedRenderingAPI() == apiMetal;
}

EAGLContext* MainDisplayContextGLES()
{
    if (QuorlAppController::GetAppController() != nullptr)
        if (DisplayConnection* display = DisplayManager::Instance().GetMainDisplay())
            if (QuorlDisplaySurfaceGLES* surface = display->GetSurfaceGLES(); surface != nullptr && surface->context)
                return surface->context.get();
    return EAGLContext::CurrentContext();
}

// The GL layout of a pixel buffer: BGRA through the format extension when the context has it,
// else RGBA (BGRA buffers are then swizzled on upload).
struct GlPixelLayout
{
    GLenum internalFormat;
    GLenum format;
    bool swizzle;
};

bool HasBgraExtension()
{
    // glGetString returns null when no context is current, which counts as not having the
    // extension, so the caller makes its context current first.
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions != nullptr && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888") != nullptr;
}
}

namespace
{
// Keeps the textures that are free for reuse; one in use is held by its GlesVideoTexture instead.
// The cache must be owned by a shared_ptr, since CreateTexture calls shared_from_this.
class GlesVideoTextureCache : public VideoTextureCache, public std::enable_shared_from_this<GlesVideoTextureCache>
{
public:
    explicit GlesVideoTextureCache(EAGLContext* context) : m_Context(context)
    {
        ContextScope scope(m_Context);
        m_HasBgra = HasBgraExtension();
    }
    ~GlesVideoTextureCache() override
    {
        ContextScope scope(m_Context);
        // Each live texture object holds a reference to the cache, so by now their slots are back
        // in the free list and none is missed.
        for (const Slot& slot : m_Free)
            GLES_CHK(glDeleteTextures(1, &slot.name));
    }

    struct Slot
    {
        GLuint name = 0;
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t pixelFormat = 0;
    };

    EAGLContext* GetContext() const override { return m_Context; }
    VideoTextureRef CreateTexture(const CVPixelBuffer& image, uint32_t width, uint32_t height) override;

    GlPixelLayout LayoutOf(uint32_t pixelFormat) const
    {
        if (pixelFormat == kCVPixelFormatType_32BGRA && m_HasBgra)
            return {GL_BGRA_EXT, GL_BGRA_EXT, false};
        return {GL_RGBA, GL_RGBA, pixelFormat == kCVPixelFormatType_32BGRA};
    }

    // A texture of the size and format, reused when one is free; `fresh` tells that its storage
    // is not yet allocated.
    Slot Take(uint32_t width, uint32_t height, uint32_t pixelFormat, bool* fresh)
    {
        // The match must be exact, because a reused slot is filled with glTexSubImage2D, which
        // cannot change the size or format of the storage.
        auto found = std::find_if(m_Free.begin(), m_Free.end(), [&](const Slot& slot) {
            return slot.width == width && slot.height == height && slot.pixelFormat == pixelFormat;
        });
        *fresh = found == m_Free.end();
        if (!*fresh)
        {
            Slot slot = *found;
            m_Free.erase(found);
            return slot;
        }
        Slot slot{0, width, height, pixelFormat};
        GLES_CHK(glGenTextures(1, &slot.name));
        return slot;
    }
    // Appending keeps the list ordered by time of release, which Flush relies on.
    void Recycle(const Slot& slot) { m_Free.push_back(slot); }
    void Flush() override
    {
        ContextScope scope(m_Context);
        // Newest last: keep the newest free texture of each size.
        for (size_t i = m_Free.size(); i-- > 0;)
        {
            // With free slots 64x64, 32x32, 64x64 of one format, the last two stay and the first
            // is deleted, as a newer match follows it. Walking from the back means an erase shifts
            // only slots already visited. The GL name is deleted before the erase because slot
            // refers into the vector.
            const Slot& slot = m_Free[i];
            const bool newer = std::any_of(m_Free.begin() + static_cast<std::ptrdiff_t>(i) + 1, m_Free.end(), [&](const Slot& other) {
                return other.width == slot.width && other.height == slot.height && other.pixelFormat == slot.pixelFormat;
            });
            if (newer)
            {
                GLES_CHK(glDeleteTextures(1, &slot.name));
                m_Free.erase(m_Free.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }

private:
    // Not owned: the context must outlive the cache, whose destructor still makes GL calls in it.
    EAGLContext* m_Context;
    bool m_HasBgra = false;
    std::vector<Slot> m_Free;
};

// Holds one slot for as long as it lives. Its destructor hands the slot back for reuse instead of
// deleting the GL texture, and its reference to the cache keeps the cache alive until then.
class GlesVideoTexture : public VideoTexture
{
public:
    GlesVideoTexture(std::shared_ptr<GlesVideoTextureCache> cache, GlesVideoTextureCache::Slot slot) : m_Cache(std::move(cache)), m_Slot(slot) {}
    ~GlesVideoTexture() override { m_Cache->Recycle(m_Slot); }
    uint32_t GetGLName() const override { return m_Slot.name; }

private:
    std::shared_ptr<GlesVideoTextureCache> m_Cache;
    GlesVideoTextureCache::Slot m_Slot;
};

void UploadPixels(const GlesVideoTextureCache& cache, const GlesVideoTextureCache::Slot& slot, bool fresh, const CVPixelBuffer& image)
{
    const GlPixelLayout layout = cache.LayoutOf(image.GetPixelFormatType());
    const uint8_t* pixels = image.GetBaseAddress();
    std::vector<uint8_t> swizzled;
    if (layout.swizzle)
    {
        // Works on a copy so the image buffer stays untouched. Swapping bytes 0 and 2 of each
        // pixel turns B, G, R, A = 10, 20, 30, 255 into 30, 20, 10, 255.
        swizzled.assign(pixels, pixels + image.GetBytesPerRow() * image.GetHeight());
        for (size_t i = 0; i < swizzled.size(); i += 4)
            std::swap(swizzled[i], swizzled[i + 2]);
        pixels = swizzled.data();
    }
    const auto width = static_cast<GLsizei>(slot.width);
    const auto height = static_cast<GLsizei>(slot.height);
    GLES_CHK(glPixelStorei(GL_UNPACK_ALIGNMENT, 4));
    // The target texture must already be bound. A fresh name has no storage yet, so it needs
    // glTexImage2D; a reused one keeps its storage and only gets new pixels.
    if (fresh)
        GLES_CHK(glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout.internalFormat), width, height, 0, layout.format,
                               GL_UNSIGNED_BYTE, pixels));
    else
        GLES_CHK(glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, layout.format, GL_UNSIGNED_BYTE, pixels));
}
}

VideoTextureRef GlesVideoTextureCache::CreateTexture(const CVPixelBuffer& image, uint32_t width, uint32_t height)
{
    ContextScope scope(m_Context);
    bool fresh = false;
    const Slot slot = Take(width, height, image.GetPixelFormatType(), &fresh);
    GLint previous = 0;
    // The binding is saved and put back, so rendering code that shares the context finds its 2D
    // texture still bound.
    GLES_CHK(glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous));
    GLES_CHK(glBindTexture(GL_TEXTURE_2D, slot.name));
    UploadPixels(*this, slot, fresh, image);
    GLES_CHK(glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous)));
    return std::make_shared<GlesVideoTexture>(shared_from_this(), slot);
}

VideoTextureCacheRef CreateVideoTextureCache()
{
    VideoTextureCacheRef cache;
    if (IsMetalSelected())
        cache = CreateMetalVideoTextureCache(MetalGetShellDevice());
    else if (EAGLContext* context = MainDisplayContextGLES())
        cache = std::make_shared<GlesVideoTextureCache>(context);
    // Both flavours report with the same words.
    if (cache == nullptr)
        PrintConsoleError("Error at CVOpenGLESTextureCacheCreate: %d\n", kCVReturnError);
    return cache;
}

EAGLContext* GetVideoTextureCacheContext(const VideoTextureCacheRef& cache)
{
    return cache != nullptr ? cache->GetContext() : nullptr;
}

void FlushVideoTextureCache(const VideoTextureCacheRef& cache)
{
    if (cache != nullptr)
        cache->Flush();
}

VideoTextureRef CreateVideoTexture(const VideoTextureCacheRef& cache, const CVImageBufferRef& image, uint32_t width, uint32_t height)
{
    VideoTextureRef texture;
    // A zero size or one beyond the image is refused, so a request 641 wide on a 640-wide image
    // gives null.
    if (cache != nullptr && image != nullptr && width != 0 && height != 0 && width <= image->GetWidth() && height <= image->GetHeight())
        texture = cache->CreateTexture(*image, width, height);
    if (texture == nullptr)
        PrintConsoleError("Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d\n", kCVReturnInvalidArgument);
    return texture;
}

uint32_t GetGLTextureFromCVTextureCache(const VideoTextureRef& texture)
{
    QUORL_SHELL_ASSERT(!IsMetalSelected(), "QuorlSelectedRenderingAPI() != apiMetal");
    return texture != nullptr ? texture->GetGLName() : 0;
}

MTLTexture* GetMetalTextureFromCVTextureCache(const VideoTextureRef& texture)
{
    QUORL_SHELL_ASSERT(IsMetalSelected(), "QuorlSelectedRenderingAPI() == apiMetal");
    return texture != nullptr ? texture->GetMetalTexture() : nullptr;
}

intptr_t GetTextureFromVideoTexture(const VideoTextureRef& texture)
{
    // Picking the getter by API keeps the assertion in each of them satisfied.
    if (IsMetalSelected())
        return reinterpret_cast<intptr_t>(GetMetalTextureFromCVTextureCache(texture));
    return static_cast<intptr_t>(GetGLTextureFromCVTextureCache(texture));
}

CVPixelBufferRef CreatePixelBufferForCache(uint32_t width, uint32_t height)
{
    CVPixelBufferAttributes attributes;
    attributes.openGLESCompatible = !IsMetalSelected();
    attributes.metalCompatible = IsMetalSelected();
    attributes.ioSurfaceBacked = true;
    CVPixelBufferRef buffer;
    CVPixelBufferCreate(width, height, kCVPixelFormatType_32BGRA, attributes, &buffer);
    return buffer;
}

VideoTextureRef CreateRenderTargetTexture(const VideoTextureCacheRef& cache, uint32_t width, uint32_t height,
                                          CVPixelBufferRef* outPixelBuffer)
{
    *outPixelBuffer = CreatePixelBufferForCache(width, height);
    // The buffer has already gone to the caller at this point, even when the texture cannot be
    // made.
    return CreateVideoTexture(cache, *outPixelBuffer, width, height);
}

bool CreateVideoCacheTarget(QuorlDisplaySurfaceBase& surface)
{
    if (surface.useVideoTextureCache)
        surface.videoTextureCache = CreateVideoTextureCache();
    if (surface.videoTextureCache == nullptr)
        return false;
    // The result reflects the cache alone; videoTexture can be null although true is returned.
    surface.videoTexture = CreateRenderTargetTexture(surface.videoTextureCache, surface.targetWidth, surface.targetHeight, &surface.videoPixelBuffer);
    return true;
}
