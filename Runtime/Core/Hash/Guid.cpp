/*
 * Draws random ids from libuuid and handles them as four 32-bit words that hold the raw bytes,
 * both for comparing and for printing.
 */
#include "Runtime/Core/Hash/Guid.h"

#include <cstring>
#include <uuid/uuid.h>

bool QuorlGUID::operator==(const QuorlGUID& other) const
{
    return std::memcmp(data, other.data, sizeof(data)) == 0;
}

QuorlGUID CreateGUID()
{
    uuid_t bytes;
    uuid_generate_random(bytes);
    QuorlGUID guid;
    static_assert(sizeof(bytes) == sizeof(guid.data), "a UUID is 16 bytes");
    std::memcpy(guid.data, bytes, sizeof(bytes));
    return guid;
}

std::string GUIDToHexString(const QuorlGUID& guid)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int word = 0; word < 4; ++word)
    {
        uint32_t value = guid.data[word];
        for (int digit = 0; digit < 8; ++digit)
        {
            // Takes the lowest four bits first, so the word 0x0000AB12 prints as "21ba0000".
            text[word * 8 + digit] = kDigits[value & 0xF];
            value >>= 4;
        }
    }
    return text;
}
