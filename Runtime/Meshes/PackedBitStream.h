#pragma once
#include <cstddef>
#include <cstdint>

// Sequential access to a little-endian bit string, at most 32 bits per item. The reader takes a
// byte only when the item needs it, so it never reads past the byte holding the last bit asked.
class BitStreamReader
{
public:
    BitStreamReader(const uint8_t* data, size_t firstBit) : m_Data(data + firstBit / 8)
    {
        const unsigned skipped = unsigned(firstBit % 8);
        if (skipped != 0)
        {
            m_Buffer = uint64_t(*m_Data++) >> skipped;
            m_Available = 8 - skipped;
        }
    }
    uint32_t Read(unsigned bits)
    {
        while (m_Available < bits)
        {
            m_Buffer |= uint64_t(*m_Data++) << m_Available;
            m_Available += 8;
        }
        const uint32_t value = uint32_t(m_Buffer & ((uint64_t(1) << bits) - 1));
        m_Buffer >>= bits;
        m_Available -= bits;
        return value;
    }

private:
    const uint8_t* m_Data;
    uint64_t m_Buffer = 0;
    unsigned m_Available = 0;
};

class BitStreamWriter
{
public:
    explicit BitStreamWriter(uint8_t* data) : m_Data(data) {}
    ~BitStreamWriter() { Flush(); }
    void Write(uint32_t value, unsigned bits)
    {
        m_Buffer |= (uint64_t(value) & ((uint64_t(1) << bits) - 1)) << m_Pending;
        m_Pending += bits;
        while (m_Pending >= 8)
        {
            *m_Data++ = uint8_t(m_Buffer);
            m_Buffer >>= 8;
            m_Pending -= 8;
        }
    }
    void Flush()
    {
        if (m_Pending != 0)
            *m_Data++ = uint8_t(m_Buffer);
        m_Buffer = 0;
        m_Pending = 0;
    }

private:
    uint8_t* m_Data;
    uint64_t m_Buffer = 0;
    unsigned m_Pending = 0;
};
