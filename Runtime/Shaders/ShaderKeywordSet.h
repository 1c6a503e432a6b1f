#pragma once
#include <cstdint>

#include "Runtime/Core/Strings/EngineString.h"

// A combination of enabled shader keywords: keyword index i is bit i % 64 of word i / 64. Plain
// data, copied, compared and hashed as its 16 bytes, word 0 first.
struct ShaderKeywordSet
{
    static constexpr int kMaxKeywords = 128;

    uint64_t words[2] = { 0, 0 };

    void Clear() { words[0] = words[1] = 0; }
    // Callers pass indices from ShaderKeywordMap::GetOrCreate, always within 0..127.
    void Enable(int index) { words[index / 64] |= uint64_t(1) << (index % 64); }
    bool IsEnabled(int index) const { return (words[index / 64] >> (index % 64)) & 1; }
    bool IsEmpty() const { return words[0] == 0 && words[1] == 0; }
    void Union(const ShaderKeywordSet& other)
    {
        words[0] |= other.words[0];
        words[1] |= other.words[1];
    }
    bool operator==(const ShaderKeywordSet& other) const = default;

    // Clears the set, then enables the keyword of every word of the text split at spaces only
    // (a tab is part of a word), registering words the keyword registry does not know.
    void ParseFromString(const EngineString& text);
    static void ParseFromString(const EngineString& text, ShaderKeywordSet& set) { set.ParseFromString(text); }
};
static_assert(sizeof(ShaderKeywordSet) == 16);
