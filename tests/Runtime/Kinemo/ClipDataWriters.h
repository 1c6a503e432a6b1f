#pragma once
// Clip curve data written for fixtures: key stream frames word by word, as a streamed clip
// stores them, and blob arrays copied into an arena.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "Runtime/Serialize/Blob/ChainedAllocator.h"
#include "Runtime/Serialize/Blob/OffsetPtr.h"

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

template<class T>
void CopyToArena(kinemo::memory::ChainedAllocator& arena, const std::vector<T>& from, uint32_t& count, OffsetPtr<T>& to)
{
    count = uint32_t(from.size());
    if (from.empty())
        return;
    T* elements = static_cast<T*>(arena.Allocate(from.size() * sizeof(T), alignof(T)));
    std::memcpy(elements, from.data(), from.size() * sizeof(T));
    to = elements;
}
}
