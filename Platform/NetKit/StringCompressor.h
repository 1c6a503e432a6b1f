#pragma once
#include <cstdint>

#include "Platform/NetKit/BitStream.h"

namespace NetKit
{
// Strings as a 32-bit count of coded bits followed by the bits of a fixed prefix code: the 16
// most frequent characters take 5 bits, the next 16 take 6, any other byte 10.
class StringCompressor
{
public:
    static StringCompressor* Instance();

    // Codes at most maxCharsToWrite - 1 characters (the last place is the terminator's).
    void EncodeString(const char* input, int maxCharsToWrite, BitStream* output, int languageID = 0);
    // Fills output with at most maxCharsToWrite - 1 characters and a terminator; false when the
    // stream holds fewer bits than announced or the code is cut short.
    bool DecodeString(char* output, int maxCharsToWrite, BitStream* input, int languageID = 0);
};
}
