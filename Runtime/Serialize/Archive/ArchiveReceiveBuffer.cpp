/*
 * Hands bytes from a sending thread to a reading thread through a queue of fixed-size blocks.
 * Append fills the last held block, ReadAt copies out of the held ones, and Release moves the
 * front ones to a free list that Append draws from again. m_Base is the stream position of the
 * first held byte and moves by whole blocks, so a position finds its block by division. One mutex
 * guards all of this state.
 */
#include "Runtime/Serialize/Archive/ArchiveReceiveBuffer.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"

ArchiveReceiveBuffer::~ArchiveReceiveBuffer()
{
    for (unsigned char* block : m_Held)
        QUORL_FREE(kMemFile, block);
    for (unsigned char* block : m_Free)
        QUORL_FREE(kMemFile, block);
}

unsigned char* ArchiveReceiveBuffer::TakeFreeBlock()
{
    if (m_Free.empty())
        return static_cast<unsigned char*>(QUORL_MALLOC(kMemFile, kBlockSize));
    unsigned char* block = m_Free.back();
    m_Free.pop_back();
    return block;
}

uint64_t ArchiveReceiveBuffer::Append(const void* bytes, uint64_t size)
{
    const unsigned char* input = static_cast<const unsigned char*>(bytes);
    std::unique_lock<std::mutex> lock(m_Mutex);
    uint64_t taken = 0;
    while (taken < size && !m_Closed)
    {
        uint64_t held = m_Received - m_Base;
        uint64_t inBlock = held % kBlockSize;
        if (inBlock == 0)
        {
            // The limit is looked at only before a new block is begun. With a limit of 458752
            // bytes (7 blocks), 6 full blocks let a seventh start, and at 7 the writer sleeps
            // until Release, SetHoldLimit or Close wakes it.
            m_SpaceFreed.wait(lock, [this] { return m_Closed || m_HoldLimit == 0 || m_Received - m_Base < m_HoldLimit; });
            if (m_Closed)
                break;
            m_Held.push_back(TakeFreeBlock());
        }
        uint64_t piece = std::min(size - taken, kBlockSize - inBlock);
        std::memcpy(m_Held.back() + inBlock, input + taken, piece);
        taken += piece;
        m_Received += piece;
    }
    return taken;
}

bool ArchiveReceiveBuffer::ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t& read)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    read = 0;
    if (position < m_Base)
        return false;
    unsigned char* output = static_cast<unsigned char*>(buffer);
    while (read < size && position + read < m_Received)
    {
        uint64_t offset = position + read - m_Base;
        // A piece ends at the request's end, the block's end or the last byte received, whichever
        // comes first. With m_Base 65536, position 131000 is offset 65464 in the first held block,
        // which leaves 72 bytes there.
        uint64_t piece = std::min({ size - read, kBlockSize - offset % kBlockSize, m_Received - (position + read) });
        std::memcpy(output + read, m_Held[offset / kBlockSize] + offset % kBlockSize, piece);
        read += piece;
    }
    m_ReadEnd = std::max(m_ReadEnd, position + read);
    return true;
}

void ArchiveReceiveBuffer::Release(uint64_t position)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A block only partly behind the position stays: from base 0, position 100000 frees one block
    // and leaves m_Base at 65536.
    while (!m_Held.empty() && m_Base + kBlockSize <= position)
    {
        m_Free.push_back(m_Held.front());
        m_Held.pop_front();
        m_Base += kBlockSize;
    }
    m_SpaceFreed.notify_all();
}

void ArchiveReceiveBuffer::SetHoldLimit(uint64_t bytes)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_HoldLimit = bytes;
    m_SpaceFreed.notify_all();
}

void ArchiveReceiveBuffer::Close()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Closed = true;
    m_SpaceFreed.notify_all();
}

uint64_t ArchiveReceiveBuffer::GetReceived() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Received;
}

bool ArchiveReceiveBuffer::IsClosed() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Closed;
}

uint64_t ArchiveReceiveBuffer::GetReadEnd() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ReadEnd;
}
