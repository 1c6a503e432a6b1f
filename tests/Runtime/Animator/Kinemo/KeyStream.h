#pragma once
// Key stream frames written word by word, as a streamed clip stores them.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace kinemotest
{
// One key of a streamed curve: its curve index and the cubic's coefficients c0..c3.
struct StreamKey
{
    uint32_t curve;
    float c0, c1, c2, c3;
};

// Appends key stream frames as the stored words: time, key count, then five words per key.
class KeyStream
{
public:
    KeyStream& Frame(float time, std::initializer_list<StreamKey> keys)
    {
        Float(time);
        m_Words.push_back(uint32_t(keys.size()));
        for (const StreamKey& key : keys)
        {
            m_Words.push_back(key.curve);
            Float(key.c0).Float(key.c1).Float(key.c2).Float(key.c3);
        }
        return *this;
    }
    KeyStream& Word(uint32_t word)
    {
        m_Words.push_back(word);
        return *this;
    }
    KeyStream& Float(float value)
    {
        uint32_t word;
        std::memcpy(&word, &value, sizeof(word));
        return Word(word);
    }
    const std::vector<uint32_t>& Words() const { return m_Words; }

private:
    std::vector<uint32_t> m_Words;
};
}
