/*
 * The append methods add to one growing byte vector and return the object, so calls chain in
 * layout order. Integers and floats of four bytes go through U32, which alone applies the byte
 * order chosen at construction. Padding comes only from Align and Text.
 */
#pragma once
// Stream bytes laid down by hand, field by field, in either byte order: fixtures that check a
// stored layout without going through the code that writes it.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

class StreamAssembler
{
public:
    explicit StreamAssembler(bool bigEndian = false) : m_BigEndian(bigEndian) {}

    StreamAssembler& U32(uint32_t value)
    {
        // For 0x01020304, big-endian shifts 24, 16, 8, 0 give 01 02 03 04; little-endian gives 04
        // 03 02 01.
        for (int i = 0; i < 4; ++i)
            m_Bytes.push_back(uint8_t(value >> (m_BigEndian ? 24 - 8 * i : 8 * i)));
        return *this;
    }
    StreamAssembler& I32(int32_t value) { return U32(uint32_t(value)); }
    StreamAssembler& F32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return U32(bits);
    }
    StreamAssembler& Floats(std::initializer_list<float> values)
    {
        for (float value : values)
            F32(value);
        return *this;
    }
    StreamAssembler& Repeat(float value, int count)
    {
        for (int i = 0; i < count; ++i)
            F32(value);
        return *this;
    }
    StreamAssembler& U8(uint8_t value)
    {
        m_Bytes.push_back(value);
        return *this;
    }
    StreamAssembler& Align()
    {
        // Counted from the stream's start: 5 bytes grow to 8, 8 stay 8.
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    StreamAssembler& Text(const char* text)
    {
        // The length leaves out terminator and padding: "abcde" stores 5.
        const uint32_t length = uint32_t(std::strlen(text));
        U32(length);
        m_Bytes.insert(m_Bytes.end(), text, text + length);
        return Align();
    }

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    size_t Size() const { return m_Bytes.size(); }

private:
    bool m_BigEndian;
    std::vector<uint8_t> m_Bytes;
};
