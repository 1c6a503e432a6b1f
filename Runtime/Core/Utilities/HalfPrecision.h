#pragma once
#include <array>
#include <bit>
#include <cstdint>

// IEEE binary16 conversions for pixel data, through two tables built by the compiler (constant
// data: ready before any static initialiser runs, and not among the writable statics the script
// collector scans at every collection). Rounding is to nearest with ties away from zero; zeros of either sign give
// +0. (The truncating FloatToHalf(float) of FloatToHalf.h is another conversion, kept for its
// callers.)
namespace HalfPrecision
{
// The float bit pattern of every half.
extern const std::array<uint32_t, 65536> HalfToFloatTable;
// Indexed by a float's sign and 8-bit exponent (its top nine bits): the half's sign and exponent
// fields for float exponents 113-141, 0 for every other.
extern const std::array<uint16_t, 512> HalfExponentTable;

// The general conversion of a float bit pattern, defined for every input. An overflow to
// infinity raises the floating-point overflow flag.
uint16_t FloatToHalf(uint32_t floatBits);

inline float HalfToFloat(uint16_t half)
{
    return std::bit_cast<float>(HalfToFloatTable[half]);
}

// The table path for the common magnitudes, FloatToHalf for the rest.
inline uint16_t ConvertFloatToHalf(float value)
{
    // Zeros read 0 from the table too, and the general routine gives them +0.
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint16_t exponent = HalfExponentTable[bits >> 23];
    if (exponent != 0) [[likely]]
        return uint16_t(exponent + (((bits & 0x7FFFFFu) + 0x1000u) >> 13));
    return FloatToHalf(bits);
}
}
