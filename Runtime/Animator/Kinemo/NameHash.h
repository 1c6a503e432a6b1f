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
}
