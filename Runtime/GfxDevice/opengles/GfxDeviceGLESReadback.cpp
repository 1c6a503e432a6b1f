// Reading pixels back from the OpenGL ES device: screenshots, image readback and grabs.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FloatToHalf.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlesBlitResources.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/GfxDevice/opengles/GlRenderSurface.h"
#include "Runtime/GfxDevice/opengles/GlTextureTable.h"
#include "Runtime/Image/PixelImageView.h"

namespace
{
// The colour channels and alpha a GL format's external format holds; unknown for formats a copy
// cannot judge.
struct GlChannelLayout
{
    bool known = false;
    int colorChannels = 0;
    bool alpha = false;
};

GlChannelLayout ChannelLayoutOf(const GlFormatDesc& desc)
{
    switch (desc.externalFormat)
    {
    case GL_DEPTH_COMPONENT:
    case GL_DEPTH_STENCIL: return {true, 0, false};
    case GL_RGB:
    case GL_RGB_INTEGER: return {true, 3, false};
    case GL_RGBA:
    case GL_RGBA_INTEGER: return {true, 3, true};
    case GL_RG:
    case GL_RG_INTEGER: return {true, 2, false};
    case GL_RED:
    case GL_RED_INTEGER: return {true, 1, false};
    case GL_ALPHA: return {true, 0, true};
    default: return {};
    }
}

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

// A grab copies a rectangle of the bound target's first colour surface into a render texture.
// Every pair of formats takes the cheapest way GL allows: a direct resolve of a whole
// multisampled target, a texture copy, a framebuffer blit, a drawn blit of a texture, or, for
// pairs no copy takes, the pixels read back and uploaded.
void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurfaceRef* surface, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (surface == nullptr || surface->isBackBuffer)
        return;
    GlTextureRecord* texture = FindGlTexture(surface->textureId);
    if (texture == nullptr || texture->name == 0)
        return;
    ApplyPendingTarget();
    RenderSurfaceRef* active = GetActiveRenderColorSurface(0);
    if (active == nullptr)
        return;
    const GlRect rect{x, y, std::min(width, surface->width), std::min(height, surface->height)};
    const uint32_t drawFramebuffer = m_Api.GetBoundFramebuffer(0);
    const uint32_t readFramebuffer = m_Api.GetBoundFramebuffer(1);
    m_Api.BindFramebuffer(1, drawFramebuffer);
    GlRenderSurface* source = AsGlSurface(active);
    GlRenderSurface* destination = AsGlSurface(surface);
    GlRenderSurface resolved;
    if (NeedsResolve(*source))
    {
        m_Barriers.Immediate(kGlBarrierFramebuffer, texture->writeStamp);
        const bool whole = rect.x == 0 && rect.y == 0 && rect.width == source->width && rect.height == source->height;
        if (whole && CanCopyColor(GrabSourceFormat(*source), destination->format))
        {
            ResolveColorSurface(active, surface);
            m_Api.BindFramebuffer(1, readFramebuffer);
            return;
        }
        resolved = ResolveForRead(*source);
        source = &resolved;
    }
    m_Api.BindTextureOnUnit(0, texture->name, texture->dimension);
    m_Barriers.Immediate(kGlBarrierTextureUpdate, texture->writeStamp);
    const GlFormat sourceFormat = GrabSourceFormat(*source);
    if (source->textureId == 0 || m_Api.Translation().IsIntegerFormat(sourceFormat))
        CopyIntoGrabTexture(*source, *destination, rect);
    else
    {
        m_Api.BindFramebuffer(0, FramebufferOf(surface));
        m_Api.BindFramebuffer(1, FramebufferOf(surface));
        GLESGetBlitResources().DrawRect(*this, source->textureId, source->width, source->height,
                                        GfxRectInt{rect.x, rect.y, rect.width, rect.height}, GfxRectInt{0, 0, rect.width, rect.height}, 0);
        m_Api.BindFramebuffer(0, drawFramebuffer);
    }
    m_Api.BindFramebuffer(1, readFramebuffer);
    if (source == &resolved)
        ReleaseResolvedForRead(resolved);
}

bool GfxDeviceGLES::NeedsResolve(const GlRenderSurface& source) const
{
    return source.samples > 1 && source.renderbuffer != 0 && !GetDeviceCapabilities().hasMultisampledRenderToTexture;
}

