#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Serialize/Archive/ArchiveSource.h"

// Reads the big-endian integers and NUL-terminated strings of an archive from a position in a
// source. Every read answers false when the bytes are not all there (a short read) or the source
// failed.
class ArchiveSourceCursor
{
public:
    ArchiveSourceCursor(ArchiveSource& source, uint64_t position) : m_Source(source), m_Position(position) {}

    uint64_t GetPosition() const { return m_Position; }
    void Seek(uint64_t position) { m_Position = position; }
    void Skip(uint64_t count) { m_Position += count; }
    // Bytes present after the position.
    uint64_t GetRemaining() const;

    bool ReadBytes(void* buffer, uint64_t size);
    bool ReadU16(uint16_t& value);
    bool ReadU32(uint32_t& value);
    bool ReadU64(uint64_t& value);
    // Takes bytes up to the NUL; a string longer than kMaxStringLength counts as inconsistent data.
    bool ReadString(std::string& value);

    static constexpr size_t kMaxStringLength = 65536;

private:
    ArchiveSource& m_Source;
    uint64_t m_Position;
};
