#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"

// System.DateTime: ticks of 100 ns since 0001-01-01 with the kind in the top two bits.
struct VSystemDateTime : VObject
{
    VDateTime value;

    int64_t get_Ticks() { return static_cast<int64_t>(value.dateData & kTicksMask); }
    static VDateTime get_UtcNow();
    static VDateTime get_Now();
    VDateTime ToUniversalTime();

    static constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
    static constexpr uint64_t kKindUtc = 1ull << 62;
    static constexpr uint64_t kKindLocal = 2ull << 62;
    static constexpr int64_t kUnixEpochTicks = 621355968000000000ll;
};

// A UTC value stays; a local or unspecified one is taken as local time and shifted by the time
// zone's offset at that time.
VDateTime DateTimeToUniversalTime(VDateTime value);
