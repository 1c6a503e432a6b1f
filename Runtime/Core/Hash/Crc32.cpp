#include "Runtime/Core/Hash/Crc32.h"

#include <zlib.h>

// The running value is the register before the final inversion; zlib works on finished values,
// so it is inverted on the way in and out.
uint32_t CrcInit()
{
    return 0xFFFFFFFFu;
}

uint32_t CrcUpdate(uint32_t crc, const void* bytes, size_t length)
{
    // zlib answers its initial value, not the running one, for a null buffer.
    if (length == 0)
        return crc;
    return ~static_cast<uint32_t>(crc32_z(~crc, static_cast<const Bytef*>(bytes), length));
}

uint32_t CrcFinalize(uint32_t crc)
{
    return ~crc;
}
