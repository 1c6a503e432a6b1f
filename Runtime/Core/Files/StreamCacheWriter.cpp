#include "Runtime/Core/Files/StreamCacheWriter.h"

#include <algorithm>

#include "Runtime/Core/Files/CacheReaderBase.h"

uint64_t StreamCacheWriter::BlockSize() const
{
    return m_Cacher != nullptr ? m_Cacher->GetCacheSize() : 0;
}

void StreamCacheWriter::InitWrite(CacheWriterBase& cacher)
{
    m_Cacher = &cacher;
    m_Block = 0;
    m_Cacher->LockCacheBlock(0, &m_BlockBegin, &m_BlockEnd);
    m_Cursor = m_BlockBegin;
}

bool StreamCacheWriter::CompleteWriting()
{
    const uint64_t size = GetPosition();
    m_Cacher->UnlockCacheBlock(m_Block);
    m_Block = -1;
    return m_Cacher->CompleteWriting(size);
}

void StreamCacheWriter::Write(const void* source, uint64_t size)
{
    const uint8_t* in = static_cast<const uint8_t*>(source);
    while (size > 0)
    {
        const uint64_t room = uint64_t(m_BlockEnd - m_Cursor);
        const uint64_t piece = std::min(size, room);
        std::memcpy(m_Cursor, in, piece);
        m_Cursor += piece;
        in += piece;
        size -= piece;
        if (m_Cursor == m_BlockEnd)
            LockBlockAt(GetPosition());
    }
}

void StreamCacheWriter::LockBlockAt(uint64_t position)
{
    const uint64_t blockSize = BlockSize();
    const int32_t block = int32_t(position / blockSize);
    if (block == m_Block + 1)
    {
        m_Cacher->UnlockCacheBlock(m_Block);
        m_Block = block;
        m_Cacher->LockCacheBlock(block, &m_BlockBegin, &m_BlockEnd);
    }
    else if (block != m_Block)
    {
        return;
    }
    m_Cursor = m_BlockBegin + (position - uint64_t(block) * blockSize);
}

void StreamCacheWriter::Align()
{
    const uint8_t zero = 0;
    while (uint64_t(m_Cursor - m_BlockBegin) % 4 != 0)
        Write(&zero, 1);
}