GlFormat GfxDeviceGLES::GrabSourceFormat(const GlRenderSurface& source) const
{
    if (!source.isBackBuffer)
        return source.format;
    return m_Api.Translation().FormatOfRenderTexture(static_cast<RenderTextureFormat>(GetDeviceCapabilities().gles.defaultColorFormat), false);
}

// Whether GL copies colour from a surface of one format into a texture of the other: the same
// format, or channel layouts where the source has at least the destination's colour and alpha, of
// the same integer-ness and (at ES levels) neither of them float.
bool GfxDeviceGLES::CanCopyColor(GlFormat from, GlFormat to) const
{
    if (from == to)
        return true;
    const GlTranslation& translation = m_Api.Translation();
    if (translation.IsIntegerFormat(from) != translation.IsIntegerFormat(to))
        return false;
    if (!IsDesktopLevel(GetDeviceCapabilities().gles.level) && (translation.IsFloatFormat(from) || translation.IsFloatFormat(to)))
        return false;
    const GlChannelLayout source = ChannelLayoutOf(translation.Describe(from));
    const GlChannelLayout target = ChannelLayoutOf(translation.Describe(to));
    if (!source.known || !target.known || (source.colorChannels == 0 && !source.alpha) || (target.colorChannels == 0 && !target.alpha))
        return false;
    return source.colorChannels >= target.colorChannels && (source.alpha || !target.alpha);
}

// A source without a texture (the back buffer, a renderbuffer) or of an integer format: a texture
// copy where GL allows it, else a framebuffer blit, else the pixels read back and uploaded (for an
// RGBA 8-bit destination only).
void GfxDeviceGLES::CopyIntoGrabTexture(const GlRenderSurface& source, GlRenderSurface& destination, const GlRect& rect)
{
    const GlTranslation& translation = m_Api.Translation();
    const GlFormat from = GrabSourceFormat(source);
    if (CanCopyColor(from, destination.format))
    {
        m_Api.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, rect.x, rect.y, rect.width, rect.height);
        return;
    }
    if (GetDeviceCapabilities().gles.hasBlitFramebuffer && translation.IsIntegerFormat(from) == translation.IsIntegerFormat(destination.format))
    {
        m_Api.BlitFramebuffer(m_Api.GetBoundFramebuffer(1), 1, FramebufferOf(&destination), 0, GlRect{rect.x, rect.y, rect.width, rect.height},
                              GlRect{0, 0, rect.width, rect.height}, 0);
        return;
    }
    m_Barriers.Immediate(kGlBarrierPixelBuffer, 0);
    if (destination.format != kGlFormatRGBA8)
    {
        ErrorString(FormatString("Unsupported render texture format :%d", int(destination.format)));
        return;
    }
    std::vector<uint8_t> pixels(size_t(rect.width) * size_t(rect.height) * 4);
    m_Api.glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const GlTextureRecord* texture = FindGlTexture(destination.textureId);
    m_Api.UploadTextureLevel(texture->name, texture->dimension, 0, kGlFormatRGBA8, 0, rect.width, rect.height, 1, int(pixels.size()), pixels.data());
}

// A single-sampled copy of a multisampled surface with a texture of its own, bound for reading.
GlRenderSurface GfxDeviceGLES::ResolveForRead(const GlRenderSurface& multisampled)
{
    GlRenderSurface resolved = multisampled;
    resolved.isBackBuffer = 0;
    resolved.samples = 1;
    resolved.renderbuffer = 0;
    resolved.stencilRenderbuffer = 0;
    resolved.format = GrabSourceFormat(multisampled);
    resolved.textureId = CreateTextureId();
    GlTextureRecord& texture = FindOrCreateGlTexture(resolved.textureId);
    texture.format = resolved.format;
    texture.width = resolved.width;
    texture.height = resolved.height;
    texture.name = m_Api.CreateTexture(kGlTexDim2D, resolved.format, 1, resolved.width, resolved.height, 1);
    const uint32_t source = m_Api.GetBoundFramebuffer(1);
    const uint32_t target = FramebufferOf(&resolved);
    m_Api.BlitFramebufferSameSize(source, 1, target, multisampled.width, multisampled.height, 0);
    m_Api.BindFramebuffer(1, target);
    return resolved;
}

void GfxDeviceGLES::ReleaseResolvedForRead(GlRenderSurface& resolved)
{
    m_Contexts.ForgetSurface(m_Api, &resolved);
    DeleteTexture(resolved.textureId);
}
