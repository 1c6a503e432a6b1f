#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Serialize/Transfer/TransferAlignment.h"

// The stream the readers work on: a block of memory, read at a cursor or at absolute positions,
// limited to a readable range. Every read is checked against the range; the first read that does
// not fit reports the corrupted-data message once and marks the reader failed, and from then on
// every read yields zeros.
class MemoryBlockReader
{
public:
    MemoryBlockReader(const void* data, size_t size, const char* pathName = "MemoryStream")
        : m_Data(static_cast<const uint8_t*>(data))
        , m_Size(data != nullptr ? size : 0)
        , m_Start(0)
        , m_End(m_Size)
        , m_Position(0)
        , m_PathName(pathName)
        , m_Failed(false)
        , m_ReadEnd(m_Size)
    {
    }

    // Limits reading to [start, start + length) (clamped to the block) and puts the cursor at start.
    void SetRange(size_t start, size_t length);
    size_t GetRangeEnd() const { return m_End; }

    size_t GetPosition() const { return m_Position; }
    void Skip(size_t count) { m_Position += count; }
    // Moves the cursor to the next multiple of 4 counted from the start of the block.
    void Align() { m_Position = AlignTransferPosition(m_Position); }
    // Bytes between the cursor and the end of the range; 0 once the reader has failed.
    size_t GetBytesLeft() const { return m_Position >= m_ReadEnd ? 0 : m_ReadEnd - m_Position; }

    // Copies count bytes at the cursor and advances it; zeros when they do not fit.
    bool Read(void* destination, size_t count)
    {
        if (count == 0)
            return !m_Failed;
        // The cursor never lies before the range's start: only ReadAt puts it anywhere, and it
        // checks that end itself.
        if (!FitsBeforeEnd(m_Position, count))
            return FailRead(destination, count);
        std::memcpy(destination, m_Data + m_Position, count);
        m_Position += count;
        return true;
    }
    // Reads at an absolute position; the cursor ends after the value, or stays at the position
    // when it does not fit.
    bool ReadAt(void* destination, size_t count, size_t position)
    {
        m_Position = position;
        if (position < m_Start && count != 0)
            return FailRead(destination, count);
        return Read(destination, count);
    }

    // True when count bytes at position lie inside the range; otherwise reports the corruption.
    bool CheckRange(size_t position, size_t count);
    // Marks the data corrupted: the message is logged once, every later read yields zeros.
    void ReportCorruption();
    bool HasFailed() const { return m_Failed; }

private:
    bool Fits(size_t position, size_t count) const { return position >= m_Start && FitsBeforeEnd(position, count); }
    // A failed reader's reads end at 0, so that the check of a read is two comparisons.
    bool FitsBeforeEnd(size_t position, size_t count) const { return position <= m_ReadEnd && count <= m_ReadEnd - position; }
    bool FailRead(void* destination, size_t count);

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Start;
    size_t m_End;
    size_t m_Position;
    const char* m_PathName;
    bool m_Failed;
    size_t m_ReadEnd; // m_End, or 0 once the reader has failed
};
