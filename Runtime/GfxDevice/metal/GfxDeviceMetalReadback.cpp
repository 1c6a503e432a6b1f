/*
 * Moves rendered pixels out of targets and between textures. Reads by the CPU go through
 * ReadSurfacePixels, which ends the open pass, commits the command buffer and waits for the GPU
 * before touching the texture; copies on the GPU end the pass and record a blit in the current
 * command buffer. Callers give rectangles with y counted from the bottom, and StoredRect turns
 * them into storage rows. Since both routes end the encoder, m_PassState and the cached state have
 * to be brought back in step before drawing goes on.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/Metal/MTLBlitCommandEncoder.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalTextureFormats.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/ImageByteSize.h"

namespace
{
// A rectangle cut to [0, width) × [0, height); empty when nothing overlaps.
GfxRectInt ClipMetalRect(const GfxRectInt& rect, int32_t width, int32_t height)
{
    const int32_t left = std::max(rect.x, 0), bottom = std::max(rect.y, 0);
    const int32_t right = std::min(rect.x + rect.width, width), top = std::min(rect.y + rect.height, height);
    // With a width of 40, x = -10 and width 60 give 0 and 40. For x = 50 and width 10 the result
    // has width 0 but x stays 50, so the origin of an empty rectangle may lie outside the bounds.
    return GfxRectInt {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

// A colour surface that has a second texture is read from that one, any other from its main
// texture. The result can be null, which the callers check.
MTLTexture* MetalReadSource(const RenderSurfaceMetal* surface)
{
    return surface->secondTexture && surface->isColor ? surface->secondTexture.get() : surface->texture.get();
}

// Where a rectangle whose rows count from the bottom lies in the surface's storage, whose rows
// count from the top on a screen.
GfxRectInt StoredRect(const RenderSurfaceMetal& surface, const GfxRectInt& rect)
{
    // For a screen 100 rows high, a rectangle with y = 10 and height 20 begins at stored row 70.
    return surface.screenOrigin ? FlipRectForScreenOrigin(rect, surface.height) : rect;
}

void FlipMetalRows(std::vector<uint8_t>& pixels, size_t rowBytes, int32_t rows)
{
    std::vector<uint8_t> row(rowBytes);
    // Rows are swapped in place from both ends inwards. With 5 rows, 0 and 4 then 1 and 3 change
    // places and row 2 stays; with 0 or 1 rows the buffer is not touched.
    for (int32_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom)
    {
        std::memcpy(row.data(), &pixels[size_t(top) * rowBytes], rowBytes);
        std::memcpy(&pixels[size_t(top) * rowBytes], &pixels[size_t(bottom) * rowBytes], rowBytes);
        std::memcpy(&pixels[size_t(bottom) * rowBytes], row.data(), rowBytes);
    }
}
}

// The pass begun after a read-back keeps what was rendered.
void GfxDeviceMetal::PrepareReadback()
{
    // The load action is held both by the surfaces and by the active setup, so both copies are
    // changed.
    for (RenderSurfaceRef* surface : {m_ActiveSetup.color[0], m_ActiveSetup.depth})
        if (surface != nullptr)
            surface->loadAction = 0;
    m_ActiveSetup.colorLoadAction[0] = 0;
    m_ActiveSetup.depthLoadAction = 0;
    if (m_Encoder)
    {
        // Metal allows one open encoder per command buffer and no commit while one is open, so
        // this has to come before a blit encoder or a commit.
        m_Encoder->endEncoding();
        m_Encoder.Reset();
    }
}

// Reads a rectangle (y from the bottom) of the surface, clipped to it, in the surface's read-back
// format and its stored row order: a screen stores its top row first; a render texture, drawn
// with the projection flipped, stores its bottom row first, as OpenGL ES does.
void GfxDeviceMetal::ReadSurfacePixels(RenderSurfaceMetal* surface, int32_t x, int32_t y, int32_t width, int32_t height,
                                       std::vector<uint8_t>& pixels, int32_t& format)
{
    PrepareReadback();
    MTLTexture* source = MetalReadSource(surface);
    // The texture may be read by the CPU only after the GPU has finished the work recorded so far.
    // The command buffer is used up by this, which is why the callers run EnsureCommandBuffer
    // afterwards.
    CommitAndWait();
    format = source != nullptr ? MetalTextureFormatOfPixelFormat(source->pixelFormat()) : 4;
    const size_t rowBytes = size_t(ComputeImageByteSize(width, 1, TextureFormat(format)));
    // The buffer is sized and zeroed before the early return, so a surface without a texture
    // yields zero pixels and a valid format.
    pixels.assign(rowBytes * size_t(std::max(0, height)), 0);
    if (source == nullptr || width <= 0 || height <= 0)
        return;
    const GfxRectInt stored = StoredRect(*surface, GfxRectInt {x, y, width, height});
    // The rectangle goes to Metal as it is and must lie inside the texture; the callers cut it
    // with ClipMetalRect beforehand.
    source->getBytes(pixels.data(), rowBytes, MTLRegionMake2D(uint64_t(stored.x), uint64_t(stored.y), uint64_t(width), uint64_t(height)), 0);
}

// Pixels read from the surface, bottom row first.
void GfxDeviceMetal::ReadSurfacePixelsFromBottom(RenderSurfaceMetal* surface, const GfxRectInt& rect, std::vector<uint8_t>& pixels,
                                                 int32_t& format)
{
    ReadSurfacePixels(surface, rect.x, rect.y, rect.width, rect.height, pixels, format);
    // Surfaces without a screen origin already store their bottom row first, so they need no
    // reversal.
    if (surface->screenOrigin)
        FlipMetalRows(pixels, size_t(ComputeImageByteSize(rect.width, 1, TextureFormat(format))), rect.height);
}

bool GfxDeviceMetal::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* destination)
{
    RenderTargetSetup setup;
    setup.color[0] = m_BackBufferColor;
    setup.depth = m_BackBufferDepth;
    setup.colorCount = 1;
    // Makes the back buffer the active target, so the load actions changed by PrepareReadback are
    // those of the surfaces being read. It remains the active target afterwards.
    SetRenderTargetsImmediate(setup);
    auto* color = static_cast<RenderSurfaceMetal*>(m_BackBufferColor);
    const GfxRectInt clipped = ClipMetalRect(GfxRectInt {x, y, width, height}, color->width, color->height);
    std::vector<uint8_t> pixels;
    int32_t format = 4;
    ReadSurfacePixelsFromBottom(color, clipped, pixels, format);
    const int32_t rowBytes = int32_t(ComputeImageByteSize(clipped.width, 1, TextureFormat(format)));
    // The destination must hold width × height pixels of 4 bytes. Parts of the request outside the
    // screen keep these zeros.
    std::memset(destination, 0, size_t(width) * size_t(height) * 4);
    // Skips the rows and columns that were cut off at the bottom and left: with x = -5 and y = 0
    // the first pixel goes 5 pixels, or 20 bytes, into the row.
    uint8_t* target = destination + (size_t(clipped.y - y) * size_t(width) + size_t(clipped.x - x)) * 4;
    BlitImage(PixelImageView(clipped.width, clipped.height, width * 4, kTexFormatRGBA32, target),
              PixelImageView(clipped.width, clipped.height, rowBytes, TextureFormat(format), pixels.data()), 0);
    EnsureCommandBuffer();
    return true;
}

bool GfxDeviceMetal::ReadbackImage(PixelImageView& image, int32_t x, int32_t y, int32_t width, int32_t height, int32_t destX, int32_t destY)
{
    auto* color = static_cast<RenderSurfaceMetal*>(m_ActiveSetup.color[0]);
    if (color == nullptr)
        return false;
    // Only the part inside both the target and the image is copied.
    GfxRectInt clipped = ClipMetalRect(GfxRectInt {x, y, width, height}, color->width, color->height);
    // The part left after the first cut is placed in the image and cut again. With x = -10, width
    // 100, destX = -20 and an image 64 wide, the first cut gives x = 0 and width 90, which lands
    // at image column -10 and is cut to column 0 and width 64.
    GfxRectInt inImage = ClipMetalRect(GfxRectInt {destX + clipped.x - x, destY + clipped.y - y, clipped.width, clipped.height},
                                       image.width, image.height);
    // Whatever the image cut off at the left or bottom is skipped in the source as well. In the
    // example above, clipped.x grows by 0 - (-10) to 10, so target column 10 reaches image column
    // 0.
    clipped.x += inImage.x - (destX + clipped.x - x);
    clipped.y += inImage.y - (destY + clipped.y - y);
    clipped.width = inImage.width;
    clipped.height = inImage.height;
    std::vector<uint8_t> pixels;
    int32_t format = 4;
    ReadSurfacePixelsFromBottom(color, clipped, pixels, format);
    const int32_t rowBytes = int32_t(ComputeImageByteSize(clipped.width, 1, TextureFormat(format)));
    // An empty rectangle may have an origin outside the image, so no address is formed from it.
    // The call still counts as a success.
    if (clipped.width > 0 && clipped.height > 0)
    {
        const int64_t pixelBytes = ComputeImageByteSize(1, 1, image.format);
        uint8_t* target = image.data + int64_t(inImage.y) * image.rowBytes + int64_t(inImage.x) * pixelBytes;
        BlitImage(PixelImageView(clipped.width, clipped.height, image.rowBytes, image.format, target),
                  PixelImageView(clipped.width, clipped.height, rowBytes, TextureFormat(format), pixels.data()), 0);
    }
    // The targets are still chosen but their encoder has ended, so the next draw has to open a new
    // pass and send its state again.
    m_PassState = kPassTargetsChosen;
    EnsureCommandBuffer();
    ResetCachedState();
    return true;
}

void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurfaceRef* surface, int32_t x, int32_t y, int32_t width, int32_t height)
{
    auto* destination = static_cast<RenderSurfaceMetal*>(surface);
    auto* color = static_cast<RenderSurfaceMetal*>(m_ActiveSetup.color[0]);
    if (destination == nullptr || !destination->texture || color == nullptr)
        return;
    // Targets chosen but nothing drawn since: the pass opens first, so that what the target's load
    // action leaves (its cleared or kept contents) is what gets copied.
    EnsurePassOpen();
    MTLTexture* source = MetalReadSource(color);
    // Only the part inside both textures is copied.
    GfxRectInt clipped = ClipMetalRect(GfxRectInt {x, y, width, height}, color->width, color->height);
    // The cut-off left edge shifts the copy inside the destination: with x = -10 and a destination
    // 64 wide it starts at column 10 and has room for 54. The result may be negative, which the
    // later checks treat as nothing to copy.
    clipped.width = std::min(clipped.width, int32_t(destination->texture->width()) - (clipped.x - x));
    clipped.height = std::min(clipped.height, int32_t(destination->texture->height()) - (clipped.y - y));
    // A Metal blit copies without converting, so it is used when the pixel formats match;
    // otherwise the pixels take the way through the CPU.
    if (source != nullptr && source->pixelFormat() == destination->texture->pixelFormat())
    {
        // Nothing is committed here: the blit follows the earlier draws in the same command buffer
        // and so sees their results.
        PrepareReadback();
        if (clipped.width > 0 && clipped.height > 0)
        {
            const GfxRectInt from = StoredRect(*color, clipped);
            MTLBlitCommandEncoder* blit = m_CommandBuffer->blitCommandEncoder();
            blit->copyFromTexture(source, 0, 0, MTLOrigin {uint64_t(from.x), uint64_t(from.y), 0},
                                  MTLSize {uint64_t(clipped.width), uint64_t(clipped.height), 1}, destination->texture.get(), 0, 0,
                                  MTLOrigin {uint64_t(clipped.x - x), uint64_t(clipped.y - y), 0});
            blit->endEncoding();
        }
    }
    else
    {
        std::vector<uint8_t> pixels;
        int32_t format = 4;
        // Reads in stored row order, the same order the blit copies, so both branches place the
        // rows alike. Negative sizes are raised to 0 before they reach the size calculation.
        ReadSurfacePixels(color, clipped.x, clipped.y, std::max(0, clipped.width), std::max(0, clipped.height), pixels, format);
        if (clipped.width > 0 && clipped.height > 0)
        {
            const int32_t rowBytes = int32_t(ComputeImageByteSize(clipped.width, 1, TextureFormat(format)));
            const int32_t halfRowBytes = int32_t(ComputeImageByteSize(clipped.width, 1, kTexFormatRGBAHalf));
            std::vector<uint8_t> halves(size_t(halfRowBytes) * size_t(clipped.height));
            BlitImage(PixelImageView(clipped.width, clipped.height, halfRowBytes, kTexFormatRGBAHalf, halves.data()),
                      PixelImageView(clipped.width, clipped.height, rowBytes, TextureFormat(format), pixels.data()), 0);
            // replaceRegion does no conversion, so this branch relies on a destination whose
            // pixels are laid out as RGBA half.
            destination->texture->replaceRegion(MTLRegionMake2D(uint64_t(clipped.x - x), uint64_t(clipped.y - y), uint64_t(clipped.width),
                                                                uint64_t(clipped.height)),
                                                0, 0, halves.data(), uint64_t(halfRowBytes), uint64_t(halfRowBytes) * uint64_t(clipped.height));
        }
        EnsureCommandBuffer();
    }
    m_PassState = kPassTargetsChosen;
    ResetCachedState();
}

void GfxDeviceMetal::CopyTextureElement(GpuTextureId source, int32_t sourceElement, int32_t sourceMip, GpuTextureId destination,
                                        int32_t destinationElement, int32_t destinationMip)
{
    const MTLTexture* from = GetTexture(source);
    if (from == nullptr)
        return;
    // Each mip level halves the size, but never below 1: a 256 × 4 texture at mip 3 is 32 × 1, as
    // 4 >> 3 would be 0. CopyTextureRegion checks the destination.
    CopyTextureRegion(source, sourceElement, sourceMip, 0, 0, std::max(1, int32_t(from->width()) >> sourceMip),
                      std::max(1, int32_t(from->height()) >> sourceMip), destination, destinationElement, destinationMip, 0, 0);
}

// A copy between textures runs between passes: what the open pass drew lands first, and the next
// draw opens a pass that keeps it.
void GfxDeviceMetal::CopyTextureRegion(GpuTextureId source, int32_t sourceElement, int32_t sourceMip, int32_t sourceX, int32_t sourceY,
                                       int32_t width, int32_t height, GpuTextureId destination, int32_t destinationElement,
                                       int32_t destinationMip, int32_t destinationX, int32_t destinationY)
{
    MTLTexture* from = GetTexture(source);
    MTLTexture* to = GetTexture(destination);
    // A missing texture or an empty size returns before the open pass is disturbed. Offsets and
    // sizes are not cut here, so the region must fit both mip levels.
    if (from == nullptr || to == nullptr || width <= 0 || height <= 0)
        return;
    // Noted before the encoder is ended, because the pass state needs changing afterwards only if
    // a pass was open.
    const bool passWasOpen = m_PassState == kPassOpen;
    PrepareReadback();
    // A blit encoder needs a command buffer, and this call may come when no pass has been opened.
    EnsureCommandBuffer();
    MTLBlitCommandEncoder* blit = m_CommandBuffer->blitCommandEncoder();
    blit->copyFromTexture(from, uint64_t(sourceElement), uint64_t(sourceMip), MTLOrigin {uint64_t(sourceX), uint64_t(sourceY), 0},
                          MTLSize {uint64_t(width), uint64_t(height), 1}, to, uint64_t(destinationElement), uint64_t(destinationMip),
                          MTLOrigin {uint64_t(destinationX), uint64_t(destinationY), 0});
    blit->endEncoding();
    if (passWasOpen)
    {
        m_PassState = kPassTargetsChosen;
        ResetCachedState();
    }
}
