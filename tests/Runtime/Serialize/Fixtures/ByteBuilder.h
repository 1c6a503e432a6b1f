#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Spells out expected stream bytes: values in little-endian order (or reversed when asked),
// texts and explicit zero padding.
class ByteBuilder
{
public:
    explicit ByteBuilder(bool bigEndian = false) : m_BigEndian(bigEndian) {}

    template<class T>
    ByteBuilder& Value(T value)
    {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (size_t i = 0; i < sizeof(T); ++i)
            m_Bytes.push_back(bytes[m_BigEndian ? sizeof(T) - 1 - i : i]);
        return *this;
    }
    ByteBuilder& Text(std::string_view text)
    {
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        return *this;
    }
    // A stored string: its int32 length and its characters (no padding).
    ByteBuilder& String(std::string_view text)
    {
        Value<int32_t>(static_cast<int32_t>(text.size()));
        return Text(text);
    }
    ByteBuilder& Zeros(size_t count)
    {
        m_Bytes.insert(m_Bytes.end(), count, 0);
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
    bool m_BigEndian;
};
