#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// Sequential access to a little-endian bit string, at most 32 bits per item. The reader takes
// whole words while eight bytes remain before the end and single bytes after, so it never reads
// past the end it is given.
class BitStreamReader
{
public:
    BitStreamReader(const uint8_t* data, size_t size, size_t firstBit) : m_Data(data + firstBit / 8), m_End(data + size)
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
        if (m_Available < bits)
            Refill();
        const uint32_t value = uint32_t(m_Buffer & ((uint64_t(1) << bits) - 1));
        m_Buffer >>= bits;
        m_Available -= bits;
        return value;
    }

private:
    void Refill()
    {
        if (m_End - m_Data >= 8)
        {
            // Bits past the whole bytes taken are the stream's next bits in their places; the
            // next refill ORs the same bits in again.
            uint64_t word;
            std::memcpy(&word, m_Data, sizeof(word));
            m_Buffer |= word << m_Available;
            const unsigned taken = (63 - m_Available) / 8;
            m_Data += taken;
            m_Available += taken * 8;
            return;
        }
        while (m_Available <= 56 && m_Data < m_End)
        {
            m_Buffer |= uint64_t(*m_Data++) << m_Available;
            m_Available += 8;
        }
    }

    const uint8_t* m_Data;
    const uint8_t* m_End;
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
