#pragma once
// Builders of the little-endian stored form that the transfer tests compare written bytes with.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"

namespace scriptingtests
{
inline std::vector<uint8_t> Bytes(const dynamic_array<uint8_t>& bytes) { return std::vector<uint8_t>(bytes.begin(), bytes.end()); }

inline void AppendInt32(std::vector<uint8_t>& out, int32_t value)
{
    uint8_t raw[4];
    std::memcpy(raw, &value, 4);
    out.insert(out.end(), raw, raw + 4);
}

// A stored string: its length, its bytes (zeros kept), then padding to 4 bytes.
inline void AppendString(std::vector<uint8_t>& out, const char* bytes, size_t length)
{
    AppendInt32(out, static_cast<int32_t>(length));
    out.insert(out.end(), bytes, bytes + length);
    out.resize((out.size() + 3) & ~size_t(3), 0);
}

inline void AppendString(std::vector<uint8_t>& out, const char* text) { AppendString(out, text, std::strlen(text)); }
}
