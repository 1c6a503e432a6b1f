#pragma once
#include <cstdint>

// Tables of the float-to-half conversion, indexed by a float's 8-bit exponent: the half's base
// value and the right shift of the mantissa added to it.
struct FloatToHalfTables
{
    uint16_t base[256];
    uint8_t shift[256];
    bool initialized = false;
};

const FloatToHalfTables& InitFloatToHalfTables();
uint16_t FloatToHalf(float value);
