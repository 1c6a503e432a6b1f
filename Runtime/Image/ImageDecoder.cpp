/*
 * Feeds the format decoders from a read function, with memory blocks served through the same path
 * by a built-in reader that advances its own position. Setting a source reads the header at once.
 */
#include "Runtime/Image/ImageDecoder.h"

#include <algorithm>
#include <cstring>

void ImageDecoder::SetMemorySource(const uint8_t* data, size_t length)
{
    if (data == nullptr)
        return Fail();
    // Must be set before SetSource, whose header read already consumes these bytes.
    m_MemoryData = data;
    m_MemoryRemaining = length;
    SetSource(&ImageDecoder::ReadFromMemory, this);
}

void ImageDecoder::SetSource(ReadFunction read, void* userData)
{
    m_Read = read;
    m_UserData = userData;
    ReadHeader();
}

void ImageDecoder::Fail()
{
    m_Failed = true;
    m_Width = 0;
    m_Height = 0;
    ReleaseLibraryState();
}

size_t ImageDecoder::ReadFromMemory(void* userData, uint8_t* buffer, size_t count)
{
    ImageDecoder& decoder = *static_cast<ImageDecoder*>(userData);
    // A request beyond the end is cut short, and at the end it returns 0.
    const size_t copied = std::min(count, decoder.m_MemoryRemaining);
    std::memcpy(buffer, decoder.m_MemoryData, copied);
    decoder.m_MemoryData += copied;
    decoder.m_MemoryRemaining -= copied;
    return copied;
}
