/*
 * Moves variable-sized data through the command stream, with writer and reader mirroring each
 * other. Small blocks go inline, padded to four bytes; large ones are streamed in chunks. Both
 * sides must agree on size and path, since the data carries no marker for either.
 */
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"

#include <cstring>

namespace
{
uint32_t PaddedTo4(uint32_t size) { return (size + 3u) & ~3u; }
}

void GfxCommandWriter::WriteBytes(const void* data, uint32_t size)
{
    // Nothing is written for size 0; ReadBlock likewise returns null without consuming anything.
    if (size == 0)
        return;
    // Reserves the padded size but copies only the real one: 5 bytes occupy 8.
    std::memcpy(m_Stream->ReserveWrite(PaddedTo4(size), 4), data, size);
}

void GfxCommandWriter::WriteBlock(const void* data, uint32_t size)
{
    if (StreamsBlock(size))
        WriteStreamed(data, size);
    else
        WriteBytes(data, size);
}

void GfxCommandWriter::WriteData(const void* data, uint32_t size, bool keepPointer)
{
    // Only the address travels, so the memory must outlive the reader's use of it.
    if (keepPointer)
        Write<const void*>(data);
    else if (StreamsBlock(size))
        WriteStreamed(data, size);
    else
    {
        // Lets the reader take the header and free its space before the block needs room.
        Publish();
        WriteBytes(data, size);
    }
    Publish();
}

void GfxCommandWriter::WriteStreamed(const void* data, uint32_t size)
{
    m_Stream->WriteStreamingData(data, size, 4, kGfxStreamChunkSize);
}

void GfxCommandWriter::WriteLabel(const char* text)
{
    const uint32_t length = static_cast<uint32_t>(std::strlen(text)) + 1;
    Write<uint32_t>(length);
    WriteBytes(text, length);
}

// The result lies in the ring or in m_Staging; use it before the next block is read.
const void* GfxCommandReader::ReadBlock(uint32_t size)
{
    if (size == 0)
        return nullptr;
    if (!m_InlineAllBlocks && size > m_Stream->HalfSize())
    {
        m_Staging.resize_uninitialized(size);
        ReadStreamed(m_Staging.data(), size);
        return m_Staging.data();
    }
    // The record's header has been copied out: its space goes back first, so that a block as
    // large as half the ring always finds room even when the header sits where it must go.
    m_Stream->ReleaseReadData();
    return m_Stream->ReserveRead(PaddedTo4(size), 4);
}

const void* GfxCommandReader::ReadData(uint32_t size, bool byPointer)
{
    if (byPointer)
        return Read<const void*>();
    return ReadBlock(size);
}

void GfxCommandReader::ReadStreamed(void* destination, uint32_t size)
{
    m_Stream->ReadStreamingData(destination, size, 4, kGfxStreamChunkSize);
}

const char* GfxCommandReader::ReadLabel()
{
    const uint32_t length = Read<uint32_t>();
    return static_cast<const char*>(ReadBlock(length));
}
