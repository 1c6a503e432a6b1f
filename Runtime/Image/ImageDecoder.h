#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Image/TextureFormat.h"

// A decoder of one image file format over its library: set a source (which reads the header),
// read the size, decode into pixels. Any failure sets the failed flag, zeroes the size and
// releases the library's objects; nothing throws. Pixels are written top row first unless
// flipVertically asks for the bottom-row-first order of textures.
class ImageDecoder
{
public:
    // Copies up to count bytes into buffer; returns how many it copied.
    using ReadFunction = size_t (*)(void* userData, uint8_t* buffer, size_t count);

    ImageDecoder() = default;
    virtual ~ImageDecoder() = default;
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Reads from a block of memory; without data the decoder fails.
    void SetMemorySource(const uint8_t* data, size_t length);
    virtual void SetSource(ReadFunction read, void* userData);
    virtual void Decode(uint8_t* destination, int rowBytes, bool flipVertically, TextureFormat format) = 0;

    bool HasFailed() const { return m_Failed; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

protected:
    virtual void ReadHeader() = 0;
    virtual void ReleaseLibraryState() = 0;
    void Fail();
    size_t Read(uint8_t* buffer, size_t count) { return m_Read != nullptr ? m_Read(m_UserData, buffer, count) : 0; }
    // What the source still holds; unknown (the largest size) behind a read function.
    size_t GetBytesLeftInSource() const { return m_Read == &ImageDecoder::ReadFromMemory ? m_MemoryRemaining : SIZE_MAX; }

    int m_Width = 0;
    int m_Height = 0;

private:
    static size_t ReadFromMemory(void* userData, uint8_t* buffer, size_t count);

    bool m_Failed = false;
    ReadFunction m_Read = nullptr;
    void* m_UserData = nullptr;
    const uint8_t* m_MemoryData = nullptr;
    size_t m_MemoryRemaining = 0;
};
