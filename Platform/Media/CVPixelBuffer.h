#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Media/CMTime.h"

// Pixel formats as four-character codes.
constexpr uint32_t kCVPixelFormatType_32BGRA = 0x42475241; // 'BGRA'
constexpr uint32_t kCVPixelFormatType_32RGBA = 0x52474241; // 'RGBA'

constexpr int32_t kCVReturnSuccess = 0;
constexpr int32_t kCVReturnInvalidArgument = -6661;
constexpr int32_t kCVReturnInvalidPixelFormat = -6680;

// What a pixel buffer was made for. Buffers here are plain memory; "IOSurface backed" records that
// the buffer may be shared with the GPU layer, which uploads it.
struct CVPixelBufferAttributes
{
    bool openGLESCompatible = false;
    bool metalCompatible = false;
    bool ioSurfaceBacked = false;
};

// A 32-bit pixel image, rows top to bottom without padding. Shared by reference (CVPixelBufferRef).
class CVPixelBuffer
{
public:
    CVPixelBuffer(uint32_t width, uint32_t height, uint32_t pixelFormat, CVPixelBufferAttributes attributes);

    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return m_Height; }
    uint32_t GetPixelFormatType() const { return m_PixelFormat; }
    size_t GetBytesPerRow() const { return size_t{m_Width} * 4; }
    const CVPixelBufferAttributes& GetAttributes() const { return m_Attributes; }
    uint8_t* GetBaseAddress() { return m_Bytes.data(); }
    const uint8_t* GetBaseAddress() const { return m_Bytes.data(); }

private:
    uint32_t m_Width;
    uint32_t m_Height;
    uint32_t m_PixelFormat;
    CVPixelBufferAttributes m_Attributes;
    std::vector<uint8_t> m_Bytes;
};

using CVPixelBufferRef = std::shared_ptr<CVPixelBuffer>;
using CVImageBufferRef = CVPixelBufferRef;

// A 32-bit BGRA or RGBA buffer of a non-empty size; other formats and sizes fail with their status.
int32_t CVPixelBufferCreate(uint32_t width, uint32_t height, uint32_t pixelFormat, const CVPixelBufferAttributes& attributes,
                            CVPixelBufferRef* out);

// A decoded frame with its presentation time.
struct CMSampleBuffer
{
    CVImageBufferRef imageBuffer;
    CMTime presentationTime;
};
using CMSampleBufferRef = std::shared_ptr<CMSampleBuffer>;
