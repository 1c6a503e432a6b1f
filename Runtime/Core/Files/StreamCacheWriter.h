#pragma once
#include <cstdint>
#include <cstring>

class CacheWriterBase;

// Writes a stream into a cacher block by block.
class StreamCacheWriter
{
public:
    void InitWrite(CacheWriterBase& cacher);
    bool CompleteWriting();

    // Any size: what does not fit the current block goes on in the following blocks.
    void Write(const void* source, uint64_t size);
    void WriteRange(const void* source, uint64_t size) { Write(source, size); }
    void LockBlockAt(uint64_t position);
    void Align();

    template<class T>
    void WriteValue(const T& value)
    {
        if (m_Cursor + sizeof(T) < m_BlockEnd)
        {
            std::memcpy(m_Cursor, &value, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
        {
            Write(&value, sizeof(T));
        }
    }

    uint64_t GetPosition() const { return uint64_t(m_Cursor - m_BlockBegin) + uint64_t(m_Block) * BlockSize(); }

private:
    uint64_t BlockSize() const;

    uint8_t* m_Cursor = nullptr;
    uint8_t* m_BlockBegin = nullptr;
    uint8_t* m_BlockEnd = nullptr;
    int32_t m_Block = -1;
    CacheWriterBase* m_Cacher = nullptr;
};
