/*
 * Checks a requested format and size, then allocates a zero-filled image of four bytes per pixel.
 */
#include "Platform/Media/CVPixelBuffer.h"

// Widening to size_t first keeps the product out of 32-bit arithmetic: 1920 x 1080 x 4 is 8294400
// bytes.
CVPixelBuffer::CVPixelBuffer(uint32_t width, uint32_t height, uint32_t pixelFormat, CVPixelBufferAttributes attributes)
    : m_Width(width), m_Height(height), m_PixelFormat(pixelFormat), m_Attributes(attributes),
      m_Bytes(size_t{width} * height * 4)
{
}

int32_t CVPixelBufferCreate(uint32_t width, uint32_t height, uint32_t pixelFormat, const CVPixelBufferAttributes& attributes,
                            CVPixelBufferRef* out)
{
    *out = nullptr;
    // The format is tested before the size, so a request wrong in both reports the format.
    if (pixelFormat != kCVPixelFormatType_32BGRA && pixelFormat != kCVPixelFormatType_32RGBA)
        return kCVReturnInvalidPixelFormat;
    if (width == 0 || height == 0)
        return kCVReturnInvalidArgument;
    *out = std::make_shared<CVPixelBuffer>(width, height, pixelFormat, attributes);
    return kCVReturnSuccess;
}
