/*
 * Both forms print the same sixteen bytes through BytesToHexString, so equal memory gives equal
 * text.
 */
#include "Runtime/Core/Hash/Hash128.h"

#include "Runtime/Core/Utilities/StringUtilities.h"

std::string Hash128ToHexString(const Hash128& hash)
{
    return BytesToHexString(&hash, sizeof(hash));
}

std::string Hash128ToHexString(const uint32_t words[4])
{
    return BytesToHexString(words, 4 * sizeof(uint32_t));
}
