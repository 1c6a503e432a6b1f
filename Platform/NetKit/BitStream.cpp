#include "Platform/NetKit/BitStream.h"

#include <algorithm>

namespace NetKit
{
BitStream::BitStream(const uint8_t* data, size_t byteCount, bool copyData)
{
    if (copyData)
        m_Bytes.assign(data, data + byteCount);
    else
        m_External = data;
    m_BitCount = uint32_t(byteCount * 8);
}

void BitStream::Reset()
{
    m_Bytes.clear();
    m_External = nullptr;
    m_BitCount = 0;
    m_ReadBit = 0;
}

void BitStream::SetData(const uint8_t* data, size_t byteCount)
{
    Reset();
    m_Bytes.assign(data, data + byteCount);
    m_BitCount = uint32_t(byteCount * 8);
}

void BitStream::ReverseBytes(uint8_t* bytes, size_t count)
{
    std::reverse(bytes, bytes + count);
}

void BitStream::OwnBytes()
{
    if (m_External == nullptr)
        return;
    // A stream over borrowed bytes becomes a copy the first time it is written to.
    m_Bytes.assign(m_External, m_External + GetNumberOfBytesUsed());
    m_External = nullptr;
}

void BitStream::AppendBytes(const uint8_t* bytes, size_t count)
{
    OwnBytes();
    const uint32_t offset = m_BitCount & 7;
    const size_t index = m_BitCount >> 3;
    // Sized once for the whole run; on a byte boundary the bytes are copied as they are.
    const size_t needed = index + count + (offset == 0 ? 0 : 1);
    if (m_Bytes.size() < needed)
        m_Bytes.resize(needed, 0);
    if (offset == 0)
        std::copy(bytes, bytes + count, m_Bytes.begin() + std::ptrdiff_t(index));
    else
    {
        uint8_t* out = m_Bytes.data() + index;
        for (size_t n = 0; n < count; ++n)
        {
            out[n] |= uint8_t(bytes[n] >> offset);
            out[n + 1] = uint8_t(bytes[n] << (8 - offset));
        }
    }
    m_BitCount += uint32_t(count * 8);
}

void BitStream::AppendBit(bool bit)
{
    OwnBytes();
    if ((m_BitCount >> 3) >= m_Bytes.size())
        m_Bytes.push_back(0);
    if (bit)
        m_Bytes[m_BitCount >> 3] |= uint8_t(0x80u >> (m_BitCount & 7));
    ++m_BitCount;
}

void BitStream::WriteBits(const uint8_t* input, uint32_t bitCount, bool rightAlignedBits)
{
    const uint32_t wholeBytes = bitCount / 8;
    if (wholeBytes > 0)
        AppendBytes(input, wholeBytes);
    const uint32_t rest = bitCount % 8;
    if (rest == 0)
        return;
    const uint8_t last = input[wholeBytes];
    for (uint32_t bit = 0; bit < rest; ++bit)
    {
        const int shift = rightAlignedBits ? int(rest - 1 - bit) : int(7 - bit);
        AppendBit((last >> shift) & 1);
    }
}

bool BitStream::ReadBits(uint8_t* output, uint32_t bitCount, bool alignBitsToRight)
{
    if (bitCount > GetNumberOfUnreadBits())
        return false;
    const uint32_t byteCount = (bitCount + 7) / 8;
    std::fill(output, output + byteCount, uint8_t(0));
    const uint32_t wholeBytes = bitCount / 8;
    for (uint32_t byte = 0; byte < wholeBytes; ++byte)
    {
        for (int bit = 7; bit >= 0; --bit)
            output[byte] |= uint8_t(BitAt(m_ReadBit++) << bit);
    }
    const uint32_t rest = bitCount % 8;
    for (uint32_t bit = 0; bit < rest; ++bit)
    {
        const int shift = alignBitsToRight ? int(rest - 1 - bit) : int(7 - bit);
        output[wholeBytes] |= uint8_t(BitAt(m_ReadBit++) << shift);
    }
    return true;
}

void BitStream::Write0()
{
    AppendBit(false);
}

void BitStream::Write1()
{
    AppendBit(true);
}

bool BitStream::ReadBit(bool& bit)
{
    if (GetNumberOfUnreadBits() == 0)
        return false;
    bit = BitAt(m_ReadBit++);
    return true;
}

bool BitStream::IgnoreBits(uint32_t bitCount)
{
    if (bitCount > GetNumberOfUnreadBits())
        return false;
    m_ReadBit += bitCount;
    return true;
}

void BitStream::Write(const SystemAddress& address)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &address.binaryAddress, 4);
    for (uint8_t& byte : bytes)
        byte = uint8_t(~byte);
    WriteBits(bytes, 32);
    Write(address.port);
}

bool BitStream::Read(SystemAddress& address)
{
    if (GetNumberOfUnreadBits() < 48)
        return false;
    uint8_t bytes[4];
    ReadBits(bytes, 32);
    for (uint8_t& byte : bytes)
        byte = uint8_t(~byte);
    std::memcpy(&address.binaryAddress, bytes, 4);
    return Read(address.port);
}
}
