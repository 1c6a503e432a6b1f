/*
 * Hands out textures to render into and shows the finished ones. nextDrawable takes the next
 * texture of a ring, remaking it when size or format changed, and wraps it in a drawable.
 * Presenting that drawable leads to Show, which records the texture and, if a window is set and
 * the device's context is current on this thread, has ShowInWindow blit it to the window's surface
 * and swap. The ring, the window surface and the present counters all live in the layer.
 */
#include "Platform/Metal/CAMetalLayer.h"

#include <GLES3/gl32.h>

#include "Platform/GLES/GlesContext.h"
#include "Platform/Metal/MTLDevice.h"
#include "Platform/Metal/MTLTextureDescriptor.h"

namespace
{
// The framebuffer and scissor state a window present changes, put back afterwards.
struct MetalWindowPresentState
{
    GLint readFramebuffer = 0;
    GLint drawFramebuffer = 0;
    GLboolean scissor = GL_FALSE;

    MetalWindowPresentState()
    {
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    ~MetalWindowPresentState()
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFramebuffer));
        // Only the enabled case needs restoring, because ShowInWindow has turned the test off by
        // then.
        if (scissor)
            glEnable(GL_SCISSOR_TEST);
    }
};
}

CAMetalDrawable::CAMetalDrawable(CAMetalLayer* layer, MTLTexture* texture) : MTLDrawable(texture), m_Layer(layer)
{
}

void CAMetalDrawable::Present(MTLDevice* device)
{
    MTLDrawable::Present(device);
    m_Layer->Show(texture(), device);
}

CAMetalLayer::~CAMetalLayer()
{
    if (m_WindowSurface != 0)
        DestroyGlesSurface(m_WindowSurface);
}

void CAMetalLayer::setDevice(MTLDevice* device)
{
    m_Device = device;
    // The textures were made by the former device; emptying the ring makes nextDrawable create new
    // ones on this device.
    m_Textures.clear();
}

void CAMetalLayer::setBackgroundColor(float red, float green, float blue, float alpha)
{
    m_Background[0] = red;
    m_Background[1] = green;
    m_Background[2] = blue;
    m_Background[3] = alpha;
}

void CAMetalLayer::setDrawableSize(uint64_t width, uint64_t height)
{
    // Existing textures are left alone here; nextDrawable replaces each one when its turn comes
    // and its size no longer fits.
    m_Width = width;
    m_Height = height;
}

CAMetalDrawable* CAMetalLayer::nextDrawable()
{
    if (!m_Device || m_Width == 0 || m_Height == 0)
        return nullptr;
    const auto stale = [this](const MTLRef<MTLTexture>& texture) {
        return !texture || texture->width() != m_Width || texture->height() != m_Height || texture->pixelFormat() != m_PixelFormat;
    };
    // After setDevice this refills the ring with null entries, which count as stale; otherwise it
    // changes nothing.
    m_Textures.resize(kDrawableCount);
    MTLRef<MTLTexture>& texture = m_Textures[m_NextTexture];
    // Successive calls use textures 0, 1, 2 and then 0 again, so the fourth drawable shares its
    // texture with the first unless it was remade.
    m_NextTexture = (m_NextTexture + 1) % kDrawableCount;
    if (stale(texture))
    {
        MTLRef<MTLTextureDescriptor> descriptor = MTLRef<MTLTextureDescriptor>::Adopt(new MTLTextureDescriptor);
        descriptor->pixelFormat = m_PixelFormat;
        descriptor->width = m_Width;
        descriptor->height = m_Height;
        texture = MTLRef<MTLTexture>::Adopt(m_Device->newTextureWithDescriptor(descriptor.get()));
        if (!texture)
            return nullptr;
        texture->setLabel("CAMetalDrawable");
    }
    return static_cast<CAMetalDrawable*>((new CAMetalDrawable(this, texture.get()))->autorelease());
}

void CAMetalLayer::Show(MTLTexture* texture, MTLDevice* device)
{
    // Recorded before any window work, so PresentedTexture and PresentedCount also advance without
    // a window or when showing fails.
    m_Presented = texture;
    ++m_PresentedCount;
    if (m_NativeWindow != 0 && texture != nullptr && device != nullptr && device->IsCurrentOnThisThread() && ShowInWindow(texture, device))
        ++m_WindowPresentCount;
}

// Draws the texture over the window's surface with the device's context and shows it; the context
// is left current without a surface again, as the device keeps it.
bool CAMetalLayer::ShowInWindow(MTLTexture* texture, MTLDevice* device)
{
    // Created on the first present and kept until the layer is destroyed. If creation fails the
    // value stays 0 and the next present tries again.
    if (m_WindowSurface == 0)
        m_WindowSurface = CreateGlesWindowSurface(m_NativeWindow);
    int width = 0;
    int height = 0;
    // The size is asked for on each present, so the picture follows a resized window.
    if (m_WindowSurface == 0 || !QueryGlesSurfaceSize(m_WindowSurface, &width, &height) ||
        !MakeGlesContextCurrent(int(device->GlContext()), m_WindowSurface))
        return false;
    {
        // The inner scope ends before the swap, so the bindings are restored while the context
        // that owns them is still current with this surface.
        MetalWindowPresentState saved;
        // The scissor test also clips blits, so a rectangle left over from rendering would cut the
        // picture.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, device->ReadFramebuffer());
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->GlTexture(), 0);
        // Framebuffer 0 is the window surface that was just made current.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        const GLint textureWidth = GLint(texture->width());
        const GLint textureHeight = GLint(texture->height());
        // Equal sizes copy pixel for pixel; otherwise the picture is stretched to the whole window
        // with linear filtering, without keeping its proportions.
        const bool sameSize = textureWidth == width && textureHeight == height;
        // Row 0 of a texture is the top of the image; the window's row 0 is its bottom.
        glBlitFramebuffer(0, 0, textureWidth, textureHeight, 0, height, width, 0, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
        // Detached so that the device's read framebuffer does not go on referring to a texture the
        // ring may replace.
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    }
    const bool shown = SwapGlesSurface(m_WindowSurface);
    MakeGlesContextCurrent(int(device->GlContext()));
    return shown;
}
