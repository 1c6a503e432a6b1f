#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace GIKit
{
// A byte stream the kit's readers parse from. Positions are byte offsets.
class IGeoStream
{
public:
    virtual ~IGeoStream() = default;
    virtual size_t Write(const void* source, size_t elementSize, size_t count) = 0;
    virtual size_t Read(void* destination, size_t elementSize, size_t count) = 0;
    // Reads from the current position to the first failed read into bytes.
    virtual bool ReadRest(std::vector<uint8_t>& bytes);
    virtual uint64_t GetPosition() const = 0;
    virtual bool SetPosition(uint64_t offset) = 0;
    virtual bool IsEof() const = 0;
    virtual bool IsOk() const = 0;
};

// Whether the stream holds length more bytes from its position, found by reading the last of them
// (a miss fails the stream like any short read); the position is kept. Readers check a length that
// came from a file this way before they allocate for it.
bool StreamHoldsBytes(IGeoStream& stream, uint64_t length);

// A stream over bytes in memory: reads past the end fail and clear the good flag; writes append.
class GeoMemoryStream : public IGeoStream
{
public:
    GeoMemoryStream() = default;
    explicit GeoMemoryStream(std::vector<uint8_t> bytes) : m_Bytes(static_cast<std::vector<uint8_t>&&>(bytes)) {}

    size_t Write(const void* source, size_t elementSize, size_t count) override;
    size_t Read(void* destination, size_t elementSize, size_t count) override;
    uint64_t GetPosition() const override { return m_Position; }
    bool SetPosition(uint64_t offset) override { m_Position = offset; return true; }
    bool IsEof() const override { return m_Position >= m_Bytes.size(); }
    bool IsOk() const override { return m_Good; }

    const std::vector<uint8_t>& GetBytes() const { return m_Bytes; }

    template<class T>
    void WriteValue(const T& value) { Write(&value, sizeof(T), 1); }

private:
    std::vector<uint8_t> m_Bytes;
    uint64_t m_Position = 0;
    bool m_Good = true;
};
}
