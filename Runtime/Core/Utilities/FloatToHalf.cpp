#include "Runtime/Core/Utilities/FloatToHalf.h"

#include <cstring>

namespace
{
FloatToHalfTables gTables;

void FillEntry(int i)
{
    const int e = i - 127;
    uint16_t base;
    uint8_t shift;
    if (i == 255)
    {
        base = 0x7C00;
        shift = 13;
    }
    else if (e < -24)
    {
        base = 0;
        shift = 24;
    }
    else if (e < -14)
    {
        base = uint16_t(0x0400 >> (-e - 14));
        shift = uint8_t(-e - 1);
    }
    else if (e <= 15)
    {
        base = uint16_t((e + 15) << 10);
        shift = 13;
    }
    else
    {
        base = 0x7C00;
        shift = 24;
    }
    gTables.base[i] = base;
    gTables.shift[i] = shift;
}
}

const FloatToHalfTables& InitFloatToHalfTables()
{
    // Idempotent: a second thread computes the same values.
    if (!gTables.initialized)
    {
        for (int i = 0; i < 256; ++i)
            FillEntry(i);
        gTables.initialized = true;
    }
    return gTables;
}

uint16_t FloatToHalf(float value)
{
    const FloatToHalfTables& tables = InitFloatToHalfTables();
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    const uint32_t exponent = (bits >> 23) & 0xFF;
    const uint16_t sign = uint16_t((bits >> 16) & 0x8000);
    return uint16_t(sign | (tables.base[exponent] + ((bits & 0x007FFFFF) >> tables.shift[exponent])));
}
