#pragma once
#include <cstdint>
#include <cstring>

#include "Platform/GIKit/GeoStream.h"

class FileAccessor;

// The GI kit's stream over a file the engine's file layer opened: small reads come from a
// 4096-byte window refilled by aligned positioned reads; reads crossing a page go straight to the
// file. A failed or short transfer clears the good flag for good.
class QuorlGeoStream final : public GIKit::IGeoStream
{
public:
    static constexpr uint64_t kWindowSize = 4096;

    // The accessor stays open and owned by the caller for the stream's lifetime.
    explicit QuorlGeoStream(FileAccessor& accessor) : m_Accessor(&accessor) {}

    size_t Write(const void* source, size_t elementSize, size_t count) override;
    // Most reads are small fields of the page already in the window: they are a copy here, inline
    // where the caller knows the stream's type; the rest refill the window or go to the file.
    size_t Read(void* destination, size_t elementSize, size_t count) override
    {
        const uint64_t length = static_cast<uint64_t>(elementSize) * count;
        if (length == 0 || !WindowHolds(m_Position, length))
            return ReadThroughFile(destination, elementSize, count);
        CopyFromWindow(destination, length);
        return count;
    }
    uint64_t GetPosition() const override { return m_Position; }
    bool SetPosition(uint64_t offset) override;
    bool IsEof() const override { return m_AtEnd; }
    bool IsOk() const override { return m_Good; }

private:
    bool WindowHolds(uint64_t position, uint64_t length) const
    {
        return position >= m_WindowStart && length <= m_WindowLength && position - m_WindowStart <= m_WindowLength - length;
    }
    void CopyFromWindow(void* destination, uint64_t length)
    {
        const uint8_t* source = m_Window + (m_Position - m_WindowStart);
        // A 4-byte field, the common case, is copied as one load and store.
        if (length == 4)
            std::memcpy(destination, source, 4);
        else
            std::memcpy(destination, source, length);
        m_Position += length;
    }
    size_t ReadThroughFile(void* destination, size_t elementSize, size_t count);

    FileAccessor* m_Accessor;
    bool m_Good = true;
    bool m_AtEnd = false;
    uint64_t m_Position = 0;
    uint64_t m_WindowStart = 0;
    uint64_t m_WindowLength = 0;
    uint8_t m_Window[kWindowSize];
};
