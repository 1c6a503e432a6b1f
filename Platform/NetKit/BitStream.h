#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "Platform/NetKit/SystemAddress.h"

namespace NetKit
{
// A bit-granular message buffer. Bits go out most significant first within each byte; a field
// that is not a whole number of bytes is taken right-aligned from its last byte; multi-byte
// numbers travel big-endian.
class BitStream
{
public:
    BitStream() = default;
    // Over given bytes: copied, or read in place (the bytes must outlive the stream, which then
    // only reads).
    BitStream(const uint8_t* data, size_t byteCount, bool copyData);
    BitStream(const BitStream&) = delete;
    BitStream& operator=(const BitStream&) = delete;

    // Empties the stream for writing (and reading from the start).
    void Reset();
    // Replaces the content with a copy of the bytes and reads from the start.
    void SetData(const uint8_t* data, size_t byteCount);
    void ResetReadPointer() { m_ReadBit = 0; }

    void WriteBits(const uint8_t* input, uint32_t bitCount, bool rightAlignedBits = true);
    // False, reading nothing, when fewer bits are left.
    bool ReadBits(uint8_t* output, uint32_t bitCount, bool alignBitsToRight = true);
    void Write0();
    void Write1();
    void WriteBit(bool bit) { bit ? Write1() : Write0(); }
    bool ReadBit(bool& bit);
    void Write(const void* bytes, size_t byteCount) { WriteBits(static_cast<const uint8_t*>(bytes), uint32_t(byteCount * 8)); }
    bool Read(void* bytes, size_t byteCount) { return ReadBits(static_cast<uint8_t*>(bytes), uint32_t(byteCount * 8)); }
    void Write(const BitStream& other) { WriteBits(other.GetData(), other.GetNumberOfBitsUsed(), false); }

    // Numbers of 1, 2, 4 or 8 bytes, big-endian.
    template<class T>
    requires std::is_arithmetic_v<T> void Write(T value)
    {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        ReverseBytes(bytes, sizeof(T));
        WriteBits(bytes, sizeof(T) * 8);
    }
    template<class T>
    requires std::is_arithmetic_v<T> bool Read(T& value)
    {
        uint8_t bytes[sizeof(T)];
        if (!ReadBits(bytes, sizeof(T) * 8))
            return false;
        ReverseBytes(bytes, sizeof(T));
        std::memcpy(&value, bytes, sizeof(T));
        return true;
    }
    // The four address bytes as stored, each bit inverted, then the port big-endian.
    void Write(const SystemAddress& address);
    bool Read(SystemAddress& address);

    bool IgnoreBits(uint32_t bitCount);
    bool IgnoreBytes(uint32_t byteCount) { return IgnoreBits(byteCount * 8); }
    void SetReadOffset(uint32_t bit) { m_ReadBit = bit; }
    uint32_t GetReadOffset() const { return m_ReadBit; }

    uint32_t GetNumberOfBitsUsed() const { return m_BitCount; }
    uint32_t GetNumberOfBytesUsed() const { return (m_BitCount + 7) / 8; }
    uint32_t GetNumberOfUnreadBits() const { return m_BitCount > m_ReadBit ? m_BitCount - m_ReadBit : 0; }
    const uint8_t* GetData() const { return m_External != nullptr ? m_External : m_Bytes.data(); }

private:
    static void ReverseBytes(uint8_t* bytes, size_t count);
    void OwnBytes();
    void AppendBit(bool bit);
    void AppendBytes(const uint8_t* bytes, size_t count);
    bool BitAt(uint32_t index) const { return (GetData()[index >> 3] >> (7 - (index & 7))) & 1; }

    std::vector<uint8_t> m_Bytes;
    const uint8_t* m_External = nullptr;
    uint32_t m_BitCount = 0;
    uint32_t m_ReadBit = 0;
};
}
