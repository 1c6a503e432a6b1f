#pragma once
#include <cstdint>
#include <string_view>

#include "Runtime/Core/Hash/Crc32.h"

namespace kinemo
{
// Animated things (paths, attributes, states, parameters, binding names) are named by the CRC-32
// of their text.
inline uint32_t NameHash(std::string_view text)
{
    return CrcFinalize(CrcUpdate(CrcInit(), text.data(), text.size()));
}

// Joined names hash incrementally: continues a running (not yet finalised) CRC state with the
// separator and then the child's name. A state still at CrcInit() takes no separator, so a
// top-level name hashes alone and NameHash of the joined text equals CrcFinalize of the result.
inline uint32_t ContinuePathHash(uint32_t state, char separator, std::string_view name)
{
    if (state != CrcInit())
        state = CrcUpdate(state, &separator, 1);
    return CrcUpdate(state, name.data(), name.size());
}
}
