/*
 * Turns view IDs into log text and into the bit layout peers exchange. A leading 0 means a 16-bit
 * form and a leading 1 0 a 32-bit one; the next bit tells allocated (1) from scene (0), and only
 * scene IDs carry a level prefix. Write takes the shortest form that fits, and Read follows the
 * same bits, so the two must change together.
 */
#include "Runtime/Network/Legacy/NetworkViewID.h"

#include <cstdio>

#include "Platform/NetKit/BitStream.h"

namespace
{
// Each limit is one above the largest value its field holds, so it must match the width used in
// Write and Read: 10 bits hold IDs 0 to 1023.
constexpr uint32_t kShortSceneIDLimit = 1u << 10;
constexpr uint32_t kShortScenePrefixLimit = 1u << 4;
constexpr uint32_t kLongSceneIDLimit = 1u << 14;
constexpr uint32_t kLongScenePrefixLimit = 1u << 15;
constexpr uint32_t kShortAllocatedLimit = 1u << 14;
constexpr uint32_t kLongAllocatedLimit = 1u << 29;

// A field of bitCount bits from the value's little-endian memory image: whole low bytes first.
void WriteField(NetKit::BitStream& stream, uint32_t value, uint32_t bitCount)
{
    // For 10 bits of 0x2A5 this sends the byte 0xA5, then the low two bits of 0x02; the true
    // argument says a partial byte's bits are right-aligned.
    const uint8_t bytes[4] = { uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24) };
    stream.WriteBits(bytes, bitCount, true);
}

uint32_t ReadField(NetKit::BitStream& stream, uint32_t bitCount)
{
    // Zeroed because a short field fills only the low bytes, and all four are combined below.
    uint8_t bytes[4] = {};
    stream.ReadBits(bytes, bitCount, true);
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}
}

std::string NetworkViewID::ToString() const
{
    char text[128];
    if (m_Type == kSceneID)
        std::snprintf(text, sizeof(text), "SceneID: %u Level Prefix: %u", m_ID, m_LevelPrefix);
    else
        std::snprintf(text, sizeof(text), "AllocatedID: %u", m_ID);
    return text;
}

bool NetworkViewID::Write(NetKit::BitStream& stream) const
{
    if (m_Type == kSceneID)
    {
        // Both values must fit: ID 5 with prefix 15 takes 16 bits, with prefix 16 it takes 32.
        if (m_ID < kShortSceneIDLimit && m_LevelPrefix < kShortScenePrefixLimit)
        {
            stream.Write0();
            stream.Write0();
            WriteField(stream, m_LevelPrefix, 4);
            WriteField(stream, m_ID, 10);
            return true;
        }
        if (m_ID >= kLongSceneIDLimit || m_LevelPrefix >= kLongScenePrefixLimit)
            return false;
        stream.Write1();
        stream.Write0();
        stream.Write0();
        WriteField(stream, m_LevelPrefix, 15);
        WriteField(stream, m_ID, 14);
        return true;
    }
    if (m_ID < kShortAllocatedLimit)
    {
        stream.Write0();
        stream.Write1();
        WriteField(stream, m_ID, 14);
        return true;
    }
    if (m_ID >= kLongAllocatedLimit)
        return false;
    stream.Write1();
    stream.Write0();
    stream.Write1();
    WriteField(stream, m_ID, 29);
    return true;
}

bool NetworkViewID::Read(NetKit::BitStream& stream)
{
    *this = GetUnassigned();
    if (stream.GetNumberOfUnreadBits() < 16)
        return false;
    bool bit = false;
    stream.ReadBit(bit);
    uint32_t size = 16;
    if (bit)
    {
        stream.ReadBit(bit);
        size = bit ? 64 : 32;
        // Two bits are already consumed, so a 32-bit form needs 30 more: the type bit and 29 bits
        // of fields.
        if (stream.GetNumberOfUnreadBits() < size - 2)
            return false;
    }
    bool allocated = false;
    stream.ReadBit(allocated);
    m_Type = allocated ? kAllocatedID : kSceneID;
    if (size == 16)
    {
        if (!allocated)
            m_LevelPrefix = ReadField(stream, 4);
        m_ID = ReadField(stream, allocated ? 14 : 10);
    }
    else if (size == 32)
    {
        if (!allocated)
            m_LevelPrefix = ReadField(stream, 15);
        m_ID = ReadField(stream, allocated ? 29 : 14);
    }
    return true;
}
