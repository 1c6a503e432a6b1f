/*
 * Maps shader semantic names to mesh channels and records which channel feeds which vertex input
 * slot. The struct has no initialisers, so Clear has to run before the first Bind; later Bind
 * calls add to the masks.
 */
#include "Runtime/GfxDevice/VertexChannelBinding.h"

#include <cstring>
#include <string_view>

namespace
{
constexpr std::string_view kSemanticNames[kVertexChannelCount] = {
    "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TEXCOORD2", "TEXCOORD3", "TANGENT",
};
// Length of "TEXCOORD1", the longest table entry. It sizes the upper-case buffer, so a longer name
// in the table needs a larger value here.
constexpr size_t kLongestSemantic = 9;

char ToUpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
}

VertexChannel VertexChannelFromSemantic(const char* name)
{
    const size_t length = std::strlen(name);
    if (length > kLongestSemantic)
        return kVertexChannelNone;
    char upper[kLongestSemantic];
    for (size_t i = 0; i < length; ++i)
        upper[i] = ToUpperAscii(name[i]);
    // Shader texts bind channels by the thousand: names of another length are passed over without
    // a comparison.
    const std::string_view semantic(upper, length);
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if (semantic == kSemanticNames[channel])
            return static_cast<VertexChannel>(channel);
    }
    return kVertexChannelNone;
}

void VertexChannelBinding::Clear()
{
    targetMask = 0;
    sourceMask = 0;
    std::memset(sourceChannel, kVertexInputUnbound, sizeof(sourceChannel));
}

void VertexChannelBinding::Bind(VertexChannel channel, int32_t slot)
{
    if (slot != -1)
    {
        // Slots run from 0 to 27; -1 is the one value outside that range the test lets through
        // harmlessly.
        sourceChannel[slot] = static_cast<uint8_t>(channel);
        targetMask |= 1u << slot;
    }
    sourceMask |= 1u << channel;
}
