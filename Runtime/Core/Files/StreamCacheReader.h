#pragma once
#include <cstdint>
#include <cstring>

class CacheReaderBase;

// Reads a byte range of a cacher block by block. A reader never reads outside the range it was
// opened for: the first violation posts the corrupted-file message, and from then on every read
// yields zeros and the position stays.
class StreamCacheReader
{
public:
    void InitRead(CacheReaderBase& cacher, uint64_t start, uint64_t length);
    // Returns the position reached.
    uint64_t EndRead();

    // At most one block.
    void Read(void* destination, uint64_t size);
    // Large arrays: whole blocks go straight from the cacher to the destination.
    void DirectRead(void* destination, uint64_t size);
    void Skip(int64_t count);
    void Align();
    void LockBlockAt(uint64_t position);
    bool CheckBounds(uint64_t position, uint64_t size);

    template<class T>
    void ReadValue(T& value)
    {
        if (m_Cursor + sizeof(T) <= m_BlockEnd)
        {
            std::memcpy(&value, m_Cursor, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
        {
            Read(&value, sizeof(T));
        }
    }

    uint64_t GetPosition() const { return uint64_t(m_Cursor - m_BlockBegin) + uint64_t(m_Block) * m_BlockSize; }
    bool IsOutOfBounds() const { return m_OutOfBounds; }

private:
    void LockBlock(int32_t block);
    void UnlockBlock();
    // Copies what of [position, position + size) lies in the current block; returns the count.
    uint64_t CopyFromCurrentBlock(uint8_t* destination, uint64_t position, uint64_t size);

    uint8_t* m_Cursor = nullptr;
    uint8_t* m_BlockBegin = nullptr;
    uint8_t* m_BlockEnd = nullptr;
    CacheReaderBase* m_Cacher = nullptr;
    int32_t m_Block = -1;
    uint64_t m_BlockSize = 0;
    uint64_t m_MinimumPosition = 0;
    uint64_t m_MaximumPosition = 0;
    bool m_OutOfBounds = false;
};
