/*
 * Hashes the string byte by byte, read as unsigned so that the signedness of char cannot change
 * the result.
 */
#include "Runtime/Core/Hash/FnvHash.h"

uint32_t HashStringFNV(const char* text)
{
    uint32_t h = 0x811C9DC5u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
        h = (h ^ *p) * 16777619u;
    h += h << 13;
    h ^= h >> 7;
    h += h << 3;
    h ^= h >> 17;
    h += h << 5;
    return h;
}
