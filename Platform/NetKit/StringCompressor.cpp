/*
 * Packs strings into a BitStream with a fixed prefix code and unpacks them again. EncodeString
 * codes each character into a scratch stream through EncodeCharacter, then writes the bit count
 * and the bits. DecodeString reads the count and lets DecodeCharacter consume codes until that
 * many bits are gone. Both directions index the same two tables, so changing the order of a table
 * changes the stream format, and both ends need the same tables.
 */
#include "Platform/NetKit/StringCompressor.h"

#include <cstring>

namespace NetKit
{
namespace
{
// Letter frequencies of English text and identifiers, most frequent first.
constexpr char kShortCodes[] = " etaoinsrhldcumf";
// The position in a table is the code, four bits wide, so each table must hold exactly 16
// characters, none of them twice.
constexpr char kMediumCodes[] = "pgwybvkxjqz_.0,1";
constexpr int kTableSize = 16;

int IndexIn(const char* table, char character)
{
    // The bound is the table size rather than the terminator, so the closing null of the literal
    // is never matched.
    for (int index = 0; index < kTableSize; ++index)
    {
        if (table[index] == character)
            return index;
    }
    return -1;
}

void WriteCode(BitStream& bits, uint32_t code, uint32_t width)
{
    // The highest bit goes first, which puts the prefix ahead of the index and lets ReadCode
    // rebuild the value by shifting left.
    for (int bit = int(width) - 1; bit >= 0; --bit)
        bits.WriteBit((code >> bit) & 1);
}

bool ReadCode(BitStream& bits, uint32_t width, uint32_t& code)
{
    code = 0;
    for (uint32_t index = 0; index < width; ++index)
    {
        bool bit = false;
        if (!bits.ReadBit(bit))
            return false;
        code = (code << 1) | (bit ? 1u : 0u);
    }
    return true;
}

// Short codes are 0 plus four index bits, medium codes 10 plus four, and other bytes 11 plus the
// raw eight. So 'e' becomes 00001, 'g' becomes 100001 and 'A' (0x41) becomes 1101000001.
void EncodeCharacter(BitStream& bits, char character)
{
    const int shortIndex = IndexIn(kShortCodes, character);
    if (shortIndex >= 0)
        return WriteCode(bits, uint32_t(shortIndex), 5);
    const int mediumIndex = IndexIn(kMediumCodes, character);
    if (mediumIndex >= 0)
        return WriteCode(bits, 0x20u | uint32_t(mediumIndex), 6);
    WriteCode(bits, 0x300u | uint8_t(character), 10);
}

bool DecodeCharacter(BitStream& bits, char& character)
{
    uint32_t prefix = 0;
    if (!ReadCode(bits, 1, prefix))
        return false;
    uint32_t value = 0;
    if (prefix == 0)
    {
        if (!ReadCode(bits, 4, value))
            return false;
        character = kShortCodes[value];
        return true;
    }
    if (!ReadCode(bits, 1, prefix))
        return false;
    if (prefix == 0)
    {
        if (!ReadCode(bits, 4, value))
            return false;
        character = kMediumCodes[value];
        return true;
    }
    if (!ReadCode(bits, 8, value))
        return false;
    character = char(value);
    return true;
}
}

StringCompressor* StringCompressor::Instance()
{
    static StringCompressor compressor;
    return &compressor;
}

void StringCompressor::EncodeString(const char* input, int maxCharsToWrite, BitStream* output, int /*languageID*/)
{
    // The bits are gathered separately because their count must precede them and is known only
    // after coding. "the" gives three 5-bit codes, so a count of 15.
    BitStream coded;
    // A null input is coded like an empty string: a count of zero and no bits.
    const size_t length = input != nullptr ? std::strlen(input) : 0;
    const size_t limit = maxCharsToWrite > 0 ? size_t(maxCharsToWrite - 1) : 0;
    for (size_t index = 0; index < length && index < limit; ++index)
        EncodeCharacter(coded, input[index]);
    output->Write(coded.GetNumberOfBitsUsed());
    output->Write(coded);
}

bool StringCompressor::DecodeString(char* output, int maxCharsToWrite, BitStream* input, int /*languageID*/)
{
    if (maxCharsToWrite <= 0)
        return false;
    output[0] = '\0';
    uint32_t bitCount = 0;
    if (!input->Read(bitCount) || bitCount > input->GetNumberOfUnreadBits())
        return false;
    // The end is fixed before decoding, since codes differ in length and no terminator is stored.
    const uint32_t end = input->GetReadOffset() + bitCount;
    int written = 0;
    while (input->GetReadOffset() < end)
    {
        char character = 0;
        // A last code that runs past the announced end has eaten bits of whatever follows, so it
        // counts as a failure too.
        if (!DecodeCharacter(*input, character) || input->GetReadOffset() > end)
        {
            output[0] = '\0';
            return false;
        }
        // Characters that do not fit are still decoded and dropped, which leaves the stream just
        // after the string for the next read.
        if (written < maxCharsToWrite - 1)
            output[written++] = character;
    }
    output[written] = '\0';
    return true;
}
}
