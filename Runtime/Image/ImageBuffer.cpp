/*
 * Manages the pixel block behind an image view, which is both the description of the pixels and
 * the record of ownership: a non-null data pointer is a block to free. Reformat may keep the
 * block, while ConvertFrom always builds a new one before letting go of the old.
 */
#include "Runtime/Image/ImageBuffer.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Image/BlitImage.h"

namespace
{
constexpr size_t kSpareBytes = 16;
}

ImageBuffer::ImageBuffer(int width, int height, TextureFormat format) : m_View(Allocate(width, height, format))
{
}

ImageBuffer::~ImageBuffer()
{
    Free();
}

// A refused size or format still comes back in the view, but with null data, so callers must check
// for data and not for the width.
PixelImageView ImageBuffer::Allocate(int width, int height, TextureFormat format)
{
    PixelImageView view;
    view.format = format;
    view.width = width;
    view.height = height;
    view.rowBytes = ComputeRowBytes(width, format);
    if (width > 0 && height > 0 && IsImageViewFormat(format))
        view.data = static_cast<uint8_t*>(QUORL_MALLOC_ALIGNED(kMemNewDelete, BlockSize(view) + kSpareBytes, 16));
    return view;
}

size_t ImageBuffer::BlockSize(const PixelImageView& view)
{
    // A negative height counts as 0, as its conversion to size_t would give a huge size.
    return size_t(view.rowBytes) * size_t(view.height < 0 ? 0 : view.height);
}

void ImageBuffer::Free()
{
    if (m_View.data != nullptr)
        QUORL_FREE(kMemNewDelete, m_View.data);
    m_View.data = nullptr;
}

void ImageBuffer::Reformat(int width, int height, TextureFormat format, bool exactSize)
{
    // Measured from the current view, not from the block's real capacity: after shrinking in
    // place, growing back allocates again although the old block was large enough.
    const size_t oldSize = BlockSize(m_View) + GetBytesPerPixel(m_View.format);
    PixelImageView reformatted;
    reformatted.format = format;
    reformatted.width = width;
    reformatted.height = height;
    reformatted.rowBytes = ComputeRowBytes(width, format);
    const size_t newSize = BlockSize(reformatted) + GetBytesPerPixel(format);
    const bool accepted = width > 0 && height > 0 && IsImageViewFormat(format);
    const bool keepBlock = accepted && m_View.data != nullptr && (oldSize == newSize || (!exactSize && oldSize >= newSize));
    if (keepBlock)
    {
        reformatted.data = m_View.data;
        m_View = reformatted;
        return;
    }
    Free();
    m_View = Allocate(width, height, format);
}

void ImageBuffer::AssignFrom(const PixelImageView& source)
{
    // The source is this very image, so there is nothing to copy.
    if (source.data == m_View.data && source.format == m_View.format && source.width == m_View.width &&
        source.height == m_View.height)
        return;
    Reformat(source.width, source.height, source.format, false);
    BlitImage(m_View, source, kBlitCopy);
}

void ImageBuffer::ConvertFrom(const PixelImageView& source, int width, int height, TextureFormat format, int blitMode)
{
    // The source may be m_View itself, as it is in Resize, so the old block must stay alive and
    // m_View unchanged until the blit has read it.
    PixelImageView converted = Allocate(width, height, format);
    BlitImage(converted, source, blitMode);
    Free();
    m_View = converted;
}

void ImageBuffer::Resize(int width, int height, TextureFormat format, int blitMode)
{
    if (width == m_View.width && height == m_View.height && format == m_View.format)
        return;
    ConvertFrom(m_View, width, height, format, blitMode);
}
