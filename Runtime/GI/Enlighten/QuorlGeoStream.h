#pragma once
#include <cstdint>

#include "Platform/GIKit/GeoStream.h"

class FileAccessor;

// The GI kit's stream over a file the engine's file layer opened: small reads come from a
// 4096-byte window refilled by aligned positioned reads; reads crossing a page go straight to the
// file. A failed or short transfer clears the good flag for good.
class QuorlGeoStream : public GIKit::IGeoStream
{
public:
    static constexpr uint64_t kWindowSize = 4096;

    // The accessor stays open and owned by the caller for the stream's lifetime.
    explicit QuorlGeoStream(FileAccessor& accessor) : m_Accessor(&accessor) {}

    size_t Write(const void* source, size_t elementSize, size_t count) override;
    size_t Read(void* destination, size_t elementSize, size_t count) override;
    uint64_t GetPosition() const override { return m_Position; }
    bool SetPosition(uint64_t offset) override;
    bool IsEof() const override { return m_AtEnd; }
    bool IsOk() const override { return m_Good; }

private:
    bool WindowHolds(uint64_t position, uint64_t length) const;

    FileAccessor* m_Accessor;
    bool m_Good = true;
    bool m_AtEnd = false;
    uint64_t m_Position = 0;
    uint64_t m_WindowStart = 0;
    uint64_t m_WindowLength = 0;
    uint8_t m_Window[kWindowSize];
};
