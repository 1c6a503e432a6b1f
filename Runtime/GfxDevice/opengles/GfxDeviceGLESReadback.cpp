// Reading pixels back from the OpenGL ES device: screenshots, image readback and grabs.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Core/Utilities/FloatToHalf.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/GfxDevice/opengles/GlRenderSurface.h"
#include "Runtime/GfxDevice/opengles/GlTextureTable.h"
#include "Runtime/Graphics/Image/PixelImageView.h"

namespace
{
int32_t BytesPerReadbackPixel(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatRGB24: return 3;
    case kTexFormatRGBA32:
    case kTexFormatARGB32: return 4;
    case kTexFormatRGBAHalf: return 8;
    case kTexFormatRGBAFloat:
    case kTexFormatARGBFloat: return 16;
    default: return 0;
    }
}

uint8_t ToByte(float value)
{
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
}

// Writes one RGBA pixel in the image's format.
void StorePixel(TextureFormat format, const float rgba[4], uint8_t* destination)
{
    switch (format)
    {
    case kTexFormatRGB24:
        for (int channel = 0; channel < 3; ++channel)
            destination[channel] = ToByte(rgba[channel]);
        break;
    case kTexFormatRGBA32:
        for (int channel = 0; channel < 4; ++channel)
            destination[channel] = ToByte(rgba[channel]);
        break;
    case kTexFormatARGB32:
        destination[0] = ToByte(rgba[3]);
        for (int channel = 0; channel < 3; ++channel)
            destination[channel + 1] = ToByte(rgba[channel]);
        break;
    case kTexFormatRGBAHalf:
        for (int channel = 0; channel < 4; ++channel)
        {
            const uint16_t half = FloatToHalf(rgba[channel]);
            std::memcpy(destination + channel * 2, &half, sizeof(half));
        }
        break;
    case kTexFormatARGBFloat:
        std::memcpy(destination, &rgba[3], sizeof(float));
        std::memcpy(destination + sizeof(float), rgba, 3 * sizeof(float));
        break;
    default: std::memcpy(destination, rgba, 4 * sizeof(float)); break;
    }
}
} // namespace

bool GfxDeviceGLES::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* destination)
{
    ApplyPendingTarget();
    m_Api.BindFramebuffer(1, m_Api.GetBoundFramebuffer(0));
    m_Api.glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, destination);
    return true;
}

bool GfxDeviceGLES::ReadbackImage(PixelImageView& image, int32_t x, int32_t y, int32_t width, int32_t height,
                                  int32_t destX, int32_t destY)
{
    const int32_t bytesPerPixel = BytesPerReadbackPixel(image.format);
    // The rectangle must lie inside the image: nothing is read otherwise.
    const bool inside = width > 0 && height > 0 && destX >= 0 && destY >= 0 &&
                        int64_t(destX) + width <= image.width && int64_t(destY) + height <= image.height;
    if (bytesPerPixel == 0 || !image.HasData() || !inside || int64_t(image.width) * bytesPerPixel > image.rowBytes)
        return false;
    ApplyPendingTarget();
    m_Api.BindFramebuffer(1, m_Api.GetBoundFramebuffer(0));

    // Float targets read as floats, every other one as bytes (the one pair OpenGL ES always allows).
    const RenderSurfaceRef* color = GetActiveRenderColorSurface(0);
    const bool floatTarget = color != nullptr && !color->isBackBuffer &&
                             m_Api.Translation().IsFloatFormat(AsGlSurface(const_cast<RenderSurfaceRef*>(color))->format);
    const size_t pixelCount = size_t(width) * size_t(height);
    std::vector<float> pixels(pixelCount * 4);
    if (floatTarget)
        m_Api.glReadPixels(x, y, width, height, GL_RGBA, GL_FLOAT, pixels.data());
    else
    {
        std::vector<uint8_t> bytes(pixelCount * 4);
        m_Api.glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        for (size_t index = 0; index < bytes.size(); ++index)
            pixels[index] = bytes[index] / 255.0f;
    }
    for (int32_t row = 0; row < height; ++row)
    {
        uint8_t* destination = image.Row(destY + row) + size_t(destX) * bytesPerPixel;
        for (int32_t column = 0; column < width; ++column)
            StorePixel(image.format, &pixels[(size_t(row) * width + column) * 4], destination + column * bytesPerPixel);
    }
    return true;
}

void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurfaceRef* surface, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (surface == nullptr || surface->isBackBuffer)
        return;
    const GlTextureRecord* texture = FindGlTexture(surface->textureId);
    if (texture == nullptr || texture->name == 0)
        return;
    ApplyPendingTarget();
    const int32_t copyWidth = std::min(width, surface->width);
    const int32_t copyHeight = std::min(height, surface->height);
    const uint32_t source = m_Api.GetBoundFramebuffer(0);
    // A blit also resolves a multisampled target; copying from one is an error in GL.
    if (GetDeviceCapabilities().gles.hasBlitFramebuffer)
    {
        const uint32_t destination = FramebufferOf(surface);
        const GlRect from{x, y, copyWidth, copyHeight};
        const GlRect to{0, 0, copyWidth, copyHeight};
        const RenderSurfaceRef* active = GetActiveRenderColorSurface(0);
        // A multisampled source resolves only onto the same rectangle: elsewhere through a temporary.
        if (active != nullptr && active->samples > 1 && (x != 0 || y != 0))
            BlitThroughResolvedCopy(*AsGlSurface(const_cast<RenderSurfaceRef*>(active)), source, destination, from, to);
        else
            m_Api.BlitFramebuffer(source, 1, destination, 0, from, to, 0);
        return;
    }
    m_Api.BindFramebuffer(1, source);
    m_Api.BindTextureOnUnit(0, texture->name, texture->dimension);
    m_Api.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, copyWidth, copyHeight);
}

void GfxDeviceGLES::BlitThroughResolvedCopy(const GlRenderSurface& multisampled, uint32_t source, uint32_t destination,
                                            const GlRect& from, const GlRect& to)
{
    GlRenderSurface resolved = multisampled;
    resolved.samples = 1;
    resolved.textureId = 0;
    resolved.renderbuffer = m_Api.CreateRenderbuffer(1, multisampled.format, multisampled.width, multisampled.height);
    GlFramebufferCache scratch;
    RenderTargetSetup setup;
    setup.color[0] = &resolved;
    setup.colorCount = 1;
    const uint32_t resolvedFramebuffer = scratch.GetOrCreate(m_Api, setup);
    m_Api.BlitFramebufferSameSize(source, 1, resolvedFramebuffer, multisampled.width, multisampled.height, 0);
    m_Api.BlitFramebuffer(resolvedFramebuffer, 1, destination, 0, from, to, 0);
    scratch.DeleteAll(m_Api, m_Context.defaultFramebuffer);
    m_Api.DeleteRenderbuffer(resolved.renderbuffer);
}
