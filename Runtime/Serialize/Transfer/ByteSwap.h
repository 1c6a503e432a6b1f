/*
 * Reverses byte order on raw bits, so floating-point values take the same path as integers.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

// Reverses the bytes of a 1, 2, 4 or 8-byte value (a 64-bit value as a whole).
template<class T>
T SwapEndianBytes(T value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    if constexpr (sizeof(T) == 1)
        return value;
    else
    {
        using Bits = std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>;
        static_assert(sizeof(Bits) == sizeof(T));
        Bits bits;
        // Copying into an integer of equal size keeps the bit pattern without breaking aliasing
        // rules; a uint16_t of 0x1234 comes back as 0x3412.
        std::memcpy(&bits, &value, sizeof(T));
        if constexpr (sizeof(T) == 2)
            bits = __builtin_bswap16(bits);
        else if constexpr (sizeof(T) == 4)
            bits = __builtin_bswap32(bits);
        else
            bits = __builtin_bswap64(bits);
        std::memcpy(&value, &bits, sizeof(T));
        return value;
    }
}
