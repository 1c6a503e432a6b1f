#include "Runtime/Core/Files/StreamCacheReader.h"

#include <algorithm>

#include "Runtime/Core/Files/CacheReaderBase.h"

void StreamCacheReader::InitRead(CacheReaderBase& cacher, uint64_t start, uint64_t length)
{
    m_Cacher = &cacher;
    m_BlockSize = cacher.GetCacheSize();
    m_MinimumPosition = start;
    m_MaximumPosition = start + length;
    m_OutOfBounds = false;
    LockBlock(m_BlockSize != 0 ? int32_t(start / m_BlockSize) : 0);
    // The first block ends no later than the range.
    const uint64_t blockStart = uint64_t(m_Block) * m_BlockSize;
    if (blockStart + uint64_t(m_BlockEnd - m_BlockBegin) > m_MaximumPosition)
        m_BlockEnd = m_BlockBegin + (m_MaximumPosition > blockStart ? m_MaximumPosition - blockStart : 0);
    m_Cursor = m_BlockBegin;
    LockBlockAt(start);
}

uint64_t StreamCacheReader::EndRead()
{
    const uint64_t position = GetPosition();
    CheckBounds(position, 0);
    UnlockBlock();
    return position;
}

void StreamCacheReader::LockBlock(int32_t block)
{
    m_Block = block;
    m_Cacher->LockCacheBlock(block, &m_BlockBegin, &m_BlockEnd);
    m_Cursor = m_BlockBegin;
}

void StreamCacheReader::UnlockBlock()
{
    if (m_Block != -1)
        m_Cacher->UnlockCacheBlock(m_Block);
    m_Block = -1;
}

void StreamCacheReader::LockBlockAt(uint64_t position)
{
    CheckBounds(position, 0);
    if (m_OutOfBounds || m_BlockSize == 0)
        return;
    const int32_t block = int32_t(position / m_BlockSize);
    if (block != m_Block)
    {
        UnlockBlock();
        LockBlock(block);
    }
    m_Cursor = m_BlockBegin + (position - uint64_t(block) * m_BlockSize);
}

bool StreamCacheReader::CheckBounds(uint64_t position, uint64_t size)
{
    if (m_OutOfBounds)
        return false;
    const uint64_t end = position + size;
    const char* const kReason = "Position out of bounds!";
    if (m_Cacher->GetFileLength() < end)
    {
        PostCorruptedFileMessage(m_Cacher->GetPathName(), kReason);
        m_OutOfBounds = true;
    }
    if (m_MaximumPosition < end)
    {
        PostCorruptedFileMessage(m_Cacher->GetPathName(), kReason);
        m_OutOfBounds = true;
    }
    if (position < m_MinimumPosition)
    {
        PostCorruptedFileMessage(m_Cacher->GetPathName(), kReason);
        m_OutOfBounds = true;
    }
    return !m_OutOfBounds;
}

uint64_t StreamCacheReader::CopyFromCurrentBlock(uint8_t* destination, uint64_t position, uint64_t size)
{
    const uint64_t blockStart = uint64_t(m_Block) * m_BlockSize;
    const uint64_t available = uint64_t(m_BlockEnd - m_BlockBegin);
    const uint64_t offset = position - blockStart;
    if (offset >= available)
        return 0;
    const uint64_t count = std::min(size, available - offset);
    std::memcpy(destination, m_BlockBegin + offset, count);
    return count;
}

void StreamCacheReader::Read(void* destination, uint64_t size)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    const uint64_t position = GetPosition();
    if (!CheckBounds(position, size))
    {
        std::memset(out, 0, size);
        return;
    }
    uint64_t done = 0;
    while (done < size)
    {
        LockBlockAt(position + done);
        const uint64_t copied = CopyFromCurrentBlock(out + done, position + done, size - done);
        if (copied == 0)
        {
            // The storage holds less than it claims: never hand out stale bytes.
            std::memset(out + done, 0, size - done);
            break;
        }
        done += copied;
    }
    m_Cursor = m_BlockBegin + (position + size - uint64_t(m_Block) * m_BlockSize);
}

void StreamCacheReader::DirectRead(void* destination, uint64_t size)
{
    if (m_Cursor + size <= m_BlockEnd)
    {
        std::memcpy(destination, m_Cursor, size);
        m_Cursor += size;
        return;
    }
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint64_t position = GetPosition();
    if (!CheckBounds(position, size))
    {
        std::memset(out, 0, size);
        return;
    }

    uint64_t remaining = size;
    if (m_BlockSize != 0 && position % m_BlockSize != 0)
    {
        const uint64_t head = std::min(remaining, m_BlockSize - position % m_BlockSize);
        Read(out, head);
        out += head;
        position += head;
        remaining -= head;
    }

    const uint64_t wholeBlocks = m_BlockSize != 0
        ? (std::min(m_Cacher->GetFileLength(), position + remaining) - position) / m_BlockSize
        : 0;
    if (wholeBlocks > 0)
    {
        const uint64_t bytes = wholeBlocks * m_BlockSize;
        m_Cacher->DirectRead(out, position, bytes);
        m_Cursor += bytes;
        out += bytes;
        position += bytes;
        remaining -= bytes;
    }

    while (remaining > 0)
    {
        const uint64_t piece = std::min(remaining, m_BlockSize);
        Read(out, piece);
        out += piece;
        remaining -= piece;
    }
}

void StreamCacheReader::Skip(int64_t count)
{
    m_Cursor += count;
    if (m_Cursor > m_BlockEnd)
        LockBlockAt(GetPosition());
}

void StreamCacheReader::Align()
{
    const uint64_t offset = uint64_t(m_Cursor - m_BlockBegin);
    m_Cursor += (4 - offset % 4) % 4;
}
