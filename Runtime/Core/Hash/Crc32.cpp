#include "Runtime/Core/Hash/Crc32.h"

#include <array>

namespace
{
std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table {};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        table[i] = value;
    }
    return table;
}

const std::array<uint32_t, 256> kCrcTable = MakeCrcTable();
}

uint32_t CrcInit()
{
    return 0xFFFFFFFFu;
}

uint32_t CrcUpdate(uint32_t crc, const void* bytes, size_t length)
{
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < length; ++i)
        crc = kCrcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

uint32_t CrcFinalize(uint32_t crc)
{
    return ~crc;
}
