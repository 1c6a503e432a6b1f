#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Runtime/Serialize/Transfer/ByteSwap.h"

// Reads the fields of a metadata block in the file's byte order. Every read is checked against
// the end of the block: once one does not fit the cursor is failed and stays failed. A caller that
// has seen a whole record fit in BytesLeft() reads its fields with kChecked false.
class MetadataCursor
{
public:
    MetadataCursor(const uint8_t* data, size_t size, bool swapBytes) : m_Data(data), m_Size(size), m_Swap(swapBytes) {}

    template<bool kChecked = true, class T>
    bool Read(T& value)
    {
        if (kChecked && !Fits(sizeof(T)))
            return Fail();
        std::memcpy(&value, m_Data + m_Position, sizeof(T));
        m_Position += sizeof(T);
        if (m_Swap)
            value = SwapEndianBytes(value);
        return true;
    }
    template<bool kChecked = true>
    bool Skip(size_t count)
    {
        if (kChecked && !Fits(count))
            return Fail();
        m_Position += count;
        return true;
    }
    // To the next multiple of 4 from the block's start.
    template<bool kChecked = true>
    bool Align() { return Skip<kChecked>((4 - m_Position % 4) % 4); }
    // Characters up to a NUL or the end of the block; the cursor moves past the NUL.
    std::string ReadCString();

    // A count read from the block that could not fit, at minimumSize bytes per element, fails.
    bool CountFits(int32_t count, size_t minimumSize)
    {
        return count >= 0 && static_cast<size_t>(count) <= BytesLeft() / minimumSize ? true : Fail();
    }

    bool HasFailed() const { return m_Failed; }
    size_t BytesLeft() const { return m_Failed ? 0 : m_Size - m_Position; }
    const uint8_t* Data() const { return m_Data; }
    size_t Size() const { return m_Size; }
    size_t& Position() { return m_Position; }

private:
    bool Fits(size_t count) const { return !m_Failed && count <= m_Size - m_Position; }
    bool Fail()
    {
        m_Failed = true;
        return false;
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    bool m_Swap;
    bool m_Failed = false;
};

// ReadCString over a raw range, used for every NUL-terminated string of the metadata.
std::string ReadCString(const uint8_t*& cursor, const uint8_t* end);
